// The system's secret store: text secrets under a service name and a key.
//
// On Linux this is the Secret Service (GNOME Keyring, KWallet's bridge) through
// QtKeychain, with the plain-text fallback off: a secret is never written to a
// file in clear. Implementations never log a secret value.
//
// Calls are made on the Qt event-loop thread: QtKeychain's jobs are asynchronous
// and a call waits for its job in a local event loop.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "core/result.h"

namespace hv::platform {

class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    // The secret, nullopt when the key has none, or the store's error text.
    virtual Result<std::optional<std::string>> read(const std::string& key) = 0;
    // Creates or replaces the secret (an empty value is a secret too).
    virtual Status write(const std::string& key, const std::string& value) = 0;
    // Removes the secret; a key without one counts as success.
    virtual Status erase(const std::string& key) = 0;
    // Starts, without waiting and without touching any secret, what the first
    // call would otherwise pay for (the store's session), so that a later call
    // is quick. Nothing to do by default.
    virtual void warm_up() {}
};

// The Secret Service under `service`. Fails when the process has no Qt
// application object (the jobs need its event loop). `timeout` bounds each wait,
// which includes the time a user takes to answer an unlock prompt.
Result<std::unique_ptr<CredentialStore>> open_secret_service_store(
    const std::string& service, std::chrono::milliseconds timeout = std::chrono::minutes(2));

}  // namespace hv::platform
