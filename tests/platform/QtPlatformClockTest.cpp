// The running program's clock against a wall clock that is set while it
// runs (an NTP step, a resumed machine, the change of hour), through
// libfaketime: FAKETIME_TIMESTAMP_FILE names a file whose offset the test
// changes, and the steady clock is left real. A word's time is the real time
// it took, and a word across midnight still counts its real time.

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTime>

#include <cstdint>
#include <cstdlib>

#include "platform/QtPlatform.h"
#include "scores/Scores.h"
#include "wordlist/WordFile.h"

namespace {

// Sets the wall clock `seconds` away from the real time.
void SetWallClockOffset(long seconds) {
    QFile file(qEnvironmentVariable("FAKETIME_TIMESTAMP_FILE"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write((seconds < 0 ? "" : "+") + QByteArray::number(qlonglong(seconds)) + "\n");
}

bool WallClockFaked() {
    return qEnvironmentVariable("LD_PRELOAD").contains("faketime") &&
           qEnvironmentVariableIsSet("FAKETIME_TIMESTAMP_FILE");
}

}  // namespace

class QtPlatformClockTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        if (!WallClockFaked()) {
            QSKIP("the wall clock is stepped through libfaketime");
        }
        SetWallClockOffset(0);
    }

    void aStepOfTheWallClockDuringAWordChangesNoPenalty_data() {
        QTest::addColumn<int>("step");
        QTest::newRow("set back a minute") << -60;
        QTest::newRow("set forward a minute") << 60;
        QTest::newRow("the hour changes back") << -3600;
        QTest::newRow("the hour changes forward") << 3600;
    }
    void aStepOfTheWallClockDuringAWordChangesNoPenalty() {
        QFETCH(int, step);
        QtPlatform platform([] {});
        const std::int32_t start = StartWordClock(platform);
        const double before = platform.TimeOfDay();
        SetWallClockOffset(step);
        QTest::qSleep(1500);
        // Between 1.5 s and a slow machine's few seconds more, never the step.
        const std::int16_t penalty = AddWordTime(0, start, platform.TimeOfDay());
        QVERIFY2(penalty >= 1 && penalty <= 6, qPrintable(QString::number(penalty)));
        QVERIFY(platform.TimeOfDay() - before >= 1.4);
    }

    void aWordAcrossMidnightCountsItsRealTime() {
        // The wall clock two seconds before midnight when the program starts.
        const double now = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
        SetWallClockOffset(static_cast<long>(86400.0 - now) - 2);
        QtPlatform platform([] {});
        const std::int32_t start = StartWordClock(platform);
        QVERIFY2(start >= 86396, qPrintable(QString::number(start)));
        QTest::qSleep(3500);
        const double end = platform.TimeOfDay();
        QVERIFY2(end < 10.0, qPrintable(QString::number(end)));
        const std::int16_t penalty = AddWordTime(0, start, end);
        QVERIFY2(penalty >= 3 && penalty <= 8, qPrintable(QString::number(penalty)));
    }
};

QTEST_MAIN(QtPlatformClockTest)
#include "QtPlatformClockTest.moc"
