#include "windows/HelpWindow.h"

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>

#include "windows/WindowLook.h"

HelpWindow::HelpWindow() {
    setWindowTitle(QStringLiteral("Aide de Quintelle"));
    setAccessibleName(QStringLiteral("Aide"));
    setOpenLinks(true);
    setOpenExternalLinks(false);
    resize(640, 520);
}

bool HelpWindow::ShowContents(const std::string& fileName, QWidget* owner) {
    QFile file(QString::fromStdString(fileName));
    // Only a regular file: a named pipe or a device would block.
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray bytes = file.read(4 * 1024 * 1024);
    if (bytes.isEmpty()) {
        return false;
    }
    setHtml(QString::fromUtf8(bytes));
    if (!isVisible()) {
        if (owner) {
            move(owner->geometry().center() - rect().center());
        }
        show();
    }
    BringForward(*this);
    return true;
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}
