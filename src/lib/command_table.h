// The operation table: operations by name, their argument decoding, and the answer.
// Page commands (`setting_get`) and the shell's facility operations
// (`window.set_position`) both use it, each with its own context.
//
// An operation is an args struct with `static Args read(ArgReader&)` plus a body,
// registered in one line: `t.add("name", body)`. The args type comes from the body's
// first parameter, so a name, its arguments and its body are written once. The table
// decodes, reports the first bad key with the fixed texts, runs the body and answers
// exactly once. Bodies never see raw JSON arguments and never word argument errors.
//
// A name added twice keeps its first body and is listed by `duplicates()`; the tests
// check that list and the names against what the pages call, so a slip shows in a
// test rather than at start-up.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "lib/app_host.h"
#include "core/result.h"
#include "lib/snapshot_state.h"

namespace hv {

using json = nlohmann::json;

// Reads arguments by key in call order; the first failure is kept and later reads
// return defaults, so an args struct reads every field without checking each one.
class ArgReader {
public:
    ArgReader(std::string_view command, const json& args);

    int32_t integer(const char* key);
    uint32_t unsigned32(const char* key);
    uint64_t unsigned64(const char* key);
    float real(const char* key);
    double number(const char* key);
    bool boolean(const char* key);
    std::string text(const char* key);
    std::vector<std::string> text_list(const char* key);
    json any(const char* key);  // required key; null is a value

    std::optional<int32_t> opt_integer(const char* key);
    std::optional<uint32_t> opt_unsigned32(const char* key);
    std::optional<uint64_t> opt_unsigned64(const char* key);
    std::optional<float> opt_real(const char* key);
    std::optional<double> opt_number(const char* key);
    std::optional<bool> opt_boolean(const char* key);
    std::optional<std::string> opt_text(const char* key);
    std::optional<std::vector<std::string>> opt_text_list(const char* key);
    json opt_any(const char* key);  // null when absent
    // A text that must be one of `choices`; another one is refused, never defaulted:
    // "unknown variant `x`, expected one of `a`, `b`".
    std::optional<std::string> opt_choice(const char* key, std::initializer_list<std::string_view> choices);

    // A list of records, each read by `T::read` with keys reported as "key[i].field".
    template <class T>
    std::optional<std::vector<T>> opt_records(const char* key) {
        const json* v = find(key, false);
        if (!v) return std::nullopt;
        if (!v->is_array()) {
            invalid(key, wrong_type_text(*v, "a sequence"));
            return std::nullopt;
        }
        std::vector<T> out;
        for (size_t i = 0; i < v->size(); ++i) {
            std::string prefix = m_prefix + key + "[" + std::to_string(i) + "]";
            const json& e = (*v)[i];
            if (!e.is_object()) {
                invalid_at(prefix, wrong_type_text(e, "a map"));
                return std::nullopt;
            }
            ArgReader sub(m_command, e, prefix + ".");
            out.push_back(T::read(sub));
            if (sub.failed()) {
                m_error = sub.error();
                return std::nullopt;
            }
        }
        return out;
    }

    bool failed() const { return !m_error.empty(); }
    const std::string& error() const { return m_error; }

    static std::string wrong_type_text(const json& v, const char* want);

private:
    ArgReader(std::string_view command, const json& args, std::string prefix);
    const json* find(const char* key, bool required);
    void invalid(const char* key, const std::string& why) { invalid_at(m_prefix + key, why); }
    void invalid_at(const std::string& key, const std::string& why);

    std::string m_command;
    const json* m_args;
    std::string m_prefix;  // "filters[0]." inside a record list
    std::string m_error;
};

using Reply = std::function<void(Result<json>)>;

namespace detail {

// What a body's signature says: its args type and whether it answers through a
// Reply of its own. Sync bodies: Result<json>(const Args&, Ctx&). Async bodies:
// void(Args, Ctx&, Reply).
template <class F>
struct BodyTraits : BodyTraits<decltype(&F::operator())> {};

template <class R, class A, class C>
struct BodyTraits<R (*)(A, C&)> {
    using Args = std::decay_t<A>;
    using Ctx = C;
    static constexpr bool async = false;
};
template <class A, class C>
struct BodyTraits<void (*)(A, C&, Reply)> {
    using Args = std::decay_t<A>;
    using Ctx = C;
    static constexpr bool async = true;
};
template <class R, class A, class C>
struct BodyTraits<R(A, C&)> : BodyTraits<R (*)(A, C&)> {};
template <class A, class C>
struct BodyTraits<void(A, C&, Reply)> : BodyTraits<void (*)(A, C&, Reply)> {};
template <class L, class R, class A, class C>
struct BodyTraits<R (L::*)(A, C&) const> : BodyTraits<R (*)(A, C&)> {};
template <class L, class R, class A, class C>
struct BodyTraits<R (L::*)(A, C&)> : BodyTraits<R (*)(A, C&)> {};
template <class L, class A, class C>
struct BodyTraits<void (L::*)(A, C&, Reply) const> : BodyTraits<void (*)(A, C&, Reply)> {};
template <class L, class A, class C>
struct BodyTraits<void (L::*)(A, C&, Reply)> : BodyTraits<void (*)(A, C&, Reply)> {};

}  // namespace detail

template <class Ctx>
class OpTable {
public:
    using Handler = std::function<void(const json& args, Ctx& ctx, Reply reply)>;

    // Registers `name` with its body; the args type is the body's first parameter.
    // A body that answers later (possibly from another thread) takes a Reply and
    // calls it exactly once, or never for an operation that ends the process.
    template <class Body>
    void add(std::string name, Body body) {
        using T = detail::BodyTraits<std::remove_pointer_t<std::decay_t<Body>>>;
        static_assert(std::is_same_v<typename T::Ctx, Ctx>, "the body's context is not this table's");
        using Args = typename T::Args;
        std::string n = name;
        Handler h = [n, body = std::move(body)](const json& args, Ctx& ctx, Reply reply) mutable {
            ArgReader r(n, args);
            Args a = Args::read(r);
            if (r.failed()) return reply(Error{r.error()});
            if constexpr (T::async)
                body(std::move(a), ctx, std::move(reply));
            else
                reply(body(a, ctx));
        };
        insert(std::move(name), Entry{std::move(h), true});
    }

    // Names that are granted but not served here: they answer "<name> is not
    // supported", like an unknown name, but are listed so a test can tell them from
    // a forgotten handler. A name ending in ".*" covers a whole facility.
    void unavailable(std::string name) {
        insert(std::move(name), Entry{[](const json&, Ctx&, Reply) {}, false});
    }

    // Runs the operation; false when no operation has that name (the caller then
    // answers with its own text). A body that throws is answered with the
    // exception's text.
    bool dispatch(std::string_view name, const json& args, Ctx& ctx, Reply reply) const {
        const Entry* e = lookup(name);
        if (!e) return false;
        if (!e->served) {
            reply(Error{std::string(name) + " is not supported"});
            return true;
        }
        try {
            e->handler(args, ctx, reply);
        } catch (const std::exception& ex) {
            reply(Error{std::string(name) + ": " + ex.what()});
        } catch (...) {
            reply(Error{std::string(name) + ": unexpected failure"});
        }
        return true;
    }

    // Whether a body serves `name`.
    bool has(std::string_view name) const {
        const Entry* e = lookup(name);
        return e && e->served;
    }
    // Whether `name` is listed as not served.
    bool is_unavailable(std::string_view name) const {
        const Entry* e = lookup(name);
        return e && !e->served;
    }
    // Every name with a body, in the order added.
    const std::vector<std::string>& names() const { return m_order; }
    // Names added more than once (each repeat once more).
    const std::vector<std::string>& duplicates() const { return m_duplicates; }

private:
    struct Entry {
        Handler handler;
        bool served = false;
    };

    void insert(std::string name, Entry e) {
        bool served = e.served;
        if (!m_entries.emplace(name, std::move(e)).second) {
            m_duplicates.push_back(std::move(name));
            return;
        }
        if (served) m_order.push_back(std::move(name));
    }

    const Entry* lookup(std::string_view name) const {
        if (auto it = m_entries.find(name); it != m_entries.end()) return &it->second;
        auto dot = name.find('.');
        if (dot == std::string_view::npos) return nullptr;
        std::string family = std::string(name.substr(0, dot)) + ".*";
        auto it = m_entries.find(family);
        return it != m_entries.end() && !it->second.served ? &it->second : nullptr;
    }

    std::map<std::string, Entry, std::less<>> m_entries;
    std::vector<std::string> m_order;
    std::vector<std::string> m_duplicates;
};

// What a command body may use besides its arguments: the application, the calling
// window and the shared snapshot.
struct CommandContext {
    AppHost& app;
    std::string window_label;
    SnapshotState& state;

    std::shared_ptr<WindowHost> window() const { return app.window(window_label); }
};

using CommandTable = OpTable<CommandContext>;

// Arguments of an operation that takes none from the page.
struct NoArgs {
    static NoArgs read(ArgReader&) { return {}; }
};

}  // namespace hv
