#pragma once
// Names of enum values, both ways, from one table per enum: what saves, analytics events, state
// machine logs, dumps and data files read and write.
//   constexpr eng::EnumNames<Fruit, 2> kFruitNames{{{Fruit::Apple, "Apple"}, {Fruit::Pear,
//   "Pear"}}}; kFruitNames.Name(Fruit::Pear) == "Pear";  kFruitNames.Parse("Apple") == Fruit::Apple
// A value missing from the table is written as its number, so a log or dump never loses it.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace eng {

template <class E, size_t N>
class EnumNames {
 public:
  using Entry = std::pair<E, std::string_view>;

  constexpr explicit EnumNames(std::array<Entry, N> entries) : entries_(entries) {}

  // The value's name; empty when the table does not list it.
  constexpr std::string_view Find(E value) const {
    for (const Entry& e : entries_)
      if (e.first == value) return e.second;
    return {};
  }
  // The value's name, or its number when unnamed.
  std::string Name(E value) const {
    std::string_view n = Find(value);
    return n.empty() ? std::to_string(static_cast<long long>(value)) : std::string(n);
  }
  // The value of an exact (case-sensitive) name.
  constexpr std::optional<E> Parse(std::string_view name) const {
    for (const Entry& e : entries_)
      if (e.second == name) return e.first;
    return std::nullopt;
  }
  // "A, B, C": the accepted names, for error messages.
  std::string List() const {
    std::string out;
    for (const Entry& e : entries_) {
      if (!out.empty()) out += ", ";
      out += e.second;
    }
    return out;
  }
  constexpr const std::array<Entry, N>& entries() const { return entries_; }
  static constexpr size_t size() { return N; }

 private:
  std::array<Entry, N> entries_;
};

}  // namespace eng
