// Two real processes of the built game, offscreen: a second start for the
// same game folder brings the running copy forward and ends; a start for
// another folder runs; a copy killed without closing its socket does not
// keep the next start from running.

#include <QDir>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>

#include <memory>
#include <vector>

#include "platform/SingleCopy.h"
#include "support/TempFolder.h"

namespace {

constexpr int StartMs = 20000;

// A settings file with sounds off, so that the game starts without a word.
void WriteQuietSettings(const QString& folder) {
    std::string text = "0\r\n0\r\n0\r\n-1\r\n";
    for (int line = 5; line <= 16; ++line) {
        text += "\r\n";
    }
    QFile file(folder + "/quintelle.ini");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
}

// Whether a copy answers on the folder's socket (without asking it forward).
bool Serves(const QString& folder) {
    QLocalSocket socket;
    socket.connectToServer(SingleCopy::ServerName(folder));
    return socket.waitForConnected(500);
}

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
        QLocalSocket socket;
        socket.connectToServer(SingleCopy::ServerName(gameFolder));
        QVERIFY(socket.waitForConnected(StartMs));
        socket.write("raise\n");
        QTRY_VERIFY_WITH_TIMEOUT(socket.canReadLine(), StartMs);
        QCOMPARE(socket.readLine(), QByteArray("raised\n"));
        QCOMPARE(first.state(), QProcess::Running);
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
