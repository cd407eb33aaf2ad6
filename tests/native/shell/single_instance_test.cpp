// One program per folder: a later start on a held folder hands over to the holder
// (which is asked once to show its window) and folders of their own stay apart.
// The later start runs on a thread of its own, as it blocks while it asks; the
// holder answers from this thread's event loop.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QLocalServer>
#include <QThread>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <memory>

#include "shell/single_instance.h"

namespace hv::shell {
namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Claim = SingleInstance::Claim;

void ensureApp() {
    // The shell tests before these make the (only) application object when they run too.
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "hv-instance-test";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
}

// A later start on another thread while this one runs the event loop; its outcome.
Claim laterStart(const QStringList& folders, std::chrono::milliseconds wait = 10s, qint64* pid = nullptr) {
    Claim c = Claim::NoAnswer;
    std::unique_ptr<QThread> later(QThread::create([&] {
        SingleInstance s(folders);
        c = s.claim(wait);
        if (pid) *pid = s.holderPid();
    }));
    later->start();
    while (!later->isFinished()) {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    later->wait();
    return c;
}

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureApp();
        root = fs::temp_directory_path() / ("hv_instance_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
    QString folder(const std::string& name) const { return QString::fromStdString((root / name).string()); }
    fs::path root;
};

TEST_F(SingleInstanceTest, LaterStartOnAHeldFolderShowsTheFirstAndEnds) {
    SingleInstance first({folder("data"), folder("settings")});
    int shown = 0;
    first.onShow = [&] { ++shown; };
    ASSERT_EQ(first.claim(), Claim::Owned);

    qint64 pid = 0;
    EXPECT_EQ(laterStart({folder("data"), folder("elsewhere")}, 10s, &pid), Claim::HandedOver);
    EXPECT_EQ(pid, ::getpid());
    EXPECT_EQ(laterStart({folder("other"), folder("settings")}), Claim::HandedOver) << "the settings folder alone is held";
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(fs::exists(root / "other" / "halvoran-work.sock")) << "a start that handed over keeps nothing";
    EXPECT_EQ(laterStart({folder("other")}), Claim::Owned) << "and gave back the folders it had taken";
}

TEST_F(SingleInstanceTest, FoldersOfTheirOwnStayApart) {
    SingleInstance a({folder("a")}), b({folder("b")});
    EXPECT_EQ(a.claim(), Claim::Owned);
    EXPECT_EQ(b.claim(), Claim::Owned);
}

TEST_F(SingleInstanceTest, AFolderIsFreeOnceItsHolderEnds) {
    {
        SingleInstance first({folder("data")});
        ASSERT_EQ(first.claim(), Claim::Owned);
    }
    SingleInstance next({folder("data")});
    EXPECT_EQ(next.claim(), Claim::Owned);
}

TEST_F(SingleInstanceTest, ASocketLeftByACrashedHolderIsReplaced) {
    fs::create_directories(root / "data");
    // A bound socket nobody listens on, as a killed program leaves it.
    const std::string left = SingleInstance::socketPath(folder("data")).toStdString();
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", left.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);

    SingleInstance first({folder("data")});
    ASSERT_EQ(first.claim(), Claim::Owned);
    EXPECT_EQ(laterStart({folder("data")}), Claim::HandedOver);
}

TEST_F(SingleInstanceTest, AHolderThatDoesNotAnswerEndsTheLaterStartAnyway) {
    SingleInstance first({folder("data")});
    ASSERT_EQ(first.claim(), Claim::Owned);
    // No event loop runs here: the holder never reads the question.
    SingleInstance later({folder("data")});
    EXPECT_EQ(later.claim(300ms), Claim::NoAnswer);
    EXPECT_EQ(later.holderPid(), ::getpid());
}

TEST_F(SingleInstanceTest, AHolderThatEndsWhileAskedLeavesTheFolderToTheLaterStart) {
    // A holder of our own making: it takes the question, then ends without answering.
    fs::create_directories(root / "data");
    int lock = ::open((root / "data" / "halvoran-work.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    QLocalServer holder;
    ASSERT_TRUE(holder.listen(SingleInstance::socketPath(folder("data"))));

    Claim c = Claim::NoAnswer;
    std::unique_ptr<QThread> later(QThread::create([&] {
        SingleInstance s({folder("data")});
        c = s.claim(10s);
    }));
    later->start();
    ASSERT_TRUE(holder.waitForNewConnection(10000));
    holder.close();
    ::close(lock);
    later->wait();
    EXPECT_EQ(c, Claim::Owned);
}

TEST_F(SingleInstanceTest, AFolderTooDeepForASocketPathStillHandsOver) {
    const QString deep = folder(std::string(60, 'd') + "/" + std::string(60, 'e'));
    EXPECT_TRUE(SingleInstance::socketPath(deep).startsWith(QDir::tempPath()));
    SingleInstance first({deep});
    int shown = 0;
    first.onShow = [&] { ++shown; };
    ASSERT_EQ(first.claim(), Claim::Owned);
    EXPECT_EQ(laterStart({deep}), Claim::HandedOver);
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace hv::shell
