/*
 * Serves reads, writes and removals of secrets through one store that is opened on first need.
 * Each request passes through store_for, which checks the key before the setup, so a bad key does
 * not open the store. The pointer it hands back is borrowed from m_store.
 */
#include "lib/credentials.h"

#include "lib/workspace.h"

namespace hv {

Status check_credential_key(std::string_view key) {
    // The size counts bytes, not characters: 21 Chinese characters of three bytes each (63) fit,
    // 22 (66) do not.
    if (key.empty() || key.size() > kMaxCredentialKeyBytes) return Error{"凭据键不合法"};
    return ok_status();
}

void Credentials::set_up() {
    std::call_once(m_once, [this] {
        // An error result uses up the once-flag, while an exception would leave it unset and let
        // the next call try again.
        auto r = m_setup();
        if (r) m_store = std::move(r.value());
    });
}

void Credentials::warm_up() {
    set_up();
    if (m_store) m_store->warm_up();
}

Result<platform::CredentialStore*> Credentials::store_for(const std::string& key) {
    if (Status st = check_credential_key(key); !st) return st.error();
    set_up();
    if (!m_store) return Error{"No default store has been set, so cannot search or create entries"};
    return m_store.get();
}

Result<nlohmann::json> Credentials::get(const std::string& key) {
    auto s = store_for(key);
    if (!s) return s.error();
    auto v = (*s)->read(key);
    if (!v) return v.error();
    // A null answer means no secret, which keeps it distinct from a stored empty text.
    if (!v->has_value()) return nlohmann::json();
    // Another program may have stored bytes that are not UTF-8; the page gets text.
    return nlohmann::json(repair_utf8(**v));
}

Result<nlohmann::json> Credentials::set(const std::string& key, const std::string& value) {
    auto s = store_for(key);
    if (!s) return s.error();
    if (Status st = (*s)->write(key, value); !st) return st.error();
    return nlohmann::json();
}

Result<nlohmann::json> Credentials::remove(const std::string& key) {
    auto s = store_for(key);
    if (!s) return s.error();
    if (Status st = (*s)->erase(key); !st) return st.error();
    return nlohmann::json();
}

}  // namespace hv
