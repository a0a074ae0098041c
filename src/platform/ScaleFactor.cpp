/*
 * Replaces an unusable scale factor in this process's environment and leaves a usable one
 * untouched.
 */
#include "platform/ScaleFactor.h"

#include <QByteArray>
#include <QtGlobal>

#include <cmath>

void IgnoreUnusableScaleFactor() {
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        return;
    }
    bool number = false;
    const double factor = qgetenv("QT_SCALE_FACTOR").trimmed().toDouble(&number);
    // "inf" and "nan" parse as numbers, hence the finiteness test.
    if (!number || !std::isfinite(factor) || factor <= 0) {
        qputenv("QT_SCALE_FACTOR", "1");
    }
}
