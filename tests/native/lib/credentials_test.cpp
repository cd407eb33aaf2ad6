/*
 * Drives hv::Credentials over an in-memory store. Credentials gets a factory instead of a store
 * and runs it once, at warm_up or at the first call with a valid key; the outcome is kept, whether
 * a store or a failure. The fake writes to a map and a counter that live outside it, so a test can
 * see what reached the store. Results come back as JSON: null for an absent secret or a finished
 * write or removal, a string for a secret.
 */
#include "lib/credentials.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using hv::platform::CredentialStore;

// Borrows the map and the counter, which must outlive it. Reads, writes and erases are counted,
// failed reads included; warm_up is not.
class FakeStore : public CredentialStore {
public:
    explicit FakeStore(std::map<std::string, std::string>* data, int* calls) : m_data(data), m_calls(calls) {}
    hv::Result<std::optional<std::string>> read(const std::string& key) override {
        ++*m_calls;
        // A reserved key that makes a read fail, so tests can follow a store error through
        // Credentials.
        if (key == "broken") return hv::Error{"Platform failure: boom"};
        auto it = m_data->find(key);
        // A missing entry is a success with an empty optional, which keeps "not there" apart from
        // "could not read".
        if (it == m_data->end()) return std::optional<std::string>();
        return std::optional<std::string>(it->second);
    }
    hv::Status write(const std::string& key, const std::string& value) override {
        ++*m_calls;
        (*m_data)[key] = value;
        return hv::ok_status();
    }
    hv::Status erase(const std::string& key) override {
        ++*m_calls;
        m_data->erase(key);
        return hv::ok_status();
    }
    void warm_up() override { ++warm_ups; }
    // Static because the store is handed over to Credentials and tests keep no pointer to it. The
    // count is shared by the whole process, so a test sets it to 0 before relying on it.
    inline static int warm_ups = 0;

private:
    std::map<std::string, std::string>* m_data;
    int* m_calls;
};

// Member order matters: creds is declared last and so destroyed first, while the map and counter
// its store points to still exist. The factory captures this, so a Fixture must stay where it was
// built.
struct Fixture {
    std::map<std::string, std::string> data;
    int store_calls = 0;
    int setups = 0;
    hv::Credentials creds{[this]() -> hv::Result<std::unique_ptr<CredentialStore>> {
        ++setups;
        return std::unique_ptr<CredentialStore>(new FakeStore(&data, &store_calls));
    }};
};

TEST(Credentials, KeyLengthIsCheckedBeforeTheStore) {
    // Length is counted in bytes: 22 characters of 3 bytes are 66, over the limit of 64 that the
    // rows around it mark out.
    std::string chinese22;
    for (int i = 0; i < 22; ++i) chinese22 += "键";
    struct Case {
        const char* name;
        std::string key;
        bool ok;
    } cases[] = {
        {"empty", "", false},
        {"one byte", "k", true},
        {"64 bytes", std::string(64, 'k'), true},
        {"65 bytes", std::string(65, 'k'), false},
        {"22 Chinese characters (66 bytes)", chinese22, false},
        {"any characters", "auth token/..\\:*", true},
    };
    for (const auto& c : cases) {
        // A fresh fixture for each row, so the counters below start at 0.
        Fixture f;
        auto g = f.creds.get(c.key);
        auto s = f.creds.set(c.key, "v");
        auto d = f.creds.remove(c.key);
        for (auto* r : {&g, &s, &d}) {
            EXPECT_EQ(r->ok(), c.ok) << c.name;
            if (!c.ok) {
                EXPECT_EQ(r->error_text(), "凭据键不合法") << c.name;
            }
        }
        if (!c.ok) {
            EXPECT_EQ(f.store_calls, 0) << c.name;
            // A bad key must not even cause the store to be set up.
            EXPECT_EQ(f.setups, 0) << c.name;
        }
    }
}

TEST(Credentials, RoundTrip) {
    Fixture f;
    EXPECT_EQ(f.creds.get("auth_token").value(), nlohmann::json()) << "never set gives null";
    EXPECT_EQ(f.creds.remove("auth_token").value(), nlohmann::json()) << "deleting nothing succeeds";
    EXPECT_EQ(f.creds.set("remember_account", "张三@店铺").value(), nlohmann::json());
    EXPECT_EQ(f.creds.get("remember_account").value(), nlohmann::json("张三@店铺"));
    EXPECT_EQ(f.creds.set("remember_account", "").value(), nlohmann::json());
    EXPECT_EQ(f.creds.get("remember_account").value(), nlohmann::json("")) << "an empty secret is a secret";
    EXPECT_TRUE(f.creds.remove("remember_account"));
    EXPECT_EQ(f.creds.get("remember_account").value(), nlohmann::json());
    EXPECT_EQ(f.creds.get("broken").error_text(), "Platform failure: boom");
    EXPECT_EQ(f.setups, 1) << "the store is set up once";
}

TEST(Credentials, StoredBytesThatAreNotUtf8StillGiveText) {
    Fixture f;
    // Put straight into the map, past set(). 0xFF cannot occur in UTF-8, and nlohmann's dump
    // throws on such a string by default, so the byte has to be replaced before it becomes JSON.
    f.data["k"] = "a\xFFz";
    EXPECT_EQ(f.creds.get("k").value(), nlohmann::json("a\xEF\xBF\xBDz"));
}

TEST(Credentials, WarmUpSetsTheStoreUpOnceAheadOfTheFirstCall) {
    Fixture f;
    FakeStore::warm_ups = 0;
    f.creds.warm_up();
    EXPECT_EQ(f.setups, 1);
    EXPECT_EQ(FakeStore::warm_ups, 1);
    EXPECT_EQ(f.store_calls, 0) << "no secret is read";
    EXPECT_EQ(f.creds.get("auth_token").value(), nlohmann::json());
    EXPECT_EQ(f.setups, 1);

    hv::Credentials failing([]() -> hv::Result<std::unique_ptr<CredentialStore>> { return hv::Error{"no session bus"}; });
    // A failed warm-up reports nothing by itself; the failure shows at the next call.
    failing.warm_up();
    EXPECT_FALSE(failing.get("auth_token"));
}

TEST(Credentials, FailedSetupHoldsForTheProcess) {
    int setups = 0;
    hv::Credentials creds([&]() -> hv::Result<std::unique_ptr<CredentialStore>> {
        ++setups;
        return hv::Error{"no session bus"};
    });
    // Callers get this fixed text and not the factory's "no session bus". Three calls with one
    // setup show that a failure is not retried.
    const std::string want = "No default store has been set, so cannot search or create entries";
    EXPECT_EQ(creds.get("auth_token").error_text(), want);
    EXPECT_EQ(creds.set("auth_token", "t").error_text(), want);
    EXPECT_EQ(creds.remove("auth_token").error_text(), want);
    EXPECT_EQ(setups, 1);
}

}  // namespace
