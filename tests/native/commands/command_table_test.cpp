// The command table: argument decoding with its fixed texts, the unknown-name path,
// and the program's table against the calls the pages make and the bridge document.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>

#include "../support/fake_app_host.h"
#include "../support/page_calls.h"
#include "lib/command_table.h"
#include "lib/commands/register_all.h"

namespace hv {
namespace {

// One dispatch seen from outside. called is kept apart from ok because a body that never replies
// leaves both false, and only called tells that from a reply that carries an error.
struct Answer {
    bool called = false;
    bool ok = false;
    json value;
    std::string error;
};

// Runs one command against a host and a snapshot made for this call alone, so no state passes
// between two calls. The reply writes to the local a by reference, so it may run only while
// dispatch is on the stack. A body that keeps its Reply must not invoke it after call has
// returned.
Answer call(const CommandTable& t, const std::string& cmd, const json& args) {
    test::FakeAppHost host;
    SnapshotState snap;
    CommandContext ctx{host, "main", snap};
    Answer a;
    // dispatch returns whether the name was handled, while the outcome arrives through the lambda.
    // A command can therefore be known and still leave called false.
    bool known = t.dispatch(cmd, args, ctx, [&](Result<json> r) {
        a.called = true;
        a.ok = r.ok();
        if (r.ok()) a.value = r.value();
        else a.error = r.error_text();
    });
    // This marker cannot be mistaken for an error text of the table, so tests can compare error
    // alone to recognise an unhandled name.
    if (!known) a.error = "<unknown>";
    return a;
}

// Argument type with one field for each kind of reader used here, the last two optional. The table
// finds the decoder through the static read.
struct EchoArgs {
    int32_t i;
    uint32_t u;
    uint64_t l;
    float f;
    bool b;
    std::string s;
    std::vector<std::string> list;
    json any;
    std::optional<int32_t> oi;
    std::optional<std::string> os;
    // Elements of a braced list are evaluated left to right, so the readers run in field order: i
    // first, os last. The tests for the first bad key depend on this order, and moving a field
    // changes which error is reported.
    static EchoArgs read(ArgReader& r) {
        return {r.integer("i"),   r.unsigned32("u"),   r.unsigned64("l"), r.real("f"),
                r.boolean("b"),   r.text("s"),         r.text_list("list"), r.any("any"),
                r.opt_integer("oi"), r.opt_text("os")};
    }
};

CommandTable echo_table() {
    CommandTable t;
    t.add("echo", [](const EchoArgs& a, CommandContext&) -> Result<json> {
        // An absent optional is written as JSON null, because a default-constructed json is null.
        // The fields left out of the answer only have to decode.
        return json{{"i", a.i}, {"oi", a.oi ? json(*a.oi) : json()}, {"os", a.os ? json(*a.os) : json()}, {"any", a.any}};
    });
    return t;
}

// Every required key with a value of the right kind. oi and os are left out, so the unpatched case
// also shows that optional keys may be missing.
json good_args() {
    return {{"i", -5}, {"u", 7}, {"l", 1}, {"f", 1.5}, {"b", true}, {"s", "x"}, {"list", {"a"}}, {"any", nullptr}};
}

TEST(CommandTable, DecodesArgumentsByKindAndReportsTheFirstBadKey) {
    const CommandTable t = echo_table();
    struct Case {
        const char* name;
        json patch;  // merged over good_args; null value removes the key
        std::string want_error;
    };
    // The texts separate a wrong kind from a wrong value: 10.5 for i is an "invalid type", while
    // 4294967296 is an integer too large for 32 bits and so an "invalid value". A missing key has
    // a third form that names the command first.
    const Case cases[] = {
        {"all good", json::object(), ""},
        {"fraction for integer", {{"i", 10.5}}, "invalid args `i` for command `echo`: invalid type: floating point `10.5`, expected i32"},
        {"integer out of range", {{"i", 4294967296LL}}, "invalid args `i` for command `echo`: invalid value: integer `4294967296`, expected i32"},
        {"negative unsigned", {{"u", -1}}, "invalid args `u` for command `echo`: invalid value: integer `-1`, expected u32"},
        {"string for number", {{"l", "1"}}, "invalid args `l` for command `echo`: invalid type: string \"1\", expected u64"},
        {"null for required", {{"b", "null"}}, "invalid args `b` for command `echo`: invalid type: null, expected a boolean"},
        {"list with a number", {{"list", {"a", 3}}}, "invalid args `list` for command `echo`: invalid type: integer `3`, expected a string"},
        {"missing key", {{"s", "<drop>"}}, "command echo missing required key s"},
        {"first failure wins", {{"i", "x"}, {"u", "<drop>"}}, "invalid args `i` for command `echo`: invalid type: string \"x\", expected i32"},
        {"optional null means absent", {{"oi", "null"}}, ""},
        {"optional with wrong kind", {{"os", 3}}, "invalid args `os` for command `echo`: invalid type: integer `3`, expected a string"},
    };
    for (const Case& c : cases) {
        json args = good_args();
        // Two marker strings steer the merge: "<drop>" erases the key and "null" stores a JSON
        // null. Other values replace the good one. These two strings can therefore not be used as
        // ordinary text values in a case.
        for (auto& [k, v] : c.patch.items()) {
            if (v == "<drop>") args.erase(k);
            else if (v == "null") args[k] = nullptr;
            else args[k] = v;
        }
        Answer a = call(t, "echo", args);
        EXPECT_TRUE(a.called) << c.name;
        EXPECT_EQ(a.error, c.want_error) << c.name;
        // An empty want_error means success, so ok must be true for exactly those rows.
        EXPECT_EQ(a.ok, c.want_error.empty()) << c.name;
    }
}

// An array has no keys, so decoding fails at the first required reader, i, with the missing-key
// text and not with a text about the array.
TEST(CommandTable, NonObjectArgumentsReadAsEmpty) {
    Answer a = call(echo_table(), "echo", json::array({1, 2}));
    EXPECT_EQ(a.error, "command echo missing required key i");
}

// Names are matched with case: "echo" is bound, "Echo" is not. dispatch then returns false and the
// reply is left alone, so the caller has to produce its own answer.
TEST(CommandTable, UnknownNameIsNotHandled) {
    Answer a = call(echo_table(), "Echo", json::object());
    EXPECT_FALSE(a.called);
    EXPECT_EQ(a.error, "<unknown>");
}

// The exception is caught inside dispatch and becomes an error answer made of the command name, a
// colon and what(), here "boom: bad".
TEST(CommandTable, ThrowingBodyIsAnsweredNotPropagated) {
    CommandTable t;
    t.add("boom", [](const NoArgs&, CommandContext&) -> Result<json> { throw std::runtime_error("bad"); });
    Answer a = call(t, "boom", json::object());
    EXPECT_TRUE(a.called);
    EXPECT_EQ(a.error, "boom: bad");
}

// A body with a third Reply parameter may return before answering, so the first call ends with
// called false. The kept reply is only tested for presence, since it refers to locals of the
// finished call. Arguments are still decoded first: without i the table answers at once and the
// body does not run.
TEST(CommandTable, AsyncBodyAnswersThroughItsReply) {
    CommandTable t;
    Reply kept;
    t.add("later", [&kept](EchoArgs, CommandContext&, Reply r) { kept = std::move(r); });
    json args = good_args();
    Answer a = call(t, "later", args);
    EXPECT_FALSE(a.called);
    ASSERT_TRUE(kept);
    args.erase("i");
    EXPECT_EQ(call(t, "later", args).error, "command later missing required key i");
}

// The second add neither replaces the first body nor lists the name again. It leaves a trace in
// duplicates(), which the index test below requires to be empty.
TEST(CommandTable, NameAddedTwiceKeepsTheFirstBodyAndIsListed) {
    CommandTable t;
    t.add("dup", [](const NoArgs&, CommandContext&) -> Result<json> { return json(1); });
    t.add("dup", [](const NoArgs&, CommandContext&) -> Result<json> { return json(2); });
    EXPECT_EQ(call(t, "dup", json::object()).value, json(1));
    EXPECT_EQ(t.duplicates(), std::vector<std::string>{"dup"});
    EXPECT_EQ(t.names(), std::vector<std::string>{"dup"});
}

// A pattern ending in ".*" covers the names under that prefix, and a plain entry covers itself
// alone: "tray.new" says nothing about "tray.set_icon", which stays unknown. An unavailable name
// is answered by dispatch although has() denies it and names() leaves it out.
TEST(CommandTable, UnavailableNamesAnswerNotSupported) {
    CommandTable t;
    t.unavailable("menu.*");
    t.unavailable("tray.new");
    for (const char* n : {"menu.append", "tray.new"}) {
        EXPECT_FALSE(t.has(n)) << n;
        EXPECT_TRUE(t.is_unavailable(n)) << n;
        EXPECT_EQ(call(t, n, json::object()).error, std::string(n) + " is not supported");
    }
    EXPECT_FALSE(t.is_unavailable("tray.set_icon"));
    EXPECT_EQ(call(t, "tray.set_icon", json::object()).error, "<unknown>");
    EXPECT_TRUE(t.names().empty());
}

// The table is the one list of commands: each name once, in the commands' form,
// and every command a page calls by name has a body there. (The docs/ipc.md test
// below keeps the contract's list to the same names.)
TEST(CommandIndex, EveryNameOnceAndEveryPageCallHasABody) {
    const CommandTable t = cmd::build_command_table();
    EXPECT_EQ(t.duplicates(), std::vector<std::string>{}) << "added twice";
    ASSERT_FALSE(t.names().empty());
    // At least two lower-case parts joined by underscores, the first starting with a letter:
    // "wx_focus" fits, "echo" does not.
    static const std::regex form("[a-z][a-z0-9]*(_[a-z0-9]+)+");
    for (const std::string& n : t.names()) EXPECT_TRUE(std::regex_match(n, form)) << n;

    const std::set<std::string> calls = test::page_bridge_calls(std::string(HV_SOURCE_DIR) + "/web/src");
    std::vector<std::string> without_body;
    size_t commands_called = 0;
    for (const std::string& n : calls) {
        // Facility operations are called through the same bridge but are no commands of this
        // table, so demanding a body for them would fail the test wrongly.
        if (test::is_facility_operation(n)) continue;
        ++commands_called;
        if (!t.has(n)) without_body.push_back(n);
    }
    // Without this check a scan that found nothing would leave without_body empty and the test
    // would pass having compared nothing.
    EXPECT_GT(commands_called, 0u) << "no page call was read from web/src";
    EXPECT_EQ(without_body, std::vector<std::string>{}) << "page calls without a body";
}

// docs/ipc.md lists the app commands one a row ("| `name` | ..."), under "## App
// commands": the list there is the table's, no more and no less.
TEST(CommandIndex, TheBridgeDocumentListsEveryCommand) {
    std::ifstream in(std::string(HV_SOURCE_DIR) + "/docs/ipc.md");
    ASSERT_TRUE(in) << "docs/ipc.md";
    std::set<std::string> listed;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        // Each second-level heading turns the section on or off. A "### " line does not begin with
        // "## ", so subsections stay inside the list.
        if (line.rfind("## ", 0) == 0) inside = line == "## App commands";
        if (!inside || line.rfind("| `", 0) != 0) continue;
        // The row prefix is three characters long, so the name starts at 3. For "| `wx_focus` |"
        // the closing backtick is at 11 and substr(3, 8) gives wx_focus.
        size_t end = line.find('`', 3);
        if (end != std::string::npos) listed.insert(line.substr(3, end - 3));
    }
    const CommandTable t = cmd::build_command_table();
    std::set<std::string> got(t.names().begin(), t.names().end());
    EXPECT_EQ(listed, got);
}

// Uses the program's own table. Both calls fail while decoding: the first lacks px, the second has
// a fraction for x.
TEST(CommandIndex, ArgumentsAreCheckedBeforeTheBodyRuns) {
    const CommandTable t = cmd::build_command_table();
    EXPECT_EQ(call(t, "wx_scroll", {{"x", 1}, {"y", 1}, {"w", 1}, {"h", 1}}).error, "command wx_scroll missing required key px");
    EXPECT_EQ(call(t, "wx_focus", {{"x", 10.5}, {"y", 1}, {"w", 1}, {"h", 1}}).error,
              "invalid args `x` for command `wx_focus`: invalid type: floating point `10.5`, expected i32");
}

}  // namespace
}  // namespace hv
