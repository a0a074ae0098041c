#include "windows/PictureFile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

// The format that Qt decodes itself and that the file starts as, if any.
QByteArray BuiltInFormat(QFile& file) {
    const QByteArray start = file.peek(8);
    if (start == QByteArrayLiteral("\x89PNG\r\n\x1A\n")) {
        return QByteArrayLiteral("png");
    }
    if (start.startsWith("BM")) {
        return QByteArrayLiteral("bmp");
    }
    return {};
}

}  // namespace

QImage ReadPicture(const QString& fileName) {
    // A named pipe or a device would block.
    if (!QFileInfo(fileName).isFile()) {
        return {};
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray format = BuiltInFormat(file);
    QImageReader reader(&file, format);
    if (format.isEmpty()) {
        reader.setDecideFormatFromContent(true);
    } else {
        reader.setAutoDetectImageFormat(false);
    }
    return reader.read();
}
