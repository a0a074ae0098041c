// Real processes of the built game, offscreen (and on a private X server
// where a window must be seen): one copy per game folder, whatever path,
// TMPDIR or runtime folder each start has; a second start brings the running
// copy forward, or says that it does not answer; another user can neither
// answer for a copy nor switch the guard off; killed copies leave nothing
// behind; a connection that sends too much or nothing, or a copy out of
// descriptors, holds nothing up.

#include <QDir>
#include <QProcess>
#include <QTest>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include "platform/SingleCopy.h"
#include "support/SettingsFileText.h"
#include "support/TempFolder.h"

namespace {

constexpr int StartMs = 20000;
constexpr uid_t Nobody = 65534;

// A settings file with sounds off, so that the game starts without a word.
void WriteQuietSettings(const QByteArray& folder) {
    const std::string text = QuietSettingsText();
    QFile file(QString::fromLocal8Bit(folder) + "/quintelle.ini");
    if (!file.open(QIODevice::WriteOnly)) {
        // A folder whose name is not UTF-8: through the bytes.
        const std::string path = folder.toStdString() + "/quintelle.ini";
        TempFolder::Write(path, text);
        return;
    }
    file.write(text.data(), static_cast<qint64>(text.size()));
}

// A connection to the socket of `folder`'s copies, as a later start makes it.
class CopyConnection {
public:
    explicit CopyConnection(const QByteArray& folder) {
        const std::optional<std::string> name = SingleCopy::SocketName(folder.toStdString());
        if (!name) {
            return;
        }
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, name->data(), name->size());
        fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name->size());
        if (fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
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

// Whether a copy of `folder` answers a start that asks it forward.
bool Answers(const QByteArray& folder) {
    CopyConnection connection(folder);
    return connection.Connected() && connection.Send("raise\n") &&
           connection.ReadLine(StartMs).value_or("") == "raised\n";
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

// Runs `body` in a child process as another user; its exit status, or -1.
int AsAnotherUser(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        _exit(setgid(Nobody) == 0 && setuid(Nobody) == 0 ? body() : 77);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The entries of a folder, by name.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

class SingleCopyTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempFolder> root;
    std::vector<std::unique_ptr<QProcess>> copies;
    std::unique_ptr<QProcess> display;
    std::vector<pid_t> squatters;
    QString path;
    QByteArray gameFolder;
    QByteArray otherFolder;

    // Starts the built game in `folder` (a path QProcess can take), offscreen
    // unless the environment says otherwise.
    QProcess& StartCopy(const QByteArray& folder, const QProcessEnvironment& environment =
                                                      QProcessEnvironment::systemEnvironment()) {
        auto copy = std::make_unique<QProcess>();
        copy->setWorkingDirectory(QString::fromLocal8Bit(folder));
        copy->setProcessEnvironment(environment);
        copy->start(QStringLiteral(QUINTELLE_PROGRAM), {});
        copies.push_back(std::move(copy));
        return *copies.back();
    }

    // A private X server for the tests that look at windows; its display's
    // environment, or none when there is no X server to start.
    std::optional<QProcessEnvironment> XEnvironment() {
        display = std::make_unique<QProcess>();
        display->start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-nolisten", "tcp"});
        if (!display->waitForStarted(StartMs) || !display->waitForReadyRead(StartMs)) {
            return std::nullopt;
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", ":" + QString::fromLatin1(display->readLine().trimmed()));
        environment.insert("QT_QPA_PLATFORM", "xcb");
        return environment;
    }

    // Runs xdotool on the private display; its output, or none on failure.
    static std::optional<QByteArray> XDoTool(const QProcessEnvironment& environment,
                                             const QStringList& arguments) {
        QProcess tool;
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral("xdotool"), arguments);
        if (!tool.waitForFinished(StartMs) || tool.exitCode() != 0) {
            return std::nullopt;
        }
        return tool.readAllStandardOutput().trimmed();
    }

private slots:
    void init() {
        root = std::make_unique<TempFolder>("quintelle-copies-");
        path = QString::fromStdString(root->Path.string());
        for (const char* sub : {"tmp", "tmp2", "runtime", "runtime2", "jeu", "autre"}) {
            QVERIFY(QDir(path).mkdir(sub));
        }
        for (const char* runtime : {"/runtime", "/runtime2"}) {
            QFile::setPermissions(path + runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner);
        }
        qputenv("TMPDIR", (path + "/tmp").toUtf8());
        qputenv("XDG_RUNTIME_DIR", (path + "/runtime").toUtf8());
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        gameFolder = (path + "/jeu").toLocal8Bit();
        otherFolder = (path + "/autre").toLocal8Bit();
        WriteQuietSettings(gameFolder);
        WriteQuietSettings(otherFolder);
    }

    void cleanup() {
        for (auto& copy : copies) {
            kill(static_cast<pid_t>(copy->processId()), SIGCONT);
            copy->kill();
            copy->waitForFinished();
        }
        copies.clear();
        for (pid_t squatter : squatters) {
            kill(squatter, SIGKILL);
            waitpid(squatter, nullptr, 0);
        }
        squatters.clear();
        if (display) {
            display->kill();
            display->waitForFinished();
            display.reset();
        }
        qunsetenv("TMPDIR");
        root.reset();
    }

    void secondStartBringsTheRunningCopyForward_data() {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("byLink");
        QTest::newRow("same surroundings") << ""
                                           << "" << false;
        QTest::newRow("another TMPDIR") << "TMPDIR"
                                        << "/tmp2" << false;
        QTest::newRow("TMPDIR missing") << "TMPDIR"
                                        << "/manque" << false;
        QTest::newRow("TMPDIR too long for a socket") << "TMPDIR"
                                                      << "/" + QString(120, 't') << false;
        QTest::newRow("another XDG_RUNTIME_DIR") << "XDG_RUNTIME_DIR"
                                                 << "/runtime2" << false;
        QTest::newRow("the folder by a link") << ""
                                              << "" << true;
    }
    void secondStartBringsTheRunningCopyForward() {
        QFETCH(QString, variable);
        QFETCH(QString, value);
        QFETCH(bool, byLink);
        QProcess& first = StartCopy(gameFolder);
        QTRY_VERIFY_WITH_TIMEOUT(Answers(gameFolder), StartMs);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!variable.isEmpty()) {
            environment.insert(variable, path + value);
        }
        QByteArray folder = gameFolder;
        if (byLink) {
            folder = (path + "/lien").toLocal8Bit();
            QVERIFY(QFile::link(QString::fromLocal8Bit(gameFolder), path + "/lien"));
        }
        QProcess& second = StartCopy(folder, environment);
        QVERIFY(second.waitForFinished(StartMs));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);
        // Nothing was made outside the game folder and the runtime folder.
        QCOMPARE(Entries(path + "/tmp"), QStringList());
        QCOMPARE(Entries(path + "/tmp2"), QStringList());
        QVERIFY(!QFileInfo::exists(path + "/manque"));
    }

    void aConnectionThatSendsTooMuchOrNothingHoldsNothingUp() {
        QProcess& first = StartCopy(gameFolder);
        QTRY_VERIFY_WITH_TIMEOUT(Answers(gameFolder), StartMs);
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
        QVERIFY(Answers(gameFolder));
        QCOMPARE(first.state(), QProcess::Running);
    }

    void aCopyOutOfDescriptorsGoesOnServing() {
        // In this process: serving needs no more than an event loop.
        SingleCopy copy;
        int raised = 0;
        copy.SetBringForward([&raised] { ++raised; });
        QCOMPARE(copy.ClaimFolder(otherFolder.toStdString()), SingleCopy::Claim::Serving);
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

    void copiesOfOtherFoldersRun_data() {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::newRow("two folders") << QByteArray("jeu") << QByteArray("autre");
        // Names that are not UTF-8 and differ in one byte are two folders.
        QTest::newRow("names not UTF-8") << QByteArray("jeu\xE9") << QByteArray("jeu\xE8");
    }
    void copiesOfOtherFoldersRun() {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        const QByteArray base = path.toLocal8Bit() + "/";
        std::vector<QByteArray> links;
        for (const QByteArray& name : {first, second}) {
            mkdir((base + name).constData(), 0700);
            WriteQuietSettings(base + name);
            // QProcess takes its working folder as text: a link with an
            // ASCII name leads the copy into the folder.
            links.push_back(base + "lien-" + QByteArray::number(links.size()));
            QCOMPARE(symlink((base + name).constData(), links.back().constData()), 0);
        }
        QProcess& one = StartCopy(links[0]);
        QTRY_VERIFY_WITH_TIMEOUT(Answers(links[0]), StartMs);
        QProcess& other = StartCopy(links[1]);
        QTRY_VERIFY_WITH_TIMEOUT(Answers(links[1]), StartMs);
        QCOMPARE(one.state(), QProcess::Running);
        QCOMPARE(other.state(), QProcess::Running);
    }

    void anotherUserCanNeitherSwitchTheGuardOffNorAnswer() {
        if (geteuid() != 0) {
            QSKIP("another user is played by root dropping to nobody");
        }
        // The old places of a guard, taken by another user first: a socket
        // folder in the temporary folder, world-writable and sticky.
        const QString shared = path + "/tmp";
        chmod(shared.toLocal8Bit().constData(), 01777);
        QVERIFY(QDir(shared).mkdir(QStringLiteral("quintelle-%1").arg(geteuid())));
        QCOMPARE(chown((shared + QStringLiteral("/quintelle-%1").arg(geteuid())).toLocal8Bit(),
                       Nobody, Nobody),
                 0);
        // The player's game folder may be read by everyone, as a home is.
        chmod(gameFolder.constData(), 0755);

        QProcess& first = StartCopy(gameFolder);
        QTRY_VERIFY_WITH_TIMEOUT(Answers(gameFolder), StartMs);
        const std::string lockFile = gameFolder.toStdString() + "/" + SingleCopy::LockFileName;
        const std::string name = SingleCopy::SocketName(gameFolder.toStdString()).value();
        const int stranger = AsAnotherUser([&] {
            // The lock file cannot be opened to be locked or read.
            if (open(lockFile.c_str(), O_RDONLY) >= 0) {
                return 1;
            }
            // Asking the copy forward gets no answer: the copy closes.
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path, name.data(), name.size());
            const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            const auto length =
                static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size());
            if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
                return 0;
            }
            send(fd, "raise\n", 6, MSG_NOSIGNAL);
            char reply[16];
            return recv(fd, reply, sizeof reply, 0) > 0 ? 2 : 0;
        });
        QCOMPARE(stranger, 0);

        QProcess& second = StartCopy(gameFolder);
        QVERIFY(second.waitForFinished(StartMs));
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);
    }

    void aStrangerOnTheSocketNameIsNotTakenForTheCopy() {
        if (geteuid() != 0) {
            QSKIP("another user is played by root dropping to nobody");
        }
        // Another user listens on the name before the player's copy starts.
        const std::string name = SingleCopy::SocketName(gameFolder.toStdString()).value();
        int ready[2];
        QCOMPARE(pipe(ready), 0);
        const pid_t squatter = fork();
        if (squatter == 0) {
            if (setgid(Nobody) != 0 || setuid(Nobody) != 0) {
                _exit(77);
            }
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path, name.data(), name.size());
            const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            const auto length =
                static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size());
            bind(fd, reinterpret_cast<const sockaddr*>(&address), length);
            listen(fd, 8);
            (void)!write(ready[1], "x", 1);
            for (;;) {
                // Answers every start as a copy would.
                const int asked = accept(fd, nullptr, nullptr);
                char request[16];
                (void)!recv(asked, request, sizeof request, 0);
                (void)!send(asked, "raised\n", 7, MSG_NOSIGNAL);
                close(asked);
            }
        }
        squatters.push_back(squatter);
        char byte = 0;
        QCOMPARE(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        close(ready[1]);

        // The player's copy holds its folder all the same, and the next start
        // does not take the stranger's word for it.
        QProcess& first = StartCopy(gameFolder);
        QTRY_VERIFY_WITH_TIMEOUT(
            QFileInfo::exists(QString::fromLocal8Bit(gameFolder) + "/" + SingleCopy::LockFileName),
            StartMs);
        QTest::qWait(500);
        QProcess& second = StartCopy(gameFolder);
        QByteArray said;
        QTRY_VERIFY2_WITH_TIMEOUT((said += second.readAllStandardError()).contains("ne répond pas"),
                                  said, StartMs);
        QCOMPARE(first.state(), QProcess::Running);
    }

    void killedCopiesLeaveNothingThatGrows() {
        const QStringList before = Entries(QString::fromLocal8Bit(gameFolder));
        for (int round = 0; round < 5; ++round) {
            QProcess& crashed = StartCopy(gameFolder);
            QTRY_VERIFY_WITH_TIMEOUT(Answers(gameFolder), StartMs);
            crashed.kill();
            QVERIFY(crashed.waitForFinished(StartMs));
        }
        QCOMPARE(Entries(path + "/tmp"), QStringList());
        QCOMPARE(Entries(path + "/runtime"), QStringList());
        QStringList after = QStringList(before) << SingleCopy::LockFileName;
        after.sort();
        QCOMPARE(Entries(QString::fromLocal8Bit(gameFolder)), after);

        QProcess& next = StartCopy(gameFolder);
        QTRY_VERIFY_WITH_TIMEOUT(Answers(gameFolder), StartMs);
        QProcess& third = StartCopy(gameFolder);
        QVERIFY(third.waitForFinished(StartMs));
        QCOMPARE(third.exitCode(), 0);
        QCOMPARE(next.state(), QProcess::Running);
    }

    void aCopyThatDoesNotAnswerIsReported() {
        const std::optional<QProcessEnvironment> screen = XEnvironment();
        if (!screen) {
            QSKIP("no X server to show the message on");
        }
        QProcess& first = StartCopy(gameFolder, *screen);
        QTRY_VERIFY_WITH_TIMEOUT(Answers(gameFolder), StartMs);
        QCOMPARE(kill(static_cast<pid_t>(first.processId()), SIGSTOP), 0);

        QProcess& second = StartCopy(gameFolder, *screen);
        QByteArray said;
        QTRY_VERIFY2_WITH_TIMEOUT((said += second.readAllStandardError())
                                      .contains("Quintelle est déjà ouvert pour ce dossier, mais "
                                                "ne répond pas.\n"),
                                  said, StartMs);
        const std::optional<QByteArray> box =
            XDoTool(*screen, {"search", "--sync", "--onlyvisible", "--name", "^Erreur !$"});
        QVERIFY(box.has_value());
        QVERIFY(XDoTool(*screen,
                        {"windowfocus", "--sync", QString::fromLatin1(*box), "key", "Return"}));
        QVERIFY(second.waitForFinished(StartMs));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QVERIFY(second.exitCode() != 0);
        QCOMPARE(kill(static_cast<pid_t>(first.processId()), SIGCONT), 0);
        QTRY_VERIFY_WITH_TIMEOUT(Answers(gameFolder), StartMs);
    }

    void aScaleFactorOfZeroOrLessIsIgnored_data() {
        QTest::addColumn<QString>("factor");
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-2";
    }
    void aScaleFactorOfZeroOrLessIsIgnored() {
        QFETCH(QString, factor);
        std::optional<QProcessEnvironment> screen = XEnvironment();
        if (!screen) {
            QSKIP("no X server to show the window on");
        }
        screen->insert("QT_SCALE_FACTOR", factor);
        StartCopy(gameFolder, *screen);
        const std::optional<QByteArray> window =
            XDoTool(*screen, {"search", "--sync", "--onlyvisible", "--name", "^Quintelle$"});
        QVERIFY(window.has_value());
        const std::optional<QByteArray> geometry =
            XDoTool(*screen, {"getwindowgeometry", "--shell", QString::fromLatin1(*window)});
        QVERIFY(geometry.has_value());
        const QList<QByteArray> lines = geometry->split('\n');
        int width = 0;
        int height = 0;
        for (const QByteArray& line : lines) {
            if (line.startsWith("WIDTH=")) {
                width = line.mid(6).toInt();
            } else if (line.startsWith("HEIGHT=")) {
                height = line.mid(7).toInt();
            }
        }
        QVERIFY2(width > 100 && height > 100, *geometry);
    }
};

QTEST_GUILESS_MAIN(SingleCopyTest)
#include "SingleCopyTest.moc"
