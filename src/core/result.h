// Result<T>: a value or one error text, the way every native body reports failure.
//
// The text is what the page sees unchanged (a fixed Chinese text, or a fixed prefix
// followed by the cause). Nothing throws across module boundaries; the command table
// catches whatever a body lets escape.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace hv {

struct Error {
    std::string text;

    // "下载失败: " + cause, the usual shape of a body's error.
    static Error with(std::string_view prefix, std::string_view cause) {
        std::string t;
        t.reserve(prefix.size() + cause.size());
        t.append(prefix).append(cause);
        return Error{std::move(t)};
    }
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_v(std::in_place_index<0>, std::move(value)) {}
    Result(Error err) : m_v(std::in_place_index<1>, std::move(err)) {}

    bool ok() const { return m_v.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(m_v); }
    const T& value() const& { return std::get<0>(m_v); }
    T&& value() && { return std::get<0>(std::move(m_v)); }
    T* operator->() { return &std::get<0>(m_v); }
    const T* operator->() const { return &std::get<0>(m_v); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    const Error& error() const { return std::get<1>(m_v); }
    const std::string& error_text() const { return std::get<1>(m_v).text; }

private:
    std::variant<T, Error> m_v;
};

// Success without a value.
struct Unit {};
using Status = Result<Unit>;
inline Status ok_status() { return Unit{}; }

}  // namespace hv
