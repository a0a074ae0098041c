#pragma once

#include <QImage>
#include <QString>

// A picture file read by what its first bytes say it is, whatever its name.
// PNG and BMP files are decoded by Qt itself, without loading an image
// plugin (and the libraries behind it) only to ask each one whether it knows
// the file; other formats are found by asking the plugins. A null image when
// the file is not a plain file or cannot be read as a picture.
QImage ReadPicture(const QString& fileName);
