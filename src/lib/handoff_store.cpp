/*
 * Keeps payloads in a map by token and takes each through put, claim and take. These three sweep
 * first, so expired slots are gone before any lookup and no timer is needed.
 */
#include "lib/handoff_store.h"

namespace hv {

std::string HandoffStore::put(std::string owner, std::string payload, Clock::time_point now) {
    sweep(now);
    std::string token;
    // Draws again while the token is in use, because emplace would leave the older entry in place
    // and lose this payload.
    do token = m_newToken();
    while (m_slots.count(token));
    m_slots.emplace(token, Entry{{std::move(owner), std::move(payload)}, now, false});
    return token;
}

bool HandoffStore::claim(const std::string& token, const std::string& owner, Clock::time_point now) {
    sweep(now);
    auto it = m_slots.find(token);
    if (it == m_slots.end() || it->second.claimed) return false;
    // A slot already claimed has returned above, so a wrong window's late request cannot free it.
    if (it->second.slot.owner != owner) {
        m_slots.erase(it);
        return false;
    }
    it->second.claimed = true;
    return true;
}

std::optional<HandoffStore::Slot> HandoffStore::take(const std::string& token, Clock::time_point now) {
    sweep(now);
    auto it = m_slots.find(token);
    if (it == m_slots.end() || !it->second.claimed) return std::nullopt;
    Slot out = std::move(it->second.slot);
    m_slots.erase(it);
    return out;
}

void HandoffStore::sweep(Clock::time_point now) {
    for (auto it = m_slots.begin(); it != m_slots.end();)
        if (now - it->second.born >= m_life)
            it = m_slots.erase(it);
        else
            ++it;
}

}  // namespace hv
