// The command table: page commands by name, their argument decoding, and the answer.
//
// A command is an args struct with `static Args read(ArgReader&)` plus a body that
// returns Result<json>. The table decodes, reports the first bad key with the two
// fixed texts, runs the body and answers exactly once. Bodies never see raw JSON
// arguments and never word argument errors themselves.
//
// All names and argument contracts are declared once (commands/contract.h); features
// bind their bodies with `bind`. A declared command without a body still decodes its
// arguments and then answers that it is unavailable.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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
    bool boolean(const char* key);
    std::string text(const char* key);
    std::vector<std::string> text_list(const char* key);
    json any(const char* key);  // required key; null is a value

    std::optional<int32_t> opt_integer(const char* key);
    std::optional<uint32_t> opt_unsigned32(const char* key);
    std::optional<uint64_t> opt_unsigned64(const char* key);
    std::optional<float> opt_real(const char* key);
    std::optional<bool> opt_boolean(const char* key);
    std::optional<std::string> opt_text(const char* key);

    bool failed() const { return !m_error.empty(); }
    const std::string& error() const { return m_error; }

private:
    const json* find(const char* key, bool required);
    void invalid(const char* key, const std::string& why);

    std::string m_command;
    const json* m_args;
    std::string m_error;
};

// What a body may use besides its arguments: the application, the calling window
// and the shared snapshot.
struct CommandContext {
    AppHost& app;
    std::string window_label;
    SnapshotState& state;

    std::shared_ptr<WindowHost> window() const { return app.window(window_label); }
};

using Reply = std::function<void(Result<json>)>;

class CommandTable {
public:
    using Handler = std::function<void(const json& args, CommandContext& ctx, Reply reply)>;

    // Declares a command and its argument decoding; the body comes later with bind.
    template <class Args>
    void declare(std::string name) {
        std::string n = name;
        m_entries[n] = Entry{[n](const json& args, CommandContext&, Reply reply) {
            ArgReader r(n, args);
            (void)Args::read(r);
            if (r.failed()) return reply(Error{r.error()});
            reply(Error{"命令暂不可用: " + n});
        }, false};
        m_order.push_back(std::move(name));
    }

    // A body of decoded arguments.
    template <class Args, class Body>
    void bind(const std::string& name, Body body) {
        set_handler(name, [name, body](const json& args, CommandContext& ctx, Reply reply) {
            ArgReader r(name, args);
            Args a = Args::read(r);
            if (r.failed()) return reply(Error{r.error()});
            reply(body(a, ctx));
        });
    }

    // A body that answers later, possibly from another thread, through `reply`
    // (exactly once, or never for a command that ends the process).
    template <class Args, class Body>
    void bind_async(const std::string& name, Body body) {
        set_handler(name, [name, body](const json& args, CommandContext& ctx, Reply reply) {
            ArgReader r(name, args);
            Args a = Args::read(r);
            if (r.failed()) return reply(Error{r.error()});
            body(std::move(a), ctx, std::move(reply));
        });
    }

    // Runs the command; false when no command has that name (the caller then
    // answers "Command <name> not found"). A body that throws is answered with
    // the exception's text.
    bool dispatch(std::string_view name, const json& args, CommandContext& ctx, Reply reply) const;

    bool has(std::string_view name) const;
    bool is_bound(std::string_view name) const;
    const std::vector<std::string>& names() const { return m_order; }

private:
    struct Entry {
        Handler handler;
        bool bound = false;
    };
    void set_handler(const std::string& name, Handler h);

    std::map<std::string, Entry, std::less<>> m_entries;
    std::vector<std::string> m_order;
};

// Arguments of a command that takes none from the page.
struct NoArgs {
    static NoArgs read(ArgReader&) { return {}; }
};

}  // namespace hv
