// One-use slots that carry a large answer from the shell to one window's page over
// the app's own scheme instead of the page channel, which would escape the text
// once more and copy it through several encodings.
//
// A slot belongs to one window label. It is served once, only after the asking
// window's own request claimed it, and is freed when unused for `life`. Tokens come
// from the caller (a secure random source in the shell). Not thread-safe: the shell
// keeps it on the GUI thread.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace hv {

class HandoffStore {
public:
    using Clock = std::chrono::steady_clock;
    struct Slot {
        std::string owner;  // window label
        std::string payload;
    };

    HandoffStore(std::function<std::string()> new_token, Clock::duration life)
        : m_newToken(std::move(new_token)), m_life(life) {}

    // Keeps `payload` for `owner`; returns the token its page fetches it by.
    std::string put(std::string owner, std::string payload, Clock::time_point now);
    // The request of window `owner` for `token` is about to be served: true only
    // for the owner's live, unclaimed slot. A wrong window's ask frees the slot.
    bool claim(const std::string& token, const std::string& owner, Clock::time_point now);
    // The claimed slot, once; nothing for an unclaimed, expired or unknown token.
    std::optional<Slot> take(const std::string& token, Clock::time_point now);
    // Frees what outlived `life`.
    void sweep(Clock::time_point now);

    size_t size() const { return m_slots.size(); }

private:
    struct Entry {
        Slot slot;
        Clock::time_point born;
        bool claimed = false;
    };
    std::function<std::string()> m_newToken;
    Clock::duration m_life;
    std::map<std::string, Entry> m_slots;
};

}  // namespace hv
