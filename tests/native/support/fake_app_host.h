// A fake of the shell for unit tests: windows that record what was asked of them,
// events collected in order, folders under a temporary directory.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "lib/app_host.h"

namespace hv::test {

// In-memory doubles for the host and its windows: code under test drives them through the AppHost
// and WindowHost interfaces, and the test then reads the public fields to see what happened. A
// host call finds or makes a FakeWindow by label; that window's state-changing operations are
// logged as text and then applied to plain fields that its queries read back. Failures are
// switched on by flags the test sets beforehand, and a failing request is still recorded. Host and
// test share each window through a shared_ptr, so a closed one can still be inspected.
class FakeWindow : public WindowHost {
public:
    explicit FakeWindow(std::string label) : m_label(std::move(label)) {}
    std::string label() const override { return m_label; }

    std::vector<std::string> calls;  // "show", "set_position_physical 10,20", ...
    bool visible = true, focused = false, maximized = false, minimized = false, on_top = false, fullscreen = false;
    PhysPoint pos{0, 0};
    PhysSize size{1160, 680};
    double scale = 1.0;
    bool fail_all = false;  // every operation answers an error
    bool drag_fails = false;  // start_dragging answers an error (no window manager)

    // Each flag moves alone: hiding leaves focused as it was, and minimizing leaves visible as it
    // was.
    Status show() override { return rec("show", [&] { visible = true; }); }
    Status hide() override { return rec("hide", [&] { visible = false; }); }
    Status set_focus() override { return rec("set_focus", [&] { focused = true; }); }
    Status close() override { return rec("close", [&] { closed = true; }); }
    Status minimize() override { return rec("minimize", [&] { minimized = true; }); }
    Status unminimize() override { return rec("unminimize", [&] { minimized = false; }); }
    Status maximize() override { return rec("maximize", [&] { maximized = true; }); }
    Status unmaximize() override { return rec("unmaximize", [&] { maximized = false; }); }
    Status center() override { return rec("center", [] {}); }
    Status lower() override { return rec("lower", [] {}); }
    Status set_always_on_top(bool on) override { return rec(on ? "set_always_on_top 1" : "set_always_on_top 0", [&] { on_top = on; }); }
    Status set_fullscreen(bool on) override { return rec(on ? "set_fullscreen 1" : "set_fullscreen 0", [&] { fullscreen = on; }); }
    Status set_title(const std::string& t) override { return rec("set_title " + t, [] {}); }
    Status set_resizable(bool on) override { return rec(on ? "set_resizable 1" : "set_resizable 0", [] {}); }

    // Queries add nothing to calls, so a test can compare that list exactly however often the
    // state is read.
    Result<bool> is_maximized() override { return fail_all ? Result<bool>(Error{"fake failure"}) : maximized; }
    Result<bool> is_minimized() override { return fail_all ? Result<bool>(Error{"fake failure"}) : minimized; }
    Result<bool> is_visible() override { return fail_all ? Result<bool>(Error{"fake failure"}) : visible; }
    Result<bool> is_focused() override { return fail_all ? Result<bool>(Error{"fake failure"}) : focused; }

    Status set_min_size_logical(double w, double h) override { return rec("set_min_size_logical " + num(w) + "x" + num(h), [] {}); }
    // The log keeps the logical numbers while size holds physical pixels, with the fraction cut
    // off: at scale 1.25 a width of 1001 gives 1251.25, stored as 1251.
    Status set_size_logical(double w, double h) override {
        return rec("set_size_logical " + num(w) + "x" + num(h),
                   [&] { size = {static_cast<uint32_t>(w * scale), static_cast<uint32_t>(h * scale)}; });
    }
    Status set_size_physical(uint32_t w, uint32_t h) override {
        return rec("set_size_physical " + std::to_string(w) + "x" + std::to_string(h), [&] { size = {w, h}; });
    }
    // Conversion truncates toward zero, so at scale 1.5 an x of -10.5 becomes -15.75 and is stored
    // as -15.
    Status set_position_logical(double x, double y) override {
        return rec("set_position_logical " + num(x) + "," + num(y),
                   [&] { pos = {static_cast<int32_t>(x * scale), static_cast<int32_t>(y * scale)}; });
    }
    Status set_position_physical(int32_t x, int32_t y) override {
        return rec("set_position_physical " + std::to_string(x) + "," + std::to_string(y), [&] { pos = {x, y}; });
    }
    // Outer and inner geometry read the same fields, as the fake window has no frame.
    Result<PhysPoint> outer_position() override { return fail_all ? Result<PhysPoint>(Error{"fake failure"}) : pos; }
    Result<PhysPoint> inner_position() override { return fail_all ? Result<PhysPoint>(Error{"fake failure"}) : pos; }
    Result<PhysSize> outer_size() override { return fail_all ? Result<PhysSize>(Error{"fake failure"}) : size; }
    Result<PhysSize> inner_size() override { return fail_all ? Result<PhysSize>(Error{"fake failure"}) : size; }
    Result<double> scale_factor() override { return fail_all ? Result<double>(Error{"fake failure"}) : scale; }
    // Succeeds with no monitor whatever fail_all says, so callers take their path for an unknown
    // monitor.
    Result<std::optional<MonitorInfo>> current_monitor() override { return std::optional<MonitorInfo>{}; }
    Status start_dragging() override {
        // Tested ahead of rec so that this error text wins when fail_all is set too; the attempt
        // is logged here because rec is bypassed.
        if (drag_fails) {
            calls.push_back("start_dragging");
            return Error{"no window manager"};
        }
        return rec("start_dragging", [] {});
    }

    // Set by a successful close(). The host then treats the window as gone, though its entry stays
    // in the map.
    bool closed = false;

private:
    template <class F>
    Status rec(std::string what, F apply) {
        // Logging comes before the failure check, so a refused call is visible in calls while
        // apply is skipped and the state stays unchanged.
        calls.push_back(std::move(what));
        if (fail_all) return Error{"fake failure"};
        apply();
        return ok_status();
    }
    // Shortens the six decimals of std::to_string: 0.500000 becomes 0.5, and 100.000000 becomes
    // 100. and then 100. The point stops the trimming, so zeros of the whole part survive.
    static std::string num(double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    std::string m_label;
};

struct EmittedEvent {
    std::string target;  // "" for every window
    std::string event;
    nlohmann::json payload;
};

class FakeAppHost : public AppHost {
public:
    std::map<std::string, std::shared_ptr<FakeWindow>> windows;
    // Appended under mu; a test whose other threads may still be emitting must hold mu while
    // reading it.
    std::vector<EmittedEvent> events;
    std::optional<MonitorInfo> primary;
    std::vector<MonitorInfo> monitor_list;  // what monitors() lists; empty: the primary alone
    std::vector<WindowOptions> created;
    std::optional<int> exit_code;
    AppPaths dirs;
    std::optional<TraySpec> tray;
    bool tray_fails = false;
    bool create_fails = false;
    mutable std::mutex mu;

    // A label already in use gets a fresh window in its place; holders of the old pointer keep the
    // old object, which the host no longer finds.
    std::shared_ptr<FakeWindow> add_window(const std::string& label) {
        auto w = std::make_shared<FakeWindow>(label);
        windows[label] = w;
        return w;
    }

    std::shared_ptr<WindowHost> window(std::string_view label) override {
        auto it = windows.find(std::string(label));
        // Unknown and closed labels both give null.
        if (it == windows.end() || it->second->closed) return nullptr;
        return it->second;
    }
    // Labels come in the map's sorted order, not in order of creation.
    std::vector<std::string> window_labels() override {
        std::vector<std::string> out;
        for (auto& [k, w] : windows)
            if (!w->closed) out.push_back(k);
        return out;
    }
    Result<std::shared_ptr<WindowHost>> create_window(const WindowOptions& o) override {
        // Recorded before the failure check, so created also lists refused requests. Only the
        // label reaches the new window; the other options can be checked here alone.
        created.push_back(o);
        if (create_fails) return Error{"fake create failure"};
        return std::shared_ptr<WindowHost>(add_window(o.label));
    }
    void emit(std::string_view event, const nlohmann::json& payload) override {
        std::lock_guard l(mu);
        events.push_back({"", std::string(event), payload});
    }
    void emit_to(std::string_view label, std::string_view event, const nlohmann::json& payload) override {
        std::lock_guard l(mu);
        events.push_back({std::string(label), std::string(event), payload});
    }
    // An unset primary is a success holding no monitor, not an error.
    Result<std::optional<MonitorInfo>> primary_monitor() override { return primary; }
    std::vector<MonitorInfo> monitors() override {
        if (!monitor_list.empty()) return monitor_list;
        if (primary) return {*primary};
        return {};
    }
    // Runs at once: tests are single-threaded unless they say otherwise.
    void run_on_main(std::function<void()> fn) override { fn(); }
    // Only notes the code and returns, so the caller's following statements still run; a second
    // call overwrites the first code.
    void exit(int code) override { exit_code = code; }
    const AppPaths& paths() const override { return dirs; }
    Status create_tray(TraySpec spec) override {
        // A refusal leaves tray as it was, so an empty tray shows that none was ever made.
        if (tray_fails) return Error{"no system tray"};
        tray = std::move(spec);
        return ok_status();
    }
};

}  // namespace hv::test
