#include "windows/HelpWindow.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "help/HelpPage.h"
#include "windows/WindowLook.h"

namespace {

// The largest picture a help page shows, in pixels a side.
constexpr int MaxPictureSide = 2048;

// The file a help page names, when it is a file of the game folder: a relative
// name without a scheme, which stays inside the folder once links are followed.
std::optional<QString> FolderFile(const QUrl& url) {
    if (url.path().isEmpty() || !url.scheme().isEmpty() || !url.host().isEmpty() ||
        QDir::isAbsolutePath(url.path())) {
        return std::nullopt;
    }
    const QString folder = QDir::current().canonicalPath();
    const QString file = QFileInfo(QDir::current().filePath(url.path())).canonicalFilePath();
    if (folder.isEmpty() || file.isEmpty() || !file.startsWith(folder + QLatin1Char('/'))) {
        return std::nullopt;
    }
    return file;
}

// The bytes of a regular file of at most MaxHelpFileBytes. The file is opened
// without waiting, so that a named pipe or a device is refused, not waited on.
std::optional<QByteArray> ReadSmallFile(const QString& fileName) {
    const int descriptor = open(QFile::encodeName(fileName).constData(),
                                O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        return std::nullopt;
    }
    std::optional<QByteArray> bytes;
    struct stat status {};
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
        status.st_size <= HelpWindow::MaxHelpFileBytes) {
        QByteArray read(static_cast<qsizetype>(status.st_size), '\0');
        qsizetype held = 0;
        while (held < read.size()) {
            const ssize_t got =
                ::read(descriptor, read.data() + held, std::size_t(read.size() - held));
            if (got <= 0) {
                break;
            }
            held += got;
        }
        read.truncate(held);
        bytes = std::move(read);
    }
    close(descriptor);
    return bytes;
}

// A picture of the folder that is small enough to show, or none.
std::optional<QImage> ReadPicture(const QUrl& name) {
    const std::optional<QString> file = FolderFile(name);
    std::optional<QByteArray> bytes;
    if (!file || !(bytes = ReadSmallFile(*file))) {
        return std::nullopt;
    }
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > MaxPictureSide || size.height() > MaxPictureSide) {
        return std::nullopt;
    }
    QImage picture = reader.read();
    if (picture.isNull()) {
        return std::nullopt;
    }
    return picture;
}

// What shows instead of a picture that is not shown: an empty picture would
// make the text engine read the file by its name itself.
QImage NoPicture() {
    QImage nothing(1, 1, QImage::Format_ARGB32);
    nothing.fill(Qt::transparent);
    return nothing;
}

}  // namespace

HelpWindow::HelpWindow() {
    setWindowTitle(QStringLiteral("Aide de Quintelle"));
    setAccessibleName(QStringLiteral("Aide"));
    // Links are followed here, where their targets are checked.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpWindow::FollowLink);
    resize(640, 520);
}

bool HelpWindow::ShowContents(const std::string& fileName, QWidget* owner) {
    if (!ShowPage(QUrl(QString::fromStdString(fileName)))) {
        return false;
    }
    if (!isVisible()) {
        if (owner) {
            move(owner->geometry().center() - rect().center());
        }
        show();
    }
    BringForward(*this);
    setFocus(Qt::ActiveWindowFocusReason);  // a screen reader starts reading the page
    return true;
}

bool HelpWindow::ShowPage(const QUrl& fileName) {
    const std::optional<QString> file = FolderFile(fileName);
    std::optional<QByteArray> bytes;
    if (!file || !(bytes = ReadSmallFile(*file)) || bytes->isEmpty()) {
        return false;
    }
    const std::string page =
        CleanHelpPage(std::string_view(bytes->constData(), std::size_t(bytes->size())));
    setHtml(QString::fromUtf8(page.data(), static_cast<qsizetype>(page.size())));
    return true;
}

void HelpWindow::FollowLink(const QUrl& link) {
    // A link to a place of this page, or to another page of the folder.
    if (link.scheme().isEmpty() && link.path().isEmpty()) {
        scrollToAnchor(link.fragment());
        return;
    }
    if (link.scheme().isEmpty() && ShowPage(link) && link.hasFragment()) {
        scrollToAnchor(link.fragment());
    }
}

QVariant HelpWindow::loadResource(int type, const QUrl& name) {
    // An empty answer, not a null one: on a null one the document would read
    // the file itself, wherever it is.
    if (type != QTextDocument::ImageResource) {
        return QVariant(QByteArray());
    }
    return QVariant(ReadPicture(name).value_or(NoPicture()));
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}
