#include "platform/SingleCopy.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a later start sends, and what the running copy answers once its
// windows have come forward.
constexpr char Request[] = "raise\n";
constexpr char Reply[] = "raised\n";

constexpr int ConnectMs = 1000;
constexpr int ReplyMs = 2000;
constexpr int LockMs = 5000;
constexpr qint64 LongestRequest = 64;

// Asks a copy serving `name` to come forward. False when nobody serves it.
bool AskRunningCopy(const QString& name) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(ConnectMs)) {
        return false;
    }
    socket.write(Request);
    socket.flush();
    // A copy that accepted the connection is alive: even without a reply in
    // time, a second copy must not start.
    while (socket.bytesAvailable() < static_cast<qint64>(sizeof Reply - 1) &&
           socket.waitForReadyRead(ReplyMs)) {
    }
    return true;
}

// The folder of the player's sockets, made for the player alone, so that no
// other user can answer in a copy's place or hold its lock. Empty when it
// cannot be made so, or was made by someone else.
QString PrivateFolder() {
    const QString folder = QDir::tempPath() + QStringLiteral("/quintelle-%1").arg(getuid());
    const QByteArray path = QFile::encodeName(folder);
    mkdir(path.constData(), 0700);
    struct stat status {};
    if (lstat(path.constData(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != getuid() || (status.st_mode & 0077) != 0) {
        return {};
    }
    return folder;
}

}  // namespace

QString SingleCopy::ServerName(const QString& folder) {
    QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty()) {
        canonical = QDir::cleanPath(QDir(folder).absolutePath());
    }
    const QByteArray hash =
        QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return QDir::tempPath() + QStringLiteral("/quintelle-%1/").arg(getuid()) +
           QString::fromLatin1(hash);
}

SingleCopy::Claim SingleCopy::ClaimFolder(const QString& folder) {
    if (PrivateFolder().isEmpty()) {
        return Claim::Unguarded;
    }
    const QString name = ServerName(folder);
    // Without the lock (it cannot be made, or is held past the wait) the
    // claim is still made, only not shielded from a start at the same
    // instant. The lock of a copy that died holding it is taken over.
    QLockFile lock(name + QStringLiteral(".lock"));
    lock.tryLock(LockMs);
    if (AskRunningCopy(name)) {
        return Claim::RunningCopy;
    }
    // Nobody answers: what is left there is a dead copy's socket.
    QLocalServer::removeServer(name);
    if (!server.listen(name)) {
        return Claim::Unguarded;
    }
    QObject::connect(&server, &QLocalServer::newConnection, &server, [this] { Answer(); });
    return Claim::Serving;
}

void SingleCopy::Answer() {
    while (QLocalSocket* socket = server.nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > LongestRequest) {
                    socket->disconnectFromServer();
                }
                return;
            }
            if (socket->readLine() == Request) {
                if (bringForward) {
                    bringForward();
                }
                socket->write(Reply);
                socket->flush();
            }
            socket->disconnectFromServer();
        });
    }
}
