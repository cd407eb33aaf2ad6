// The three credential commands over a secret store: key check, the once-only
// store setup, and the answers (the secret or null, null on success).
//
// The store is opened lazily at the first call; the outcome of that setup holds
// for the life of the object, so a failed setup is not retried and every later
// call answers the same fixed text. Values are never logged or kept here.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/result.h"
#include "platform/credential_store.h"

namespace hv {

inline constexpr std::string_view kCredentialService = "com.halvoran.work";
inline constexpr size_t kMaxCredentialKeyBytes = 64;

// A key is 1 to 64 bytes of UTF-8; otherwise "凭据键不合法".
Status check_credential_key(std::string_view key);

class Credentials {
public:
    using Setup = std::function<Result<std::unique_ptr<platform::CredentialStore>>()>;
    explicit Credentials(Setup setup) : m_setup(std::move(setup)) {}

    // The stored text, or null when the key has none.
    Result<nlohmann::json> get(const std::string& key);
    // Null; an empty value is stored as an empty secret.
    Result<nlohmann::json> set(const std::string& key, const std::string& value);
    // Null, also when the key had no secret.
    Result<nlohmann::json> remove(const std::string& key);
    // Sets the store up (once, as the first call would) and lets it prepare its
    // session in the background.
    void warm_up();

private:
    void set_up();
    Result<platform::CredentialStore*> store_for(const std::string& key);

    Setup m_setup;
    std::once_flag m_once;
    std::unique_ptr<platform::CredentialStore> m_store;  // null after a failed setup
};

}  // namespace hv
