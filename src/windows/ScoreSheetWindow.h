#pragma once

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

#include "game/GameMode.h"
#include "windows/ShownWindow.h"

struct ScoreSheet;
struct Visibility;
class QLabel;
class QPushButton;
class WindowsSync;

// The end-of-game score sheets: Form2 after a fast game, Form5 after a
// faultless game. They show what the sheet's load step computed.
class ScoreSheetWindow : public QWidget {
    Q_OBJECT
public:
    ScoreSheetWindow(GameMode mode, const ScoreSheet& sheet, const Visibility& window,
                     std::function<void()> leave, WindowsSync& sync);

    void Sync();

    // For tests: the value labels by their names.
    QLabel* Label(int number) const;
    QLabel* Label14(int index) const { return label14[index]; }
    QLabel* Label15(int index) const { return label15[index]; }
    QPushButton* Command1() const { return command1; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* AddLabel(const QString& name, const QString& caption, QRect geometry,
                     Qt::Alignment alignment = Qt::AlignLeft);
    QLabel* AddValue(int number, QRect geometry, Qt::Alignment alignment);
    void BuildFast();
    void BuildFaultless();
    void NameValues();
    void Leave();

    GameMode mode;
    const ScoreSheet& sheet;
    const Visibility& window;
    std::function<void()> leave;
    WindowsSync& sync;
    std::array<QLabel*, 13> values{};  // by label number
    std::array<QLabel*, 3> label14{};
    std::array<QLabel*, 3> label15{};
    QPushButton* command1 = nullptr;
    ShownWindow shown;
};
