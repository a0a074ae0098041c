// A second reference for the start-up measurement: the bare window with one
// line of text, which is what Qt's first text (the font configuration and
// the first font) costs any window that shows words.

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QLabel window(QStringLiteral("10 Mots à trouver le plus rapidement possible."));
    window.setWindowTitle(QStringLiteral("Text"));
    window.resize(434, 162);
    window.show();
    return QApplication::exec();
}
