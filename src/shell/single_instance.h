// One running program per data folder and per settings file. Two processes on one
// "setting.json", one credential set and one web profile would lose each other's
// writes (and a web profile cannot be opened twice), so a second start hands over
// to the program that runs: that one shows its main window, the second one ends.
//
// Each folder gets a lock file ("halvoran-work.lock", an flock held for the life
// of the process, so a crashed program never leaves a stale lock) and a local
// socket beside it on which the holder listens. A later start that finds a lock
// taken connects to that folder's socket and sends "show"; the holder answers
// "shown" once it has called `onShow`. Folders are taken in the order given, so
// two starts at the same moment cannot each hold one folder of the other.
//
// Everything runs on the GUI thread; `claim` blocks while it asks the holder.
#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class QLocalServer;

namespace hv::shell {

class SingleInstance : public QObject {
public:
    enum class Claim {
        Owned,       // this process holds every folder it could lock
        HandedOver,  // another program holds one; it was asked to show its window and said it did
        NoAnswer,    // another program holds one but did not answer in time
    };

    // `folders`: absolute paths, created when missing; duplicates count once.
    explicit SingleInstance(QStringList folders, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the folders' locks and listens on their sockets. When a folder is
    // held by another program, asks that program to show its main window and
    // gives back what it took; `wait` bounds the whole claim (a holder that is
    // still starting is asked again until then).
    Claim claim(std::chrono::milliseconds wait = std::chrono::seconds(10));

    // After a claim that was not Owned: the folder that was held and the holder's
    // process id (0 when it could not be read).
    const QString& heldFolder() const { return m_heldFolder; }
    qint64 holderPid() const { return m_holderPid; }

    // Called on the GUI thread when a later start asks for the main window.
    std::function<void()> onShow;

    // The socket a folder's holder listens on: beside the lock, or, when that
    // path is too long for a local socket, in the temporary folder under a name
    // made from the folder's path.
    static QString socketPath(const QString& folder);

private:
    struct Held;
    enum class Asked { Shown, NoReply, NotListening };
    void release();
    void listen(Held& h);
    static Asked askToShow(const QString& folder, const QDeadlineTimer& deadline);

    QStringList m_folders;
    std::vector<std::unique_ptr<Held>> m_held;
    QString m_heldFolder;
    qint64 m_holderPid = 0;
};

}  // namespace hv::shell
