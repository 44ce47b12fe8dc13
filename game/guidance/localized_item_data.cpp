/*
 * Streams a language file through a JSON event handler that knows its place by nesting depth and a
 * few flags, and passes each complete entry to a callback. Trouble inside one entry becomes a
 * warning and reading goes on; trouble with the file's overall shape stops the parser, because a
 * handler returns false. ReadLanguageFile runs the handler and decides success from both the
 * syntax and the shape. LocalizedItemDatas::Parse sits on top of it, collecting the entries in a
 * vector and refusing repeated keys with a set.
 */
#include "game/guidance/localized_item_data.h"

#include <nlohmann/json.hpp>
#include <unordered_set>

namespace {

using Json = nlohmann::json;

// Reads the file as it streams past rather than building it as a tree first: a fully worded
// game's file is read at every start, and the tree would cost more than the reading.
class LanguageFileReader : public nlohmann::json_sax<Json> {
 public:
  // The sink is kept by reference and must outlive the reader.
  LanguageFileReader(const LanguageEntrySink& add, std::vector<std::string>* warnings)
      : add_(add), warnings_(warnings) {}

  std::string error;
  // Separates a file without the list, which Finish refuses, from one with an empty list, which is
  // valid and yields no entries.
  bool sawList = false;

  bool null() override { return Value(Kind::Other); }
  bool boolean(bool) override { return Value(Kind::Other); }
  bool number_integer(number_integer_t) override { return Value(Kind::Other); }
  bool number_unsigned(number_unsigned_t) override { return Value(Kind::Other); }
  bool number_float(number_float_t, const string_t&) override { return Value(Kind::Other); }
  bool binary(binary_t&) override { return Value(Kind::Other); }
  bool string(string_t& s) override {
    // Only a string directly under an entry's Key or Content is taken; the parser lets a handler
    // move it away. If an entry repeats a field, the later value wins.
    if (depth_ == kEntryDepth && inEntry_ && (field_ == Field::Key || field_ == Field::Content)) {
      (field_ == Field::Key ? key_ : content_) = std::move(s);
      (field_ == Field::Key ? keyIsText_ : contentIsText_) = true;
      field_ = Field::None;
      return true;
    }
    return Value(Kind::Other);
  }

  // depth_ still counts the enclosing containers here. A brace met at depth 2 inside the list
  // therefore opens an entry, while one met at depth 3 is an object given as a field's value and
  // makes that field non-text.
  bool start_object(std::size_t) override {
    if (depth_ == 0) rootIsObject_ = true;
    if (depth_ == 1 && listKey_) return Fail("expected \"TextLanguages\": an array");
    if (depth_ == kListDepth && inList_)
      BeginEntry();
    else if (depth_ == kEntryDepth && inEntry_)
      NonText();
    ++depth_;
    return true;
  }
  bool end_object() override {
    // Lowered before the test, so an entry's closing brace is seen at depth 2 and ends the entry.
    // An object nested in a field closes at depth 3 and leaves the entry open.
    --depth_;
    if (depth_ == kListDepth && inEntry_) EndEntry();
    return true;
  }
  bool start_array(std::size_t) override {
    if (depth_ == 0) return Fail("expected an object with \"TextLanguages\"");
    if (depth_ == 1 && listKey_) {
      // Readers of JSON disagree on which of two lists counts.
      if (sawList) return Fail("\"TextLanguages\" given twice");
      // inList_ sets this array apart from others at the same depth: in {"Other": [{"Key": "a"}]}
      // the inner object is also met at depth 2, but it is ignored.
      inList_ = sawList = true;
      listKey_ = false;
    } else if (depth_ == kListDepth && inList_) {
      // An array in an entry's place is skipped whole: its contents lie at depth 3 or more while
      // inEntry_ is false.
      Warn("not an object");
      ++index_;
    } else if (depth_ == kEntryDepth && inEntry_) {
      NonText();
    }
    ++depth_;
    return true;
  }
  bool end_array() override {
    --depth_;
    if (depth_ == 1) inList_ = false;
    return true;
  }
  bool key(string_t& k) override {
    // Rewritten by each key of the root object, so it speaks only for the value that follows.
    if (depth_ == 1) listKey_ = k == "TextLanguages";
    if (depth_ == kEntryDepth && inEntry_)
      field_ = k == "Key" ? Field::Key : k == "Content" ? Field::Content : Field::None;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return Fail("not valid JSON");
  }

  bool Finish() {
    if (!error.empty()) return false;
    if (!rootIsObject_) return Fail("expected an object with \"TextLanguages\"");
    if (!sawList) return Fail("expected \"TextLanguages\": an array of {\"Key\", \"Content\"}");
    return true;
  }

 private:
  // The root object is at depth 1 inside it, the list's elements at 2, an entry's fields at 3.
  static constexpr int kListDepth = 2;
  static constexpr int kEntryDepth = 3;
  enum class Kind { Other };
  enum class Field { None, Key, Content };

  bool Value(Kind) {
    if (depth_ == 0) return Fail("expected an object with \"TextLanguages\"");
    if (depth_ == 1 && listKey_)
      return Fail("expected \"TextLanguages\": an array of {\"Key\", \"Content\"}");
    if (depth_ == kListDepth && inList_) {
      Warn("not an object");
      ++index_;
    } else if (depth_ == kEntryDepth && inEntry_) {
      NonText();
    }
    return true;
  }
  // Clearing the flag makes an entry such as {"Key": 5} end as "no text key", even if an earlier
  // Key in it was a string.
  void NonText() {
    if (field_ == Field::Key) keyIsText_ = false;
    if (field_ == Field::Content) contentIsText_ = false;
    field_ = Field::None;
  }
  void BeginEntry() {
    inEntry_ = true;
    keyIsText_ = contentIsText_ = false;
    key_.clear();
    content_.clear();
    field_ = Field::None;
  }
  void EndEntry() {
    inEntry_ = false;
    // An empty Content is accepted, since contentIsText_ records that a string was given; an empty
    // Key is not.
    if (!keyIsText_ || key_.empty()) {
      Warn("no text key");
    } else if (!contentIsText_) {
      Warn("no text for \"" + key_ + "\"");
    } else {
      // The warning can still name key_ because a sink that refuses an entry must leave both
      // strings unmoved.
      if (!add_(key_, content_)) Warn("key \"" + key_ + "\" given twice; the first one stays");
    }
    // Counts list elements, good or bad, so a warning about the third element says
    // TextLanguages[2] even when the first two were skipped.
    ++index_;
  }
  void Warn(const std::string& what) {
    if (warnings_) warnings_->push_back("TextLanguages[" + std::to_string(index_) + "]: " + what);
  }
  // The first reason is kept. The false result lets a handler return this call directly and so
  // stop the parse.
  bool Fail(const char* why) {
    if (error.empty()) error = why;
    return false;
  }

  const LanguageEntrySink& add_;
  std::vector<std::string>* warnings_;
  int depth_ = 0;
  size_t index_ = 0;
  bool rootIsObject_ = false;
  bool listKey_ = false;
  bool inList_ = false;
  bool inEntry_ = false;
  Field field_ = Field::None;
  bool keyIsText_ = false, contentIsText_ = false;
  std::string key_, content_;
};

}  // namespace

bool ReadLanguageFile(std::string_view text, const LanguageEntrySink& add, std::string* error,
                      std::vector<std::string>* warnings) {
  // Warnings gather here and reach the caller only on success; a refused file reports its one
  // reason alone.
  std::vector<std::string> found;
  LanguageFileReader reader(add, &found);
  const bool parsed = Json::sax_parse(text.begin(), text.end(), &reader);
  if (!parsed || !reader.Finish()) {
    if (error) *error = reader.error.empty() ? "not valid JSON" : reader.error;
    return false;
  }
  if (warnings) warnings->insert(warnings->end(), found.begin(), found.end());
  return true;
}

std::optional<LocalizedItemDatas> LocalizedItemDatas::Parse(std::string_view text,
                                                            std::string* error,
                                                            std::vector<std::string>* warnings) {
  LocalizedItemDatas out;
  std::unordered_set<std::string> seen;
  auto add = [&](std::string& key, std::string& content) {
    // The set takes a copy of the key, so a refused entry keeps both its texts, as the sink's
    // contract asks.
    if (!seen.insert(key).second) return false;
    out.TextLanguages.push_back({std::move(key), std::move(content)});
    return true;
  };
  if (!ReadLanguageFile(text, add, error, warnings)) return std::nullopt;
  return out;
}
