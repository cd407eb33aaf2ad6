// Runs against the session's real Secret Service; skipped when there is none.
// Under CI: dbus-run-session with gnome-keyring-daemon --unlock.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <memory>

#include <QCoreApplication>

#include "lib/credentials.h"
#include "platform/credential_store.h"

namespace {

// The tests write, read and erase real entries in the session's keyring, once through Credentials
// and once on the store itself. SetUp decides whether they can run: it opens the store, writes a
// probe and erases it, so a test starts with its key absent. TearDown erases the key again,
// whatever the test left. One Qt application object serves the whole suite.
class SecretServiceStore : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Static, because QCoreApplication keeps referring to argc and argv for as long as it
        // lives.
        static int argc = 1;
        static char name[] = "hv_lib_tests";
        static char* argv[] = {name, nullptr};
        // Qt allows one application object per process. If another already exists, s_app stays
        // null and the teardown deletes nothing.
        if (!QCoreApplication::instance()) s_app = new QCoreApplication(argc, argv);
    }
    static void TearDownTestSuite() {
        delete s_app;
        s_app = nullptr;
    }
    void SetUp() override {
        const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        if (!bus || !*bus) GTEST_SKIP() << "no D-Bus session";
        auto s = hv::platform::open_secret_service_store(std::string(hv::kCredentialService), std::chrono::seconds(15));
        ASSERT_TRUE(s) << s.error_text();
        // A locked or absent keyring answers reads with "not found"; only a write
        // tells whether the session's store can be used.
        auto probe = (*s)->write(key, "probe");
        // Only this kind of failure skips the test; any other write error fails it.
        if (!probe && probe.error_text().rfind("Couldn't access platform storage", 0) == 0)
            GTEST_SKIP() << "no usable Secret Service: " << probe.error_text();
        ASSERT_TRUE(probe) << probe.error_text();
        ASSERT_TRUE((*s)->erase(key));
    }
    void TearDown() override {
        // This also runs after a skipped SetUp, so a store that cannot be opened is passed over
        // quietly.
        if (auto s = hv::platform::open_secret_service_store(std::string(hv::kCredentialService))) (void)(*s)->erase(key);
    }

    // The process id keeps two runs in the same keyring apart.
    const std::string key = "hv_test_" + std::to_string(::getpid());
    static inline QCoreApplication* s_app = nullptr;
};

TEST_F(SecretServiceStore, SetGetDeleteRoundTrip) {
    hv::Credentials creds([] { return hv::platform::open_secret_service_store(std::string(hv::kCredentialService)); });
    using nlohmann::json;
    // A missing entry is a success with JSON null, not an error.
    EXPECT_EQ(creds.get(key).value(), json()) << "never set";
    EXPECT_EQ(creds.remove(key).value(), json()) << "deleting nothing succeeds";

    // The empty string must come back as a string and not as null. The last value needs its
    // length, since a plain literal would end at the zero byte.
    const std::string values[] = {"token-abc.def", "张三@衡岫 ✓", "", std::string("a\0b", 3)};
    for (const auto& v : values) {
        auto s = creds.set(key, v);
        ASSERT_TRUE(s) << s.error_text();
        auto g = creds.get(key);
        ASSERT_TRUE(g) << g.error_text();
        EXPECT_EQ(g.value(), json(v)) << "value of " << v.size() << " bytes";
    }
    ASSERT_TRUE(creds.remove(key));
    EXPECT_EQ(creds.get(key).value(), json());
}

TEST_F(SecretServiceStore, EntriesAreSeparateByKey) {
    auto s = hv::platform::open_secret_service_store(std::string(hv::kCredentialService));
    ASSERT_TRUE(s);
    // One key begins with the other, so a lookup by prefix would mix them up.
    const std::string other = key + "_b";
    ASSERT_TRUE((*s)->write(key, "one"));
    ASSERT_TRUE((*s)->write(other, "two"));
    EXPECT_EQ((*s)->read(key).value(), std::optional<std::string>("one"));
    ASSERT_TRUE((*s)->erase(other));
    EXPECT_EQ((*s)->read(other).value(), std::nullopt);
    EXPECT_EQ((*s)->read(key).value(), std::optional<std::string>("one"));
}

}  // namespace
