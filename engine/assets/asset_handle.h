#pragma once
// The answer to an asynchronous asset load: pending until a later frame, then either a result or
// an error message.
#include <string>

namespace eng {

template <class T>
class AssetHandle {
 public:
  explicit AssetHandle(std::string address) : address_(std::move(address)) {}

  const std::string& address() const { return address_; }
  bool done() const { return done_; }
  bool ok() const { return done_ && error_.empty(); }
  // Meaningful once ok().
  const T& result() const { return result_; }
  // Why the load failed (e.g. no asset at that address); empty otherwise.
  const std::string& error() const { return error_; }

  void Complete(T result) {
    result_ = std::move(result);
    done_ = true;
  }
  void Fail(std::string error) {
    error_ = error.empty() ? "load failed" : std::move(error);
    done_ = true;
  }

 private:
  std::string address_;
  bool done_ = false;
  T result_{};
  std::string error_;
};

}  // namespace eng
