#include "windows/HelpWindow.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>

#include <optional>
#include <string>

#include "base/Cp1252.h"
#include "help/HelpFile.h"
#include "help/HelpPage.h"
#include "platform/TextShaping.h"
#include "program/Centring.h"
#include "windows/ScreenReaderNotice.h"
#include "windows/WindowLook.h"

namespace {

// The largest picture a help page shows, in pixels a side.
constexpr int MaxPictureSide = 2048;

// The bytes of the game folder's file that a help page names: a name without
// a scheme or a host.
std::optional<std::string> FolderFileBytes(const QUrl& url) {
    if (!url.scheme().isEmpty() || !url.host().isEmpty()) {
        return std::nullopt;
    }
    return ReadHelpFile(QFile::encodeName(url.path()).toStdString());
}

// A picture of the folder that is small enough to show, or none.
std::optional<QImage> ReadPicture(const QUrl& name) {
    const std::optional<std::string> file = FolderFileBytes(name);
    if (!file) {
        return std::nullopt;
    }
    QByteArray bytes(file->data(), static_cast<qsizetype>(file->size()));
    QBuffer buffer(&bytes);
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
    notice = new ScreenReaderNotice(this);
    ShapeAnyScript(*this);
    resize(LargestSize);
}

// Tab and Shift+Tab select the next or previous link of the page, of which
// the text engine tells screen readers nothing: the link's text is told as
// a notification.
bool HelpWindow::focusNextPrevChild(bool next) {
    const bool moved = QTextBrowser::focusNextPrevChild(next);
    TellLink();
    return moved;
}

void HelpWindow::TellLink() {
    const QTextCursor selection = textCursor();
    QString link;
    if (selection.hasSelection()) {
        QTextCursor inside(document());
        inside.setPosition(selection.selectionStart() + 1);
        if (inside.charFormat().isAnchor()) {
            link = QStringLiteral("Lien : ") + selection.selectedText();
        }
    }
    if (link != notice->accessibleName()) {
        notice->Tell(link);
    }
}

// The window as large as it was designed where the screen has room for it,
// capped to the screen's free area otherwise (its text scrolls), and shown
// over the window that asked for it without leaving the screen.
void HelpWindow::FitOnScreen(const QWidget* owner) {
    const QScreen* screen = owner != nullptr ? owner->screen() : this->screen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->availableGeometry();
    const QMargins frame = ExpectedFrame(owner != nullptr ? *owner : *this);
    const QSize size = LargestSize.boundedTo(area.size().shrunkBy(frame));
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        resize(size);  // the compositor places it
        return;
    }
    const QRect over = owner != nullptr ? owner->frameGeometry() : area;
    const QSize framed = size.grownBy(frame);
    const ScreenPoint at = CentredOver({over.x(), over.y(), over.width(), over.height()},
                                       {area.x(), area.y(), area.width(), area.height()},
                                       framed.width(), framed.height());
    setGeometry(QRect(QPoint(at.Left + frame.left(), at.Top + frame.top()), size));
}

bool HelpWindow::ShowContents(const std::string& fileName, QWidget* owner) {
    if (!ShowPage(QUrl(QString::fromStdString(fileName)))) {
        return false;
    }
    if (!isVisible()) {
        FitOnScreen(owner);
        opener = owner;
        show();
    }
    BringForward(*this);
    setFocus(Qt::ActiveWindowFocusReason);  // a screen reader starts reading the page
    return true;
}

bool HelpWindow::ShowPage(const QUrl& fileName) {
    const std::optional<std::string> bytes = FolderFileBytes(fileName);
    if (!bytes || bytes->empty()) {
        return false;
    }
    const std::string page = CleanHelpPage(Cp1252::TextFileToUtf8(*bytes));
    setHtml(QString::fromUtf8(page.data(), static_cast<qsizetype>(page.size())));
    TellLink();  // no link is selected on a new page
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
        // The keyboard goes back to the window that asked for help.
        const bool hadKeyboard = isActiveWindow();
        hide();
        if (hadKeyboard && opener != nullptr && opener->isVisible()) {
            BringForward(*opener);
        }
        return;
    }
    QTextBrowser::keyPressEvent(event);
}
