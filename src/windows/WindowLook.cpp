#include "windows/WindowLook.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "base/Cp1252.h"
#include "program/Centring.h"
#include "windows/ColourLabel.h"
#include "windows/PictureFile.h"

namespace {

// The Windows system colours the settings file may hold, by index, as the
// palette roles that stand for them here.
QColor SystemColour(int index) {
    const QPalette palette = ClassicPalette(LightGrey);
    switch (index) {
        case 5:  // window background
            return palette.color(QPalette::Base);
        case 8:   // window text
        case 18:  // button text
            return palette.color(QPalette::Text);
        case 15:  // button face
        case 4:   // menu
            return palette.color(QPalette::Button);
        case 13:  // highlight
            return palette.color(QPalette::Highlight);
        case 14:  // highlighted text
            return palette.color(QPalette::HighlightedText);
        case 16:  // button shadow
            return palette.color(QPalette::Mid);
        case 20:  // button highlight
            return palette.color(QPalette::Light);
        default:
            return palette.color(QPalette::Window);
    }
}

}  // namespace

QColor ToQColor(Colour colour) {
    const auto value = static_cast<std::uint32_t>(colour);
    if (value & 0x80000000u) {
        return SystemColour(static_cast<int>(value & 0xFFu));
    }
    return QColor(int(value & 0xFFu), int((value >> 8) & 0xFFu), int((value >> 16) & 0xFFu));
}

QString FromCp1252(std::string_view text) {
    return QString::fromStdString(Cp1252::ToUtf8(text));
}

namespace {

// The first of `faces` that is installed; else the first, for fontconfig to
// stand in for.
QString FirstInstalled(std::initializer_list<const char*> faces) {
    for (const char* face : faces) {
        if (QFontDatabase::hasFamily(QString::fromLatin1(face))) {
            return QString::fromLatin1(face);
        }
    }
    return QString::fromLatin1(*faces.begin());
}

// Stand-ins for the fonts the windows were drawn with: faces of the same
// widths (Arial's, Times's), else a condensed one, since a wider face would
// cut the captions of controls sized for these; for Courier New, a
// monospaced face with Courier's own slab serifs, the first one installed.
// One face named for each rather than Qt's font substitutions: for a
// substituted family Qt asks fontconfig for the whole fallback list of each
// face as it loads it (2 to 3 ms a face), where for a family named alone it
// asks only once a character is missing from the face.
QStringList StandIns(std::string_view family) {
    if (family == "MS Sans Serif") {
        static const QString face = FirstInstalled(
            {"Liberation Sans", "Arimo", "Arial", "Nimbus Sans", "DejaVu Sans Condensed"});
        return {face};
    }
    if (family == "MS Serif") {
        static const QString face = FirstInstalled({"Liberation Serif", "Tinos", "Times New Roman",
                                                    "Nimbus Roman", "DejaVu Serif Condensed"});
        return {face};
    }
    if (family == "Courier New") {
        return {QStringLiteral("Nimbus Mono PS"), QStringLiteral("FreeMono"),
                QStringLiteral("Liberation Mono")};
    }
    return {QString::fromLatin1(family.data(), qsizetype(family.size()))};
}

}  // namespace

QFont DesignFont(const char* family, double points, bool bold, bool italic) {
    QFont font;
    font.setFamilies(StandIns(family));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    // Latin text is set letter after letter, by the glyphs' widths and the
    // font's kerning table, without the OpenType shaper: the program then
    // never loads the shaper's code and the fonts' layout tables, half a MiB
    // of its memory. Scripts that need shaping are shaped all the same.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

QFont DefaultFont() {
    return DesignFont("MS Sans Serif", 8.25);
}

void UseProgramFonts() {
    // Menus and message boxes in the same family as the controls.
    QApplication::setFont(DesignFont("MS Sans Serif", 8.25, false));
}

void Paint(QLabel& label, Colour back, Colour fore) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, ToQColor(back));
    palette.setColor(QPalette::WindowText, ToQColor(fore));
    label.setPalette(palette);
    label.setAutoFillBackground(true);
    if (auto* own = qobject_cast<ColourLabel*>(&label)) {
        own->SetColours(ToQColor(back), ToQColor(fore));
    }
}

void KeepBackground(QWidget& widget, Colour colour) {
    const QColor shown = ToQColor(colour);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, shown);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
    if (qApp->styleSheet().isEmpty()) {
        return;
    }
    const QString sheet = QStringLiteral("#%1 { background-color: %2; color: black; }")
                              .arg(widget.objectName(), shown.name());
    if (widget.styleSheet() != sheet) {
        widget.setStyleSheet(sheet);
    }
}

void KeepRoomForText(QLineEdit& box, const QString& widest) {
    box.ensurePolished();  // a style may set the box's text margins as it polishes it
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.rect = box.rect();
    option.lineWidth = box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box);
    option.state |= QStyle::State_Sunken;
    const QRect inside = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
    const QMargins margins = box.textMargins();
    constexpr int LineEditMargin = 2;  // QLineEdit's own, on either side of its text
    const int needed = box.fontMetrics().horizontalAdvance(widest) + 2 * LineEditMargin + 1;
    const int missing = needed - (inside.width() - margins.left() - margins.right());
    if (missing > 0) {
        const int left = (missing + 1) / 2;
        box.setTextMargins(margins.left() - left, margins.top(), margins.right() - (missing - left),
                           margins.bottom());
    }
}

void PassOnLook(QWidget& window, PassedOn what) {
    QFont font = window.font();
    font.setResolveMask(QFont::AllPropertiesResolved);
    QPalette palette = window.palette();
    palette.setResolveMask(~QPalette::ResolveMask(0));
    for (QObject* child : window.children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (control == nullptr || control->isWindow()) {
            continue;
        }
        if (!control->testAttribute(Qt::WA_SetFont)) {
            control->setFont(font);
        }
        if (what == PassedOn::FontAndColours && !control->testAttribute(Qt::WA_SetPalette)) {
            control->setPalette(palette);
        }
        PassOnLook(*control, what);
    }
}

QPalette ClassicPalette(Colour window) {
    const QColor black(0, 0, 0), white(255, 255, 255), grey(192, 192, 192), dark(128, 128, 128);
    QPalette palette(black, grey, white, dark, QColor(160, 160, 160), black, white, white,
                     ToQColor(window));
    palette.setColor(QPalette::ButtonText, black);
    palette.setColor(QPalette::Shadow, black);
    palette.setColor(QPalette::Midlight, QColor(223, 223, 223));
    palette.setColor(QPalette::Highlight, QColor(0, 0, 128));
    palette.setColor(QPalette::HighlightedText, white);
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    palette.setColor(QPalette::ToolTipText, black);
    palette.setColor(QPalette::PlaceholderText, dark);
    palette.setColor(QPalette::Link, QColor(0, 0, 255));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, dark);
    }
    return palette;
}

namespace {

// The frame the window manager put around the last window it framed: the
// best guess for the next one before its own frame is known.
QMargins lastFrame;

// A frame as a window manager draws it: a few pixels of border and a title
// bar. While a frame is being built its size can read as anything.
bool Plausible(QMargins frame) {
    constexpr int MostBorder = 64;
    constexpr int MostTitleBar = 128;
    return frame.left() >= 0 && frame.right() >= 0 && frame.bottom() >= 0 && frame.top() >= 0 &&
           frame.left() <= MostBorder && frame.right() <= MostBorder &&
           frame.bottom() <= MostBorder && frame.top() <= MostTitleBar;
}

QMargins KnownFrame(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle && handle->isExposed() && Plausible(handle->frameMargins())
               ? handle->frameMargins()
               : lastFrame;
}

// The screen of the game's window that hid last: a window opened as
// another goes (a score sheet as its game ends) shows where that one was.
QPointer<QScreen> lastScreen;

void MoveCentred(QWidget& window, QMargins frame, const QScreen* screen) {
    if (!screen) {
        screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    }
    if (!screen) {
        return;
    }
    const QRect area = screen->availableGeometry();
    const QSize size = window.size().grownBy(frame);
    const ScreenPoint at = CentredFrame({area.x(), area.y(), area.width(), area.height()},
                                        size.width(), size.height());
    // Placed by its inside: the platform knows a window's frame only once the
    // window has been on screen, and before that a move would place its
    // inside where the frame should go.
    window.setGeometry(QRect(QPoint(at.Left + frame.left(), at.Top + frame.top()), window.size()));
}

// A window manager frames a window only as it maps it, and may draw the
// frame a little later: for a moment after it shows, the window is centred
// again whenever its frame turns out other than the one it was centred for.
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget& window, QMargins guessed, QScreen* screen)
        : QObject(&window), window(window), centredFor(guessed), screen(screen) {
        window.windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Expose && type != QEvent::Move) ||
            !window.windowHandle()->isExposed()) {
            return false;
        }
        if (!ending) {
            constexpr int WatchMilliseconds = 1000;
            ending = true;
            QTimer::singleShot(WatchMilliseconds, this, [this, watched] {
                watched->removeEventFilter(this);
                deleteLater();
            });
        }
        const QMargins frame = window.windowHandle()->frameMargins();
        if (Plausible(frame)) {
            lastFrame = frame;
            if (frame != centredFor) {
                centredFor = frame;
                MoveCentred(window, frame, screen);
            }
        }
        return false;
    }

private:
    QWidget& window;
    QMargins centredFor;
    QPointer<QScreen> screen;
    bool ending = false;
};

}  // namespace

QMargins ExpectedFrame(const QWidget& window) {
    return KnownFrame(window);
}

namespace {

// The window centred on a screen, frame included; on its own screen when
// none is given.
void CentreOn(QWidget& window, QScreen* screen) {
    window.adjustSize();
    // A Wayland client does not choose where its windows go.
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        return;
    }
    (void)window.winId();
    const QMargins frame = KnownFrame(window);
    MoveCentred(window, frame, screen);
    if (!window.windowHandle()->isExposed()) {
        new FrameWatch(window, frame, screen);
    }
}

// The screen the player is using: that of the window that opens this one,
// else that of the game's window that went last, so that with several
// screens the game's windows follow the player from one to the other.
QScreen* ScreenInUse(const QWidget& window, const QWidget* opener) {
    if (opener != nullptr && opener != &window && opener->isVisible()) {
        return opener->screen();
    }
    return lastScreen;
}

}  // namespace

void Centre(QWidget& window) {
    CentreOn(window, nullptr);
}

namespace {

// The keyboard goes back to the window that opened a window that has gone,
// or to another window of the game on screen: without a window manager
// nobody else gives it to any.
void GiveKeyboardBack(const QWidget& gone, QWidget* opener) {
    if (opener == nullptr || !opener->isVisible()) {
        opener = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window != &gone && window->isVisible() && window->isWindow() &&
                window->windowType() == Qt::Window) {
                opener = window;
                break;
            }
        }
    }
    if (opener != nullptr) {
        BringForward(*opener);
    }
}

}  // namespace

void BringForward(QWidget& window) {
    // A minimised window is not mapped, and activating it alone does nothing.
    if (window.isMinimized()) {
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    }
    // The offscreen platform of the tests has no stacking order.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        window.raise();
    }
    window.activateWindow();
}

void ShowActive(QWidget& window) {
    window.show();
    BringForward(window);
    // Without a window manager a window can only be activated once mapped.
    QTimer::singleShot(0, &window, [&window] {
        if (window.isVisible()) {
            window.activateWindow();
        }
    });
}

namespace {

// Whether a window's frame lies whole on the free area of a screen.
bool OnAScreen(const QRect& frame) {
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    return screen != nullptr && screen->availableGeometry().contains(frame);
}

// A window shown again goes back where it was when it hid: some window
// managers put a window that hides back where its frame was, inside and
// all, so that each showing would move it by its title bar. Where that
// place is no longer whole on a screen (a screen gone or made smaller
// meanwhile), it comes centred instead.
void ShowWhereLeft(QWidget& window, const ShownWindow& shown) {
    if (QGuiApplication::platformName() == QLatin1String("wayland") || shown.Left.isNull()) {
        return;
    }
    if (OnAScreen(shown.LeftFrame)) {
        window.setGeometry(shown.Left);
    } else {
        Centre(window);
    }
}

}  // namespace

bool FollowVisibility(QWidget& window, bool visible, std::uint32_t opening, ShownWindow& shown) {
    if (visible && !window.isVisible()) {
        QWidget* active = QApplication::activeWindow();
        if (shown.Opening != opening) {
            shown.Opening = opening;
            CentreOn(window, ScreenInUse(window, active));
        } else {
            ShowWhereLeft(window, shown);
        }
        shown.Opener = active != &window ? active : nullptr;
        ShowActive(window);
        return true;
    }
    if (!visible && window.isVisible()) {
        const bool hadKeyboard = window.isActiveWindow();
        shown.Left = window.geometry();
        shown.LeftFrame = window.frameGeometry();
        lastScreen = window.screen();
        window.hide();
        if (hadKeyboard) {
            GiveKeyboardBack(window, shown.Opener);
        }
    }
    return false;
}

namespace {

// Each of the game's windows and boxes that a change of the screens has
// left partly or wholly off them (a screen unplugged, or given a smaller
// size) comes centred on the screen it is most on, or on the one left,
// its title bar and buttons in reach. Some window managers do it, others
// leave the window where it was.
void BringWindowsOnScreen() {
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        return;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if ((type == Qt::Window || type == Qt::Dialog) && window->isVisible() &&
            !window->isMinimized() && !OnAScreen(window->frameGeometry())) {
            MoveCentred(*window, KnownFrame(*window),
                        QGuiApplication::screenAt(window->frameGeometry().center()));
        }
    }
}

// Once the toolkit has taken in the whole change.
void BringWindowsOnScreenSoon() {
    QTimer::singleShot(0, qApp, BringWindowsOnScreen);
}

void WatchScreen(const QScreen* screen) {
    QObject::connect(screen, &QScreen::availableGeometryChanged, qApp, BringWindowsOnScreenSoon);
}

}  // namespace

void KeepWindowsOnScreens() {
    static bool watching = false;
    if (watching) {
        return;
    }
    watching = true;
    for (const QScreen* screen : QGuiApplication::screens()) {
        WatchScreen(screen);
    }
    QObject::connect(qApp, &QGuiApplication::screenAdded, qApp, WatchScreen);
    QObject::connect(qApp, &QGuiApplication::screenRemoved, qApp, BringWindowsOnScreenSoon);
}

void FollowRaiseRequests(QWidget& window, bool visible, std::uint32_t requests,
                         std::uint32_t& shownRequests) {
    if (visible && shownRequests != requests) {
        shownRequests = requests;
        BringForward(window);
    }
}

bool WindowsMayGrow() {
    return QGuiApplication::platformName() == QLatin1String("wayland");
}

void KeepDesignedSize(QWidget& window, QSize size) {
    if (WindowsMayGrow()) {
        window.setMinimumSize(size);
        window.resize(size);
    } else {
        window.setFixedSize(size);
    }
}

Qt::WindowFlags FixedWindowFlags(MinimizeButton minimize) {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minimize == MinimizeButton::Shown) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    return flags;
}

void SetProgramIcon() {
    const QImage image = ReadPicture(QStringLiteral(":/quintelle.bmp"));
    if (!image.isNull()) {
        QApplication::setWindowIcon(QIcon(QPixmap::fromImage(image)));
    }
}
