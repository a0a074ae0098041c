// Two real processes of the built game, offscreen: a second start for the
// same game folder brings the running copy forward and ends; a start for
// another folder runs; a copy killed without closing its socket does not
// keep the next start from running; a connection that sends too much or
// nothing, or a copy out of descriptors, holds nothing up.

#include <QDir>
#include <QProcess>
#include <QTest>

#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/SingleCopy.h"
#include "support/SettingsFileText.h"
#include "support/TempFolder.h"

namespace {

constexpr int StartMs = 20000;

// A settings file with sounds off, so that the game starts without a word.
void WriteQuietSettings(const QString& folder) {
    const std::string text = QuietSettingsText();
    QFile file(folder + "/quintelle.ini");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
}

// A connection to the socket of `folder`'s copies, as a later start makes it.
class CopyConnection {
public:
    explicit CopyConnection(const QString& folder) {
        const QByteArray path = QFile::encodeName(SingleCopy::ServerName(folder));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (static_cast<std::size_t>(path.size()) >= sizeof address.sun_path) {
            return;
        }
        std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
        fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd >= 0 &&
            connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            close(fd);
            fd = -1;
        }
    }
    ~CopyConnection() {
        if (fd >= 0) {
            close(fd);
        }
    }
    CopyConnection(const CopyConnection&) = delete;
    CopyConnection& operator=(const CopyConnection&) = delete;

    bool Connected() const { return fd >= 0; }
    int Descriptor() const { return fd; }

    bool Send(const QByteArray& bytes) {
        return send(fd, bytes.constData(), static_cast<std::size_t>(bytes.size()), MSG_NOSIGNAL) ==
               bytes.size();
    }

    // What came until a line ended or the copy closed the connection; none
    // when neither happened within `ms`.
    std::optional<QByteArray> ReadLine(int ms) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            if (received.contains('\n')) {
                return received;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd entry{fd, POLLIN, 0};
            if (poll(&entry, 1, static_cast<int>(std::max<long>(left.count(), 0))) <= 0) {
                return std::nullopt;
            }
            char buffer[256];
            const ssize_t count = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (count <= 0) {
                return received;  // closed, or reset with bytes left unread
            }
            received.append(buffer, count);
        }
    }

private:
    int fd = -1;
    QByteArray received;
};

// Whether a copy answers on the folder's socket (without asking it forward).
bool Serves(const QString& folder) {
    return CopyConnection(folder).Connected();
}

// While it lives, this process can open no new descriptor.
class NoDescriptorLeft {
public:
    explicit NoDescriptorLeft(int open) {
        getrlimit(RLIMIT_NOFILE, &before);
        // The lowest free number, which the next descriptor would take.
        const int lowest = dup(open);
        close(lowest);
        rlimit none = before;
        none.rlim_cur = static_cast<rlim_t>(lowest);
        setrlimit(RLIMIT_NOFILE, &none);
    }
    ~NoDescriptorLeft() { setrlimit(RLIMIT_NOFILE, &before); }
    NoDescriptorLeft(const NoDescriptorLeft&) = delete;
    NoDescriptorLeft& operator=(const NoDescriptorLeft&) = delete;

private:
    rlimit before{};
};

}  // namespace

class SingleCopyTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempFolder> root;
    std::vector<std::unique_ptr<QProcess>> copies;
    QString gameFolder;
    QString otherFolder;

    // Starts the built game in `folder`, offscreen.
    QProcess& StartCopy(const QString& folder) {
        auto copy = std::make_unique<QProcess>();
        copy->setWorkingDirectory(folder);
        copy->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        copy->start(QStringLiteral(QUINTELLE_PROGRAM), {});
        copies.push_back(std::move(copy));
        return *copies.back();
    }

private slots:
    void init() {
        root = std::make_unique<TempFolder>("quintelle-copies-");
        const QString path = QString::fromStdString(root->Path.string());
        for (const char* sub : {"tmp", "runtime", "jeu", "autre"}) {
            QVERIFY(QDir(path).mkdir(sub));
        }
        QFile::setPermissions(path + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ExeOwner);
        // The sockets of these copies live in a temporary folder of their
        // own, apart from any game the machine runs.
        qputenv("TMPDIR", (path + "/tmp").toUtf8());
        qputenv("XDG_RUNTIME_DIR", (path + "/runtime").toUtf8());
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        gameFolder = path + "/jeu";
        otherFolder = path + "/autre";
        WriteQuietSettings(gameFolder);
        WriteQuietSettings(otherFolder);
    }

    void cleanup() {
        for (auto& copy : copies) {
            copy->kill();
            copy->waitForFinished();
        }
        copies.clear();
        qunsetenv("TMPDIR");
        root.reset();
    }

    void secondStartBringsTheRunningCopyForward() {
        QProcess& first = StartCopy(gameFolder);
        QTRY_VERIFY_WITH_TIMEOUT(Serves(gameFolder), StartMs);

        QProcess& second = StartCopy(gameFolder);
        QVERIFY(second.waitForFinished(StartMs));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);

        // What the second start asks, the running copy answers once its
        // windows have come forward.
        CopyConnection connection(gameFolder);
        QVERIFY(connection.Connected());
        QVERIFY(connection.Send("raise\n"));
        QCOMPARE(connection.ReadLine(StartMs).value_or("<none>"), QByteArray("raised\n"));
        QCOMPARE(first.state(), QProcess::Running);
    }

    void aConnectionThatSendsTooMuchOrNothingHoldsNothingUp() {
        QProcess& first = StartCopy(gameFolder);
        QTRY_VERIFY_WITH_TIMEOUT(Serves(gameFolder), StartMs);
        CopyConnection silent(gameFolder);
        CopyConnection endless(gameFolder);
        QVERIFY(silent.Connected());
        QVERIFY(endless.Connected());
        // A line longer than any request is dropped unanswered.
        QVERIFY(endless.Send(QByteArray(200, 'x')));
        QCOMPARE(endless.ReadLine(StartMs).value_or("<none>"), QByteArray());

        // Meanwhile the silent one stays open, and the copy still answers.
        QProcess& second = StartCopy(gameFolder);
        QVERIFY(second.waitForFinished(StartMs));
        QCOMPARE(second.exitCode(), 0);
        CopyConnection asking(gameFolder);
        QVERIFY(asking.Send("raise\n"));
        QCOMPARE(asking.ReadLine(StartMs).value_or("<none>"), QByteArray("raised\n"));
        QCOMPARE(first.state(), QProcess::Running);
    }

    void aCopyOutOfDescriptorsGoesOnServing() {
        // In this process: serving needs no more than an event loop.
        SingleCopy copy;
        int raised = 0;
        copy.SetBringForward([&raised] { ++raised; });
        QCOMPARE(copy.ClaimFolder(otherFolder), SingleCopy::Claim::Serving);
        CopyConnection waiting(otherFolder);
        QVERIFY(waiting.Connected());
        QVERIFY(waiting.Send("raise\n"));
        {
            // The connection waits in the queue: taking it in fails.
            NoDescriptorLeft none(waiting.Descriptor());
            QCoreApplication::processEvents();
            QCOMPARE(raised, 0);
        }
        QTRY_COMPARE_WITH_TIMEOUT(waiting.ReadLine(0).value_or("<none>"), QByteArray("raised\n"),
                                  StartMs);
        QCOMPARE(raised, 1);
    }

    void aCopyOfAnotherFolderRuns() {
        StartCopy(gameFolder);
        QTRY_VERIFY_WITH_TIMEOUT(Serves(gameFolder), StartMs);

        QProcess& other = StartCopy(otherFolder);
        QTRY_VERIFY_WITH_TIMEOUT(Serves(otherFolder), StartMs);
        QCOMPARE(other.state(), QProcess::Running);
        QVERIFY(SingleCopy::ServerName(gameFolder) != SingleCopy::ServerName(otherFolder));
    }

    void theSameFolderByAnotherPathIsTheSameGame() {
        StartCopy(gameFolder);
        QTRY_VERIFY_WITH_TIMEOUT(Serves(gameFolder), StartMs);
        const QString link = QString::fromStdString(root->Path.string()) + "/lien";
        QVERIFY(QFile::link(gameFolder, link));

        QProcess& second = StartCopy(link);
        QVERIFY(second.waitForFinished(StartMs));
        QCOMPARE(second.exitCode(), 0);
    }

    void aSocketFolderOthersCanEnterIsNotUsed() {
        // Another user could answer there in the running copy's place: the
        // copies then run unguarded rather than trust it.
        const QString sockets = QFileInfo(SingleCopy::ServerName(gameFolder)).path();
        QVERIFY(QDir().mkdir(sockets));
        QVERIFY(QFile::setPermissions(
            sockets, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                         QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther));
        QProcess& first = StartCopy(gameFolder);
        QProcess& second = StartCopy(gameFolder);
        // Both are up well within this: a start takes some 50 ms.
        QVERIFY(!second.waitForFinished(1500));
        QVERIFY(!first.waitForFinished(100));
        QCOMPARE(first.state(), QProcess::Running);
        QVERIFY(!QFileInfo::exists(SingleCopy::ServerName(gameFolder)));
    }

    void aKilledCopysSocketIsTakenOver() {
        QProcess& crashed = StartCopy(gameFolder);
        QTRY_VERIFY_WITH_TIMEOUT(Serves(gameFolder), StartMs);
        crashed.kill();
        QVERIFY(crashed.waitForFinished(StartMs));
        // The socket's file stays behind, with nobody answering there.
        QVERIFY(QFileInfo::exists(SingleCopy::ServerName(gameFolder)));
        QVERIFY(!Serves(gameFolder));

        QProcess& next = StartCopy(gameFolder);
        QTRY_VERIFY_WITH_TIMEOUT(Serves(gameFolder), StartMs);
        QCOMPARE(next.state(), QProcess::Running);

        QProcess& third = StartCopy(gameFolder);
        QVERIFY(third.waitForFinished(StartMs));
        QCOMPARE(third.exitCode(), 0);
        QCOMPARE(next.state(), QProcess::Running);
    }
};

QTEST_GUILESS_MAIN(SingleCopyTest)
#include "SingleCopyTest.moc"
