// The reference for the start-up measurement: the smallest Qt 6 widgets
// program that shows a window of the main window's size.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.resize(434, 162);
    window.show();
    return QApplication::exec();
}
