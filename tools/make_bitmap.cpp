// Saves a picture as a 32-bit Windows bitmap with its alpha channel, which
// the game decodes without an image library (its PNGs need libpng, 0.1 MiB
// more at start):
//   make_bitmap OUTPUT            the built-in title picture ("quintelle.ima")
//   make_bitmap OUTPUT PICTURE    PICTURE, in any format Qt reads (the icon)
// Qt reads the file back pixel for pixel; the game reads the title picture
// by its content, whatever its name says.

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <QtEndian>

#include <cstdio>

#include "windows/TitlePicture.h"

namespace {

void Put16(QByteArray& bytes, quint16 value) {
    char little[2];
    qToLittleEndian(value, little);
    bytes.append(little, 2);
}

void Put32(QByteArray& bytes, quint32 value) {
    char little[4];
    qToLittleEndian(value, little);
    bytes.append(little, 4);
}

// A BITMAPV4HEADER: the first header whose bit masks include alpha.
QByteArray Bitmap(const QImage& picture) {
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    constexpr quint32 FileHeader = 14, InfoHeader = 108;
    const auto pixelBytes = quint32(argb.width()) * quint32(argb.height()) * 4;
    QByteArray bytes;
    bytes.append("BM");
    Put32(bytes, FileHeader + InfoHeader + pixelBytes);
    Put32(bytes, 0);  // reserved
    Put32(bytes, FileHeader + InfoHeader);
    Put32(bytes, InfoHeader);
    Put32(bytes, quint32(argb.width()));
    Put32(bytes, quint32(argb.height()));  // rows from the bottom up
    Put16(bytes, 1);                       // planes
    Put16(bytes, 32);                      // bits a pixel
    Put32(bytes, 3);                       // BI_BITFIELDS
    Put32(bytes, pixelBytes);
    Put32(bytes, 2835);  // 72 dots an inch, across
    Put32(bytes, 2835);  // and down
    Put32(bytes, 0);     // no palette
    Put32(bytes, 0);
    for (quint32 mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}) {
        Put32(bytes, mask);
    }
    Put32(bytes, 0x73524742);                                         // 'sRGB'
    bytes.append(int(FileHeader + InfoHeader) - bytes.size(), '\0');  // no end points, gamma
    for (int y = argb.height() - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            Put32(bytes, line[x]);  // B, G, R, A in the file
        }
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fputs("usage: make_bitmap OUTPUT [PICTURE]\n", stderr);
        return 2;
    }
    // Fonts need a GUI application, but no display: draw offscreen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QImage picture = argc == 3 ? QImage(QString::fromLocal8Bit(argv[2])) : DrawTitlePicture();
    if (picture.isNull()) {
        std::fprintf(stderr, "%s: not a picture\n", argv[2]);
        return 1;
    }
    QFile output(QString::fromLocal8Bit(argv[1]));
    const QByteArray bytes = Bitmap(picture);
    if (!output.open(QIODevice::WriteOnly) || output.write(bytes) != bytes.size() ||
        !output.flush()) {
        std::fprintf(stderr, "%s: cannot be written\n", argv[1]);
        return 1;
    }
    return 0;
}
