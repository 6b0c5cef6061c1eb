// The one way an error leaves the core: a value, or an error with its kind
// and a UTF-8 text the window shows as it stands, in one place.
//
//   Result<int> r = Parse(text);
//   if (!r) return r.error();   // passes the same error on
//   Use(*r);
//
// A record operation that only changes the record returns Status
// (Result<void>): success, or the error that stopped it.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

enum class ErrorKind {
  Refused,    // the user asked for something the rules do not allow
  BadNumber,  // a text that should hold a number does not
  File,       // the system refused a read or a write
  Format,     // the bytes are not what the format holds
};

struct TError {
  ErrorKind kind = ErrorKind::Refused;
  std::string text;  // UTF-8, complete: shown without further words
};

inline TError Refusal(std::string text) { return {ErrorKind::Refused, std::move(text)}; }
inline TError BadNumber(std::string text) { return {ErrorKind::BadNumber, std::move(text)}; }
inline TError FileError(std::string text) { return {ErrorKind::File, std::move(text)}; }
inline TError FormatError(std::string text) { return {ErrorKind::Format, std::move(text)}; }

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}
  Result(TError error) : v_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<0>(v_); }
  const T& value() const& { return std::get<0>(v_); }
  T&& value() && { return std::get<0>(std::move(v_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  const TError& error() const { return std::get<1>(v_); }

 private:
  std::variant<T, TError> v_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(TError error) : error_(std::move(error)) {}

  bool ok() const { return !error_; }
  explicit operator bool() const { return ok(); }
  const TError& error() const { return *error_; }

 private:
  std::optional<TError> error_;
};

using Status = Result<void>;
