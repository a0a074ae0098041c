#pragma once

#include <QTextBrowser>

#include <string>

// The help engine of this platform: a window of the program's own that shows
// the HTML help file, brought forward when asked for again.
class HelpWindow : public QTextBrowser {
    Q_OBJECT
public:
    HelpWindow();

    // Shows the help file of the working folder; false when it cannot be read.
    bool ShowContents(const std::string& fileName, QWidget* owner);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
