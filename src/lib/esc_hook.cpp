#include "lib/esc_hook.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace hv {
namespace {

// The once-cell of the application handle: written once, read without a lock.
std::atomic<AppHost*> g_app{nullptr};
std::atomic<uint64_t> g_presses{0};
std::mutex g_opener_lock;
EscWatchOpener g_opener;

}  // namespace

void on_esc_pressed() {
    g_presses.fetch_add(1);
    if (AppHost* app = g_app.load()) app->emit(kEscPressedEvent, nullptr);
}

uint64_t esc_press_count() { return g_presses.load(); }

void start_esc_hook_thread(AppHost& app, EscWatchOpener open) {
    AppHost* none = nullptr;
    g_app.compare_exchange_strong(none, &app);
    // A failure to start the thread throws out of here and ends the process.
    std::thread([open = std::move(open)] {
        auto watch = open();
        if (!watch) return;
        (*watch)->run(on_esc_pressed);
    }).detach();
}

void set_esc_watch_opener(EscWatchOpener open) {
    std::lock_guard lock(g_opener_lock);
    g_opener = std::move(open);
}

void start_esc_hook_thread(AppHost& app) {
    EscWatchOpener open;
    {
        std::lock_guard lock(g_opener_lock);
        open = g_opener;
    }
    if (!open) open = [] { return Result<std::unique_ptr<platform::EscWatch>>(Error{"no key hook on this desktop"}); };
    start_esc_hook_thread(app, std::move(open));
}

}  // namespace hv
