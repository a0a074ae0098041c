// The secret word's draw through the running program's own random source.
// A draw whose picked record is blank falls back on a second pick among the
// words; both picks come from the generator re-seeded from the clock, so
// they must still be independent when made in the same instant.

#include <QApplication>
#include <QTest>

#include <cmath>
#include <map>
#include <string>

#include "platform/QtPlatform.h"
#include "support/TempFolder.h"
#include "wordlist/StoredWords.h"
#include "wordlist/WordFile.h"

namespace {

constexpr int WordCount = 100;
constexpr int Draws = 20000;

// Chi-square with 99 degrees of freedom passes 220 with a probability of
// about 3.5e-11 when every word is equally likely: a fair draw never fails
// this in practice, while a draw that favours some words goes far past it.
constexpr double ChiSquareBound = 220.0;

// Pearson's chi-square of how often each of the words was drawn, against
// the same count for every word.
double ChiSquare(const std::map<std::string, int>& drawn) {
    const double expected = static_cast<double>(Draws) / WordCount;
    double sum = 0.0;
    for (int i = 0; i < WordCount; ++i) {
        const auto found = drawn.find(StoredWords::NumberedWord(i));
        const double observed = found == drawn.end() ? 0.0 : found->second;
        sum += (observed - expected) * (observed - expected) / expected;
    }
    return sum;
}

}  // namespace

class QtPlatformDrawTest : public QObject {
    Q_OBJECT

private slots:
    void fallbackIsUniformOverTheWords_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("realClock");
        // 100 words then 100 blank records: half the first picks fall back.
        QTest::newRow("words then blanks, real clock") << "tail" << true;
        QTest::newRow("words then blanks, one instant") << "tail" << false;
        // A blank record after every word but the last: a first pick lands
        // on a blank almost half of the time, all over the file.
        QTest::newRow("blanks between words, real clock") << "between" << true;
    }

    void fallbackIsUniformOverTheWords() {
        QFETCH(QString, file);
        QFETCH(bool, realClock);
        TempFolder folder;
        StoredWords words;
        if (file == "tail") {
            words.NumberedWords(WordCount);
            for (int i = 0; i < WordCount; ++i) {
                words.Blank();
            }
        } else {
            for (int i = 0; i < WordCount; ++i) {
                words.Word(StoredWords::NumberedWord(i));
                if (i + 1 < WordCount) {
                    words.Blank();
                }
            }
        }
        TempFolder::Write(WordFileName, words.Bytes);

        QtPlatform platform([] {});
        if (!realClock) {
            // Every draw in the same instant: each one re-seeds from that
            // same time of day.
            platform.SetClock([] { return 36000.25; });
        }
        std::map<std::string, int> drawn;
        for (int draw = 0; draw < Draws; ++draw) {
            const std::optional<DrawnWord> word = DrawSecretWord(platform);
            QVERIFY(word);
            ++drawn[word->Word];
        }
        QCOMPARE(drawn.size(), static_cast<std::size_t>(WordCount));
        const double chiSquare = ChiSquare(drawn);
        QVERIFY2(chiSquare < ChiSquareBound, qPrintable(QString("chi-square %1").arg(chiSquare)));
    }
};

QTEST_MAIN(QtPlatformDrawTest)
#include "QtPlatformDrawTest.moc"
