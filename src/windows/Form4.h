#pragma once

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

#include "program/ColourChoice.h"
#include "windows/ShownWindow.h"

class ClickLabel;
class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class ScreenReaderNotice;
class WindowsSync;

// The colour options window: sixteen swatches, a mixer, and a preview of the
// game window's three colours. It draws ColourChoiceState and forwards to its
// rules, except "&OK" and "&Sauver", which reach beyond the colours.
class Form4 : public QWidget {
    Q_OBJECT
public:
    Form4(const ColourChoiceState& state, ColourChoice& rules, std::function<void()> ok,
          std::function<void()> save, WindowsSync& sync);

    void Sync();

    // For tests: the controls by their names.
    ClickLabel* Label1(int swatch) const { return label1[swatch]; }
    ClickLabel* Label3() const { return label3; }
    QRadioButton* Option(int number) const { return option[number - 1]; }
    QGroupBox* Frame1() const { return frame1; }
    QWidget* Label2() const;
    QLineEdit* Text(int number) const { return text[number - 1]; }
    QScrollBar* HScroll(int number) const { return scroll[number - 1]; }
    QPushButton* Command(int number) const { return command[number - 1]; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildSwatches();
    void BuildTargets();
    void BuildMixer();
    void BuildButtons();
    void MoveInSwatches(int from, Qt::Key key);
    void Forward(const std::function<void()>& action);
    void TellPreview(bool opened);

    const ColourChoiceState& state;
    ColourChoice& rules;
    std::function<void()> ok;
    std::function<void()> save;
    WindowsSync& sync;
    std::array<ClickLabel*, SwatchCount> label1{};
    ClickLabel* label3 = nullptr;
    std::array<QRadioButton*, 3> option{};
    QButtonGroup* targets = nullptr;
    QGroupBox* frame1 = nullptr;
    ClickLabel* label2 = nullptr;
    std::array<QLineEdit*, 3> text{};
    std::array<QScrollBar*, 3> scroll{};
    std::array<QPushButton*, 4> command{};
    ScreenReaderNotice* notice = nullptr;
    QString previewTold;
    ShownWindow shown;
    std::uint32_t shownRaise = 0;
};
