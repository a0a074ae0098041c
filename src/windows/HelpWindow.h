#pragma once

#include <QPointer>
#include <QTextBrowser>

#include <string>

class ScreenReaderNotice;

// The help engine of this platform: a window of the program's own that shows
// the HTML help file, brought forward when asked for again. It reads only
// regular files of the game folder, as ReadHelpFile does (help/), and
// never the network: a picture or a link that leads anywhere else shows
// nothing and does nothing.
class HelpWindow : public QTextBrowser {
    Q_OBJECT
public:
    HelpWindow();

    // Shows the help file of the working folder; false when it cannot be read.
    bool ShowContents(const std::string& fileName, QWidget* owner);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    QVariant loadResource(int type, const QUrl& name) override;

private:
    static constexpr QSize LargestSize{640, 520};

    void FitOnScreen(const QWidget* owner);

    QPointer<QWidget> opener;
    ScreenReaderNotice* notice = nullptr;
    bool ShowPage(const QUrl& fileName);
    void FollowLink(const QUrl& link);
    void TellLink();
};
