#include "windows/PictureFile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cstdlib>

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

quint32 LittleEndian(const QByteArray& bytes, int at, int size) {
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// Whether a bitmap file holds all the pixels its header announces. Qt draws
// a bitmap cut short with its missing rows blank, as if it were whole. A
// header that does not tell its pixels' size (a compressed bitmap without
// it) is taken as it is.
bool BitmapIsWhole(QFile& file) {
    constexpr int FileHeader = 14;
    constexpr int InfoHeader = 40;
    const QByteArray header = file.peek(FileHeader + InfoHeader);
    if (header.size() < FileHeader + 4) {
        return false;
    }
    const qint64 pixelsAt = LittleEndian(header, 10, 4);
    const quint32 infoSize = LittleEndian(header, FileHeader, 4);
    if (infoSize < InfoHeader) {
        return true;  // the old OS/2 header: Qt checks those itself
    }
    if (header.size() < FileHeader + InfoHeader) {
        return false;
    }
    const qint64 width = static_cast<qint32>(LittleEndian(header, 18, 4));
    const qint64 height = static_cast<qint32>(LittleEndian(header, 22, 4));
    const qint64 bitsPerPixel = LittleEndian(header, 28, 2);
    const quint32 compression = LittleEndian(header, 30, 4);
    const qint64 imageSize = LittleEndian(header, 34, 4);
    const qint64 available = file.size() - pixelsAt;
    if (available < 0) {
        return false;
    }
    constexpr quint32 Uncompressed = 0;
    constexpr quint32 BitFields = 3;
    if (compression != Uncompressed && compression != BitFields) {
        return imageSize <= available;
    }
    // Rows of whole 32-bit words; no product of header fields that could
    // overflow.
    const qint64 rowBytes = (std::abs(width) * bitsPerPixel + 31) / 32 * 4;
    return rowBytes == 0 || std::abs(height) <= available / rowBytes;
}

}  // namespace

QImage ReadPicture(const QString& fileName) {
    // A named pipe or a device would block.
    if (!QFileInfo(fileName).isFile()) {
        return {};
    }
    // Unbuffered: the few reads of a picture need no read buffer, whose code
    // the start would map for this file alone.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return {};
    }
    const QByteArray format = BuiltInFormat(file);
    if (format == "bmp" && !BitmapIsWhole(file)) {
        return {};
    }
    QImageReader reader(&file, format);
    if (format.isEmpty()) {
        reader.setDecideFormatFromContent(true);
    } else {
        reader.setAutoDetectImageFormat(false);
    }
    return reader.read();
}
