#include "windows/GameStart.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/BoxTitleBar.h"
#include "platform/TextShaping.h"
#include "program/CommandLine.h"

namespace {

struct HeldMessage {
    QtMsgType Type;
    QByteArray Category;
    QString Text;
};

// While the application opens its display, the toolkit's messages wait
// here: when it fails, they would only say the same thing at length.
// The toolkit's own threads may start meanwhile.
std::mutex heldMutex;
std::vector<HeldMessage> heldMessages;
std::string noDisplayLine;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // The toolkit aborts when its handler returns: the line, then a plain
        // exit, before anything of the game exists.
        std::fputs(noDisplayLine.c_str(), stderr);
        std::fflush(stderr);
        std::_Exit(ShellNoDisplayStatus);
    }
    const std::lock_guard lock(heldMutex);
    heldMessages.push_back({type, QByteArray(context.category), text});
}

void PassOnHeldMessages(QtMessageHandler handler) {
    std::vector<HeldMessage> messages;
    {
        const std::lock_guard lock(heldMutex);
        messages = std::exchange(heldMessages, {});
    }
    for (const HeldMessage& message : messages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.Category.constData());
        handler(message.Type, context, message.Text);
    }
}

// The launcher's line, as any file error: the exclamation box titled
// "Erreur !". Its text names folders of the player's and is shown as it is.
void ShowLauncherError(const std::string& text) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Erreur !"), QString::fromStdString(text),
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    ShapeAnyScript(box);
    BoxTitleBar::DrawOnWayland(box);
    box.exec();
}

}  // namespace

GameStart::GameStart(int& argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (std::optional<ShellAnswer> answer = AnswerCommandLine(arguments)) {
        std::fwrite(answer->Out.data(), 1, answer->Out.size(), stdout);
        std::fflush(stdout);
        std::fwrite(answer->Err.data(), 1, answer->Err.size(), stderr);
        std::fflush(stderr);
        status = answer->Status;
        return;
    }
    noDisplayLine =
        NoDisplayLine(arguments, {std::getenv("QT_QPA_PLATFORM"), std::getenv("XDG_SESSION_TYPE"),
                                  std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY")});
    // Qt gives back the default handler when none was installed.
    const QtMessageHandler previous = qInstallMessageHandler(HoldMessage);
    application.emplace(argc, argv);
    qInstallMessageHandler(previous);
    PassOnHeldMessages(previous);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (const std::optional<std::string> line =
            ShallowDisplayLine(screen != nullptr ? screen->depth() : 32)) {
        std::fputs(line->c_str(), stderr);
        application.reset();
        status = ShellNoDisplayStatus;
        return;
    }
    if (const std::optional<std::string> error = LauncherError(arguments)) {
        ShowLauncherError(*error);
        application.reset();
        status = 1;
    }
}
