#pragma once
// Errors are values: a routine that can fail returns what went wrong and the caller decides
// how to show it. The window program shows `text` with `detail` on a second line, the
// command-line tool prints both on one line.
#include <optional>
#include <string>
#include <utility>

namespace tr716 {

struct Error {
  std::string text;    // the message as users know it: "file error.", "SetCommDataByFrequencyError"
  std::string detail;  // what and why: "Channel 12: receive frequency 512.00000 is outside ..."

  // "text: detail" (either alone when the other is empty), for a terminal or a log line.
  std::string OneLine() const {
    if (detail.empty()) return text;
    if (text.empty()) return detail;
    return text + ": " + detail;
  }
  // "text\ndetail", for a message box.
  std::string TwoLines() const {
    if (detail.empty()) return text;
    if (text.empty()) return detail;
    return text + "\n" + detail;
  }
  bool operator==(const Error&) const = default;
};

// A value or an error. Result<void> (`Status`) carries only the error.
template <class T = void>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  Result(Error error) : error_(std::move(error)) {}

  bool ok() const { return !error_.has_value(); }
  explicit operator bool() const { return ok(); }
  const T& value() const& { return *value_; }
  T& value() & { return *value_; }
  T&& value() && { return std::move(*value_); }
  const T* operator->() const { return &*value_; }
  T* operator->() { return &*value_; }
  const T& operator*() const { return *value_; }
  T& operator*() { return *value_; }
  const Error& error() const { return *error_; }

 private:
  std::optional<T> value_;
  std::optional<Error> error_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error)) {}

  bool ok() const { return !error_.has_value(); }
  explicit operator bool() const { return ok(); }
  const Error& error() const { return *error_; }

 private:
  std::optional<Error> error_;
};

using Status = Result<void>;

inline Error MakeError(std::string text, std::string detail = {}) {
  return Error{std::move(text), std::move(detail)};
}

}  // namespace tr716
