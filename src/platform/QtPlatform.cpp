#include "platform/QtPlatform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTime>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <cstdint>
#include <random>

#include <time.h>

#include "platform/BoxTitleBar.h"
#include "platform/QtFrench.h"
#include "platform/TextShaping.h"

namespace {

constexpr double SecondsPerDay = 86400.0;

// Seconds on the steady clock, which no setting of the time moves.
double SteadySeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// A modal box shows the ordinary pointer even inside a long operation.
class ArrowPointer {
public:
    ArrowPointer() : busy(QApplication::overrideCursor() != nullptr) {
        if (busy) {
            QApplication::setOverrideCursor(Qt::ArrowCursor);
        }
    }
    ~ArrowPointer() {
        if (busy) {
            QApplication::restoreOverrideCursor();
        }
    }
    ArrowPointer(const ArrowPointer&) = delete;
    ArrowPointer& operator=(const ArrowPointer&) = delete;

private:
    bool busy;
};

// The window under a closed box gets the keyboard back, also where no window
// manager does it.
void GiveBackKeyboard(QWidget* window) {
    if (window && window->isVisible()) {
        window->activateWindow();
    }
}

// The boxes' buttons show their captions only, without the pictures that
// some desktop styles put on standard buttons.
void PlainButtons(QWidget& box) {
    for (QAbstractButton* button : box.findChildren<QAbstractButton*>()) {
        button->setIcon(QIcon());
    }
}

// A window manager's title bar puts an icon and three buttons beside a box's
// title, which it draws in bold: a box only as wide as a short message
// ("Mot ajouté !" under "Terminé !") would show its title cut short, or not
// at all. The box is made wide enough for both.
void MakeRoomForTitle(QWidget& box) {
    QFont bold = box.font();
    bold.setBold(true);
    QStyleOptionTitleBar bar;
    bar.initFrom(&box);
    const int buttons = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, &box);
    const int width = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + 5 * buttons;
    if (auto* column = qobject_cast<QBoxLayout*>(box.layout())) {
        column->addStrut(width);
    } else if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        // Across the first row, so that no row or column is added.
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 0, 1,
                      grid->columnCount());
    }
}

// A box belongs to its window: it carries only a title and a close button,
// keeps its size, and shows centred over the window, frame on frame, even
// when that window has just hidden itself (the record's name is asked for
// between the game and its score sheet). On Wayland it draws its own title
// bar and the compositor places it, told which window it belongs to.
template <class Box>
class OwnedBox : public Box {
public:
    explicit OwnedBox(QWidget* owner) : Box(owner) {
        this->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowCloseButtonHint);
        BoxTitleBar::DrawOnWayland(*this);
    }

protected:
    // A box is answered, never minimised: some window managers offer it all
    // the same (openbox), and take its window down with it, leaving only
    // windows that the box blocks and no box to answer.
    void changeEvent(QEvent* event) override {
        Box::changeEvent(event);
        if (event->type() == QEvent::WindowStateChange && this->isMinimized()) {
            QTimer::singleShot(0, this, [this] {
                this->setWindowState(this->windowState() & ~Qt::WindowMinimized);
                this->activateWindow();
            });
        }
    }

    void showEvent(QShowEvent* event) override {
        Box::showEvent(event);
        if (this->minimumSize() != this->maximumSize() && this->layout() != nullptr) {
            this->layout()->setSizeConstraint(QLayout::SetFixedSize);
            this->layout()->activate();
        }
        QWidget* owner = this->parentWidget();
        if (owner == nullptr || QGuiApplication::platformName() == QLatin1String("wayland")) {
            return;
        }
        // A window not placed yet (the main window while it loads its
        // settings) stands nowhere: the box centres on the screen instead.
        if (!owner->isVisible() && !owner->testAttribute(Qt::WA_Moved)) {
            if (const QScreen* screen = owner->screen()) {
                QRect inside(QPoint(), this->size());
                inside.moveCenter(screen->availableGeometry().center());
                this->setGeometry(inside);
            }
            return;
        }
        // The owner's frame stands for the box's own, which is not drawn yet.
        const QRect ownerFrame = owner->frameGeometry();
        const QRect ownerInside = owner->geometry();
        const QPoint frameCorner = ownerInside.topLeft() - ownerFrame.topLeft();
        const QSize frameSize = ownerFrame.size() - ownerInside.size();
        QRect frame(QPoint(), this->size() + frameSize);
        frame.moveCenter(ownerFrame.center());
        this->setGeometry(QRect(frame.topLeft() + frameCorner, this->size()));
    }
};

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A message box's title and text; a message may quote a word or a name: it
// shows as it is, never as markup.
void SetPlainMessage(QMessageBox& box, std::string_view title, std::string_view text) {
    box.setWindowTitle(FromUtf8(title));
    box.setTextFormat(Qt::PlainText);
    box.setText(FromUtf8(text));
}

// Shows a box until the player answers it, with the arrow pointer even
// mid-game, then gives the keyboard back to the window it belongs to.
template <class Box>
int Answer(Box& box, QWidget* parent) {
    ShapeAnyScript(box);
    PlainButtons(box);
    MakeRoomForTitle(box);
    ArrowPointer arrow;
    const int result = box.exec();
    GiveBackKeyboard(parent);
    return result;
}

}  // namespace

QtPlatform::QtPlatform(std::function<void()> syncWindows)
    : syncWindows(std::move(syncWindows)),
      dayAtStart(QTime::currentTime().msecsSinceStartOfDay() / 1000.0),
      steadyAtStart(SteadySeconds()) {}

void QtPlatform::SetOwner(std::function<QWidget*()> newOwner) {
    owner = std::move(newOwner);
}

void QtPlatform::SetHelp(std::function<void(const std::string&)> newShowHelp) {
    showHelp = std::move(newShowHelp);
}

QWidget* QtPlatform::PrepareBox() {
    UseQtInFrench();
    syncWindows();
    return owner ? owner() : nullptr;
}

void QtPlatform::MessageBox(std::string_view text, MessageStyle style, std::string_view title) {
    QWidget* parent = PrepareBox();
    OwnedBox<QMessageBox> box(parent);
    SetPlainMessage(box, title, text);
    box.setIcon(style == MessageStyle::Exclamation   ? QMessageBox::Warning
                : style == MessageStyle::Information ? QMessageBox::Information
                                                     : QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    Answer(box, parent);
}

bool QtPlatform::AskYesNo(std::string_view text, std::string_view title) {
    QWidget* parent = PrepareBox();
    OwnedBox<QMessageBox> box(parent);
    SetPlainMessage(box, title, text);
    box.setIcon(QMessageBox::Warning);
    QAbstractButton* yes = box.addButton(QStringLiteral("Oui"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Non"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    Answer(box, parent);
    return box.clickedButton() == yes;
}

std::string QtPlatform::InputBox(std::string_view prompt, std::string_view title,
                                 std::string_view defaultText) {
    QWidget* parent = PrepareBox();
    OwnedBox<QInputDialog> dialog(parent);
    dialog.setWindowTitle(FromUtf8(title));
    dialog.setLabelText(FromUtf8(prompt));
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        label->setTextFormat(Qt::PlainText);
    }
    dialog.setTextValue(FromUtf8(defaultText));
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Annuler"));
    const bool accepted = Answer(dialog, parent) == QDialog::Accepted;
    return accepted ? dialog.textValue().toStdString() : std::string();
}

double QtPlatform::TimeOfDay() {
    if (clock) {
        return clock();
    }
    return std::fmod(dayAtStart + (SteadySeconds() - steadyAtStart), SecondsPerDay);
}

int QtPlatform::RandomBetweenOneAnd(int count) {
    if (count <= 1) {
        return 1;
    }
    // Re-seeded from the time of day at every draw, as the game always did.
    // A draw in the same instant as the one before continues the sequence
    // instead: seeding again from the same time would repeat the same value,
    // and a second draw made right after the first (the draw's fallback, or
    // two quick draws) would follow it rather than be independent of it. The
    // distribution itself draws without modulo bias.
    const double seconds = TimeOfDay();
    if (!seeded || seconds != seededAt) {
        std::seed_seq seed{static_cast<std::uint32_t>(seconds),
                           static_cast<std::uint32_t>(std::fmod(seconds, 1.0) * 1e9)};
        generator.seed(seed);
        seeded = true;
        seededAt = seconds;
    }
    return std::uniform_int_distribution<int>(1, count)(generator);
}

void QtPlatform::PlaySoundSync(const std::string& fileName) {
    sound.PlaySync(fileName);
}

void QtPlatform::Pause(double seconds) {
    syncWindows();
    if (ending) {
        return;
    }
    // The window keeps answering meanwhile; the loop sleeps between events.
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(std::lround(seconds * pauseScale * 1000.0)),
                       Qt::PreciseTimer, &loop, &QEventLoop::quit);
    pauses.push_back(&loop);
    loop.exec();
    pauses.pop_back();
}

void QtPlatform::Refresh() {
    syncWindows();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            window->repaint();
        }
    }
}

void QtPlatform::ProcessPendingRepaints() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtPlatform::SetBusyPointer(bool busy) {
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void QtPlatform::WinHelp(const std::string& fileName, int command, int data) {
    (void)command;
    (void)data;
    if (showHelp) {
        showHelp(fileName);
    }
}

void QtPlatform::EndProgram() {
    ending = true;
    for (QEventLoop* pause : pauses) {
        pause->quit();
    }
    syncWindows();
    QCoreApplication::exit(0);
}
