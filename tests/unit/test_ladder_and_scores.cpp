/*
 * Tests for the prize ladder messages, the clock text, the game score with its 64-bit stored code,
 * strict reading of stored codes, where a new score lands in a ten-rank table, how the list is
 * printed, and how ScoreStore loads its two tables. Each data-driven pair builds rows in a _data
 * slot and checks each row in the matching slot. The store tests run ScoreStore against the
 * MemorySettings and FakeClock doubles from rule_fakes.h. They check the settings it reads back,
 * the keys it removes and the write log it leaves. tableOf turns plain codes into a full table, so
 * insertion can be checked against a known snapshot.
 */
#include "answering/prize_ladder.h"
#include "core/game_clock.h"
#include "rule_fakes.h"
#include "scores/score_store.h"
#include "scores/walk_away.h"

#include <QtTest>

// QtTest runs the private slots in declaration order; a slot named X_data supplies rows, and slot
// X runs once per row, reading each column with QFETCH.
class TestLadderAndScores : public QObject {
    Q_OBJECT
private slots:
    void wrongAnswerPaysTheLastSafeStep_data();
    void wrongAnswerPaysTheLastSafeStep();
    void walkAwayTexts_data();
    void walkAwayTexts();
    void ladderPictureListsStepsTopDown();
    void clockCountsElapsedTime_data();
    void clockCountsElapsedTime();
    void scoreCodesRoundTripIn64Bits();
    void storedCodesAreReadStrictly_data();
    void storedCodesAreReadStrictly();
    void insertion_data();
    void insertion();
    void listLinesAreTwentyCharactersWide();
    void newDayEmptiesOnlyTheDaysTable();
    void anInvalidCodeClearsEveryScore();
};

// Rows sit at both edges of each band. Questions 1 and 5 pay nothing, and questions 6 to 10 pay
// 500 Euro, the same amount the walk-away rows give for level 5. Questions 11 to 15 pay the next
// safe amount, so an off-by-one at a band edge fails a row.
void TestLadderAndScores::wrongAnswerPaysTheLastSafeStep_data() {
    QTest::addColumn<int>("q");
    QTest::addColumn<QString>("euro");
    QTest::addColumn<QString>("lire");
    // A wrong answer before the first safe step gets one text for both currencies, so both columns
    // share it.
    const QString nothing = QStringLiteral("Non hai vinto nulla!");
    QTest::newRow("q1") << 1 << nothing << nothing;
    QTest::newRow("q5") << 5 << nothing << nothing;
    QTest::newRow("q6") << 6 << "Hai vinto 500 Euro!"
                        << "Hai vinto 1.000.000 Lire!";
    QTest::newRow("q10") << 10 << "Hai vinto 500 Euro!"
                         << "Hai vinto 1.000.000 Lire!";
    QTest::newRow("q11") << 11 << "Hai vinto 16.000 Euro!"
                         << "Hai vinto 32.000.000 Lire!";
    QTest::newRow("q15") << 15 << "Hai vinto 16.000 Euro!"
                         << "Hai vinto 32.000.000 Lire!";
}

// Both currencies are checked from the same question number, so the band chosen must not depend on
// the currency; only the amount and its separators change.
void TestLadderAndScores::wrongAnswerPaysTheLastSafeStep() {
    QFETCH(int, q);
    QFETCH(QString, euro);
    QFETCH(QString, lire);
    QCOMPARE(wrongAnswerMessage(q, Currency::Euro), euro);
    QCOMPARE(wrongAnswerMessage(q, Currency::Lire), lire);
}

// The level is the last step won; the text is that step's amount plus a remark for its band. The
// Euro and Lire remarks differ in places (milione against miliardo, one more '!' at level 11), so
// each currency is checked against its own full string.
void TestLadderAndScores::walkAwayTexts_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("lire");
    QTest::addColumn<QString>("euro");
    QTest::newRow("1") << 1 << "100.000 Lire. Ti dovresti vergognare..."
                       << "50 Euro. Ti dovresti vergognare...";
    QTest::newRow("5") << 5 << "1.000.000 Lire. Io riproverei a giocare fossi in te..."
                       << "500 Euro. Io riproverei a giocare fossi in te...";
    QTest::newRow("6") << 6
                       << "2.000.000 Lire. Ti ricordo che per arrivare al miliardo ci vuole "
                          "coraggio..."
                       << "1.000 Euro. Ti ricordo che per arrivare al milione ci vuole coraggio...";
    QTest::newRow("11") << 11
                        << "64.000.000 Lire. Non ti cambieranno la vita ma fanno sempre comodo!"
                        << "35.000 Euro. Non ti cambieranno la vita ma fanno sempre comodo!!";
    QTest::newRow("12") << 12
                        << "125.000.000 Lire. Beh.. non sarà un miliardo ma... qualcosina si può "
                           "gia fare!"
                        << "70.000 Euro. Beh.. non sarà un milione ma... qualcosina si può gia "
                           "fare!";
    QTest::newRow("14") << 14
                        << "500.000.000 Lire. Ti devo fare i complimenti... Quanto mi dispiace "
                           "però... abbandonare a un passo dalla vetta!"
                        << "300.000 Euro. Ti devo fare i complimenti... Quanto mi dispiace però... "
                           "abbandonare a un passo dalla vetta!";
    // Level 15 has no walk-away text, so the expected result is the bare prefix added in the test
    // slot.
    QTest::newRow("15 has no row") << 15 << ""
                                   << "";
}

void TestLadderAndScores::walkAwayTexts() {
    QFETCH(int, level);
    QFETCH(QString, lire);
    QFETCH(QString, euro);
    QCOMPARE(walkAwayMessage(level, Currency::Lire), QStringLiteral("Te ne vai con ") + lire);
    QCOMPARE(walkAwayMessage(level, Currency::Euro), QStringLiteral("Te ne vai con ") + euro);
}

// ladderAmount writes Euro with two decimals after a comma and Lire with none. The loop finds each
// step's amount as the content of an SVG text element and requires the positions to grow from step
// 15 down to step 1. Because last starts at -1 and indexOf gives -1 for text it does not find, a
// missing amount fails even at step 15.
void TestLadderAndScores::ladderPictureListsStepsTopDown() {
    QCOMPARE(ladderAmount(15, Currency::Euro), QStringLiteral("1.000.000,00"));
    QCOMPARE(ladderAmount(11, Currency::Euro), QStringLiteral("35.000,00"));
    QCOMPARE(ladderAmount(12, Currency::Lire), QStringLiteral("125.000.000"));
    const QString svg = QString::fromUtf8(ladderSvg(Currency::Euro));
    qsizetype last = -1;
    for (int step = 15; step >= 1; --step) {
        const qsizetype at =
            svg.indexOf(QStringLiteral(">%1</text>").arg(ladderAmount(step, Currency::Euro)));
        QVERIFY2(at > last, qPrintable(QStringLiteral("step %1 out of order").arg(step)));
        last = at;
    }
    QCOMPARE(svg.count(QStringLiteral("#ff9a1f")), 6); // number and amount of steps 5, 10, 15
}

// Times carry no date. 10:59:50 to 11:00:10 is 20 seconds, and 10:05:00 to 11:00:30 is 55 minutes
// 30 seconds. 23:59:50 to 00:00:10 must also give 20, so elapsedSeconds wraps across midnight
// instead of going negative.
void TestLadderAndScores::clockCountsElapsedTime_data() {
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QTime>("now");
    QTest::addColumn<QString>("shown");
    QTest::newRow("one second") << QTime(10, 0, 0) << QTime(10, 0, 1) << "00.00.01";
    QTest::newRow("borrowing") << QTime(10, 59, 50) << QTime(11, 0, 10) << "00.00.20";
    QTest::newRow("minutes borrow") << QTime(10, 5, 0) << QTime(11, 0, 30) << "00.55.30";
    QTest::newRow("past midnight") << QTime(23, 59, 50) << QTime(0, 0, 10) << "00.00.20";
}

void TestLadderAndScores::clockCountsElapsedTime() {
    QFETCH(QTime, start);
    QFETCH(QTime, now);
    QFETCH(QString, shown);
    // The separator is passed in; with '.' an elapsed time of 20 seconds shows as 00.00.20, two
    // digits for each of hours, minutes and seconds.
    QCOMPARE(clockText(elapsedSeconds(start, now), QLatin1Char('.')), shown);
}

// The first argument is the question reached and the second a time, where a larger time gives a
// lower score for the same question (5 with 100 gives 2502, 5 with 602 gives 7). The rows pin the
// formula at sample points rather than restating it.
void TestLadderAndScores::scoreCodesRoundTripIn64Bits() {
    QCOMPARE(gameScore(0, 5000), 2);
    QCOMPARE(gameScore(14, 100), 22122);
    QCOMPARE(gameScore(5, 100), 2502);
    // Slow games score q + 2 at least: further is better, and a code that enters any table.
    QCOMPARE(gameScore(1, 128), 3);
    QCOMPARE(gameScore(5, 602), 7);
    QCOMPARE(gameScore(6, 5000), 8);
    QCOMPARE(gameScore(15, 1000), 12002);
    // The test fixes the code as score × 13572461 + 81234567. For 22122 that is about 3.0 × 10^11,
    // well past 2^31, so the code only fits in 64-bit arithmetic.
    const qint64 code = *scoreCode(22122);
    QCOMPARE(code, 22122LL * 13572461 + 81234567);
    QVERIFY(code > (1LL << 31));
    QCOMPARE(*decodeScore(code), 22122);
    // Negative scores also round-trip, so the code form does not require a positive score.
    QCOMPARE(*decodeScore(*scoreCode(-500)), -500);
    // code + 1 is not of the form score × 13572461 + 81234567, so decodeScore gives an empty
    // optional rather than a nearby score.
    QVERIFY(!decodeScore(code + 1));
    QVERIFY(!decodeScore(std::numeric_limits<qint64>::min()));
    // Half of the qint64 maximum times 13572461 would overflow, so scoreCode refuses it instead of
    // returning a wrapped value.
    QVERIFY(!scoreCode(std::numeric_limits<qint64>::max() / 2));
}

// There are three outcomes. A number with no fraction is Whole, even when written as 81234569.0 or
// padded with spaces. A literal 0, text that is not a number and empty text are all Zero. A number
// with a fraction, or one as large as 1e300, is Invalid.
void TestLadderAndScores::storedCodesAreReadStrictly_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::newRow("valid") << " 81234569 " << int(StoredCode::Whole);
    QTest::newRow("zero") << "0" << int(StoredCode::Zero);
    QTest::newRow("text") << "abc" << int(StoredCode::Zero);
    QTest::newRow("empty") << "" << int(StoredCode::Zero);
    QTest::newRow("fraction") << "81234569.5" << int(StoredCode::Invalid);
    QTest::newRow("huge") << "1e300" << int(StoredCode::Invalid);
    QTest::newRow("whole as float") << "81234569.0" << int(StoredCode::Whole);
}

void TestLadderAndScores::storedCodesAreReadStrictly() {
    QFETCH(QString, text);
    QFETCH(int, kind);
    // Only the kind is compared; whether a Whole value is a valid score code is not checked here.
    QCOMPARE(int(parseStoredCode(text).kind), kind);
}

namespace {
// Builds all ten ranks: the first codes.size() get names p1, p2, ... and the codes as decimal
// text, the rest get emptyName and "0". Codes past the tenth are ignored.
ScoreTable tableOf(const QList<qint64>& codes) {
    ScoreTable t;
    for (int i = 0; i < 10; ++i) {
        t[i].name = i < codes.size() ? QStringLiteral("p%1").arg(i + 1) : emptyName;
        t[i].value = i < codes.size() ? QString::number(codes[i]) : QStringLiteral("0");
    }
    return t;
}
} // namespace

// rank is the 1-based place the code takes, 11 meaning it does not enter, and writes counts the
// ScoreWrite records. In {900, 500, 100}, a new 500 ties the stored 500 and goes below it, at rank
// 3. Ranks 3 to 9 move to 4 to 10 (7 writes) and the new entry is the 8th. An empty table still
// gets all 10 writes because empty ranks move too.
void TestLadderAndScores::insertion_data() {
    QTest::addColumn<QList<qint64>>("codes");
    QTest::addColumn<qint64>("code");
    QTest::addColumn<int>("rank");
    QTest::addColumn<int>("writes");
    QTest::newRow("empty table") << QList<qint64>{} << qint64(500) << 1 << 10;
    QTest::newRow("tie goes below") << QList<qint64>{900, 500, 100} << qint64(500) << 3 << 8;
    QTest::newRow("new best of a full table")
        << QList<qint64>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1} << qint64(11) << 1 << 10;
    // Ties go below, so a code equal to the last of a full table cannot enter.
    QTest::newRow("not better than any")
        << QList<qint64>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1} << qint64(1) << 11 << 0;
    // Empty ranks hold "0", so a code must beat 0: -5 never enters, while the code of a score of 3
    // does.
    QTest::newRow("negative code never enters empty table")
        << QList<qint64>{} << qint64(-5) << 11 << 0;
    QTest::newRow("a slow game enters an empty table")
        << QList<qint64>{} << 3 * 13572461LL + 81234567 << 1 << 10;
}

void TestLadderAndScores::insertion() {
    QFETCH(QList<qint64>, codes);
    QFETCH(qint64, code);
    QFETCH(int, rank);
    QFETCH(int, writes);
    const ScoreTable snapshot = tableOf(codes);
    QCOMPARE(insertionRank(snapshot, code), rank);
    const std::vector<ScoreWrite> w = insertionWrites(snapshot, code, QStringLiteral("new"));
    QCOMPARE(int(w.size()), writes);
    if (w.empty())
        return;
    // The new entry is the last write; every earlier one moves a stored entry.
    QCOMPARE(w.back().rank, rank);
    QCOMPARE(w.back().code, QString::number(code));
    // Entries below move one rank down with their stored values; rank 10 falls off.
    for (std::size_t i = 0; i + 1 < w.size(); ++i) {
        // A write to rank r carries what the snapshot held at rank r - 1, which is index r - 2 of
        // the zero-based table.
        QCOMPARE(w[i].name, snapshot[w[i].rank - 2].name);
        QCOMPARE(w[i].code, snapshot[w[i].rank - 2].value);
    }
}

// scoreListText starts with CR LF, then prints one line per rank, each exactly 20 characters: the
// rank and ". ", the name, then the score at the right edge. With "4. " and a 5-digit score there
// are 11 characters left for the name and its gap. A 12-letter name becomes its first 10 letters
// plus '.', while an 11-letter one fits exactly and takes the gap itself. At rank 10 the wider
// "10. " leaves a short name padded to fill the line.
void TestLadderAndScores::listLinesAreTwentyCharactersWide() {
    ScoreTable t = tableOf({});
    t[1].name = QStringLiteral("Giovanni");
    t[1].value = QStringLiteral("1234");
    t[2].name = QStringLiteral("Un nome molto lungo");
    t[2].value = QStringLiteral("5");
    // A long name is cut to its line, keeping a space before the score and ending in '.'.
    const struct {
        int rank;
        const char* name;
        const char* value;
        const char* line;
    } cut[] = {{4, "Massimiliano Rossi", "12345", "4. Massimilia. 12345"},
               {5, "Massimiliano", "12345", "5. Massimilia. 12345"},
               {6, "Massimilian", "12345", "6. Massimilian 12345"},
               {10, "Anna", "27002", "10. Anna       27002"}};
    for (const auto& row : cut)
        t[row.rank - 1] = {QString::fromUtf8(row.name), QString::fromLatin1(row.value)};
    const QString text = scoreListText(t);
    // An empty rank prints "Vuoto" and a 0 score, padded to the same 20 characters.
    QVERIFY(text.startsWith(QStringLiteral("\r\n1. Vuoto           0\r\n")));
    // mid(2) drops the opening CR LF; the text ends without one, since otherwise split would give
    // an eleventh, empty line.
    const QStringList lines = text.mid(2).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 10); // every rank has its line
    for (const QString& line : lines)
        QCOMPARE(line.size(), 20);
    QCOMPARE(lines[1], QStringLiteral("2. Giovanni     1234"));
    // With a 1-digit score, "3. " leaves 15 characters, so the 19-letter name keeps 14 and ends in
    // '.'.
    QCOMPARE(lines[2], QStringLiteral("3. Un nome molto . 5"));
    for (const auto& row : cut)
        QCOMPARE(lines[row.rank - 1], QString::fromUtf8(row.line));
    // entryName removes the dots from a stored name, leaving the four letters.
    QCOMPARE(entryName(QStringLiteral("...A.n.n.a...")), QStringLiteral("Anna"));
}

// Both sections hold the same entry under rank 1, and the stored day under Score/Data differs from
// the one found after building. The day's table comes back empty while the all-time table keeps
// its entry, showing the decoded score 40 rather than the stored code. Data is then rewritten to
// another day.
void TestLadderAndScores::newDayEmptiesOnlyTheDaysTable() {
    MemorySettings settings;
    FakeClock clock;
    settings.write(QStringLiteral("Score"), QStringLiteral("Data"), QStringLiteral("12-11-2026"));
    const QString code = QString::number(*scoreCode(40));
    for (const QString& section : {todaySection, allTimeSection}) {
        settings.write(section, QStringLiteral("1name"), QStringLiteral("Ieri"));
        settings.write(section, QStringLiteral("1score"), code);
    }
    ScoreStore store(settings, clock);
    store.buildScoreLists(settings);
    QCOMPARE(store.todayTable[0].name, emptyName);
    QCOMPARE(store.allTimeTable[0].name, QStringLiteral("Ieri"));
    QCOMPARE(store.allTimeTable[0].value, QStringLiteral("40"));
    QCOMPARE(settings.read(QStringLiteral("Score"), QStringLiteral("Data"), {}),
             QStringLiteral("12-12-2026"));
}

// After a valid first build, 81234568 is written as the day's rank 2 score. 81234568 - 81234567 =
// 1 is not a multiple of 13572461, so it is no score code. One such code is enough to empty both
// tables in memory, remove the stored scores and the day key, and leave the two checked entries in
// the write log.
void TestLadderAndScores::anInvalidCodeClearsEveryScore() {
    MemorySettings settings;
    FakeClock clock;
    settings.write(allTimeSection, QStringLiteral("1name"), QStringLiteral("Bea"));
    settings.write(allTimeSection, QStringLiteral("1score"), QString::number(*scoreCode(40)));
    settings.write(todaySection, QStringLiteral("3name"), QStringLiteral("Ugo"));
    settings.write(todaySection, QStringLiteral("3score"), QString::number(*scoreCode(30)));
    ScoreStore store(settings, clock);
    store.buildScoreLists(settings); // every code valid: the tables hold Bea and Ugo
    QCOMPARE(store.todayTable[2].name, QStringLiteral("Ugo"));
    settings.write(todaySection, QStringLiteral("2score"), QStringLiteral("81234568"));
    store.buildScoreLists(settings);
    // What is stored now, nothing: no figure read before the bad code, nor left from before.
    for (const ScoreTable* table : {&store.todayTable, &store.allTimeTable})
        for (const ScoreEntry& e : *table)
            QVERIFY(e.name == emptyName && e.value == QStringLiteral("0"));
    QVERIFY(!settings.has(allTimeSection, QStringLiteral("1score")));
    QVERIFY(!settings.has(allTimeSection, QStringLiteral("s2")));
    QVERIFY(!settings.has(QStringLiteral("Score"), QStringLiteral("Data")));
    QVERIFY(settings.writes.contains(QStringLiteral("Score/Oggi/ss=12")));
    QVERIFY(settings.writes.contains(QStringLiteral("Score/Genera/s2=11")));
    // A third build reads only what the reset left in settings and stays empty, showing the
    // clearing was stored and not only held in memory.
    store.buildScoreLists(settings);
    QCOMPARE(store.allTimeTable[0].name, emptyName);
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, and the .moc include provides the
// meta-object code for a Q_OBJECT class declared in a .cpp file.
QTEST_GUILESS_MAIN(TestLadderAndScores)
#include "test_ladder_and_scores.moc"
