#pragma once
// Errors as values. A layer returns Result<T>; it never throws across layers.

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace vexo {

// What kind of failure: callers branch on the kind, users read the message.
enum class ErrorKind {
    Io,          // a file could not be read, written, created or renamed
    Format,      // a file's content is malformed
    NotFound,    // a file, table, field, tag or record does not exist
    Locked,      // another user holds what we need (exclusive use, record, table lock)
    Conflict,    // optimistic write-back found the record changed by someone else
    Invalid,     // a bad argument or definition (field width, type, name)
    Overflow,    // a number does not fit its field or type
    Syntax,      // a stored expression could not be parsed
    Eval,        // a stored expression failed at evaluation
    Cancelled,   // the user cancelled
    External,    // an outside program or service failed
};

struct Error {
    ErrorKind kind = ErrorKind::Invalid;
    std::string message;  // Hungarian where a user will see it; names the file or item
    int sys_errno = 0;    // the operating system's error number behind the failure; 0 when none

    Error() = default;
    Error(ErrorKind k, std::string m) : kind(k), message(std::move(m)) {}
    Error(ErrorKind k, std::string m, int errnum) : kind(k), message(std::move(m)), sys_errno(errnum) {}
};

// An expected-style result: either a value or an Error (the zip tool gives its own error type).
template <typename T, typename E = Error>
class [[nodiscard]] Result {
public:
    Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}
    Result(E error) : v_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { assert(ok()); return std::get<0>(v_); }
    const T& value() const& { assert(ok()); return std::get<0>(v_); }
    T&& value() && { assert(ok()); return std::get<0>(std::move(v_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const E& error() const { assert(!ok()); return std::get<1>(v_); }

    T value_or(T other) const { return ok() ? std::get<0>(v_) : std::move(other); }

private:
    std::variant<T, E> v_;
};

// A result without a value: success, or an Error.
template <typename E>
class [[nodiscard]] Result<void, E> {
public:
    Result() = default;
    Result(E error) : err_(std::move(error)), failed_(true) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const E& error() const { assert(failed_); return err_; }

private:
    E err_;
    bool failed_ = false;
};

using Status = Result<void>;

inline Error make_error(ErrorKind kind, std::string message) { return Error(kind, std::move(message)); }

}  // namespace vexo

// Propagate a failed Status or Result from the current function.
#define VEXO_TRY(expr)                                        \
    do {                                                      \
        auto&& vexo_try_r_ = (expr);                          \
        if (!vexo_try_r_.ok()) return vexo_try_r_.error();    \
    } while (0)
