/*
 * Tests how a question list is read: comma-separated records of seven fields (question, four
 * answers, correct answer, level tag), in UTF-8 after a byte-order mark or otherwise in
 * Windows-1252. readQuestionList parses the whole text into records, indexByLevel groups record
 * indices by level tag, and drawRecord picks one with the random source. scanQuestionList is a
 * lighter path that stores byte offsets per level, so readRecordAt can parse only the drawn
 * record. Several tests require both paths to agree field by field.
 */
#include "core/question_list.h"
#include "rule_fakes.h"

#include <QtTest>

class TestQuestionList : public QObject {
    Q_OBJECT
private slots:
    void fieldSyntax_data();
    void fieldSyntax();
    void recordsAreNotBoundToLines();
    void blankLinesAfterTheLastRecordEndTheList();
    void aRecordCutShortIsReported();
    void twoUtf8ListsJoinedReadAsOne();
    void textEncodings_data();
    void textEncodings();
    void onlyWholeTagsFrom1To15AreDrawn_data();
    void onlyWholeTagsFrom1To15AreDrawn();
    void correctAnswerMustBeANumberToBeDrawn();
    void quotedNumbers_data();
    void quotedNumbers();
    void aSpreadsheetExportIsDrawnAtEveryLevel();
    void drawIsUniformAmongTheTaggedRecords();
    void aLevelWithoutRecordsDrawsNothing();
    void scanFindsWhatTheReaderFinds_data();
    void scanFindsWhatTheReaderFinds();
};

// Inside quotes, commas, line breaks and spaces are kept. Outside quotes, leading spaces are
// skipped and trailing ones dropped. Two commas in a row give an empty field, and text between a
// closing quote and the next comma is discarded. The final line end is optional and may be CR LF
// or LF.
void TestQuestionList::fieldSyntax_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("fields");
    const QStringList plain{"q", "a", "b", "c", "d", "1", "2"};
    QTest::newRow("usual line") << QByteArray("\"q\",\"a\",\"b\",\"c\",\"d\",1,2\r\n") << plain;
    QTest::newRow("LF line end") << QByteArray("\"q\",\"a\",\"b\",\"c\",\"d\",1,2\n") << plain;
    QTest::newRow("no final line end") << QByteArray("\"q\",\"a\",\"b\",\"c\",\"d\",1,2") << plain;
    QTest::newRow("commas inside quotes")
        << QByteArray("\"q, with, commas\",\"a\",\"b\",\"c\",\"d\",1,2")
        << QStringList{"q, with, commas", "a", "b", "c", "d", "1", "2"};
    QTest::newRow("line break inside quotes")
        << QByteArray("\"two\r\nlines\",\"a\",\"b\",\"c\",\"d\",1,2")
        << QStringList{"two\r\nlines", "a", "b", "c", "d", "1", "2"};
    QTest::newRow("spaces before fields skipped")
        << QByteArray("  \"q\",   \"a\", b,\"c\",\"d\",  1,   2") << plain;
    QTest::newRow("trailing spaces of unquoted fields dropped")
        << QByteArray("q  ,a ,b,c,d,1   ,2  ") << plain;
    QTest::newRow("spaces inside quotes kept") << QByteArray("\" q \",\"a\",\"b\",\"c\",\"d\",1,2")
                                               << QStringList{" q ", "a", "b", "c", "d", "1", "2"};
    QTest::newRow("two separators give an empty field")
        << QByteArray("\"q\",,\"b\",\"c\",\"d\",1,2")
        << QStringList{"q", "", "b", "c", "d", "1", "2"};
    QTest::newRow("text after a closing quote is ignored")
        << QByteArray("\"q\"junk,\"a\" x,\"b\",\"c\",\"d\",1,2") << plain;
}

void TestQuestionList::fieldSyntax() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, fields);
    // Every row is one record whose answer field is 1 and whose level tag is 2, so the parse must
    // place both numbers in the right fields.
    const QuestionList list = readQuestionList(text);
    QVERIFY(!list.cutShort);
    QCOMPARE(list.records.size(), std::size_t(1));
    QStringList got;
    for (const ListField& f : list.records[0].fields)
        got << f.text;
    QCOMPARE(got, fields);
    QCOMPARE(list.records[0].levelTag(), 2);
    QCOMPARE(list.records[0].correctAnswer(), 1);
}

void TestQuestionList::recordsAreNotBoundToLines() {
    const QuestionList list = readQuestionList("\"q1\",\"a\"\r\n\"b\",\"c\",\"d\"\r\n3\r\n1\r\n"
                                               "\"q2\",\"a\",\"b\",\"c\",\"d\",4,2\r\n");
    QCOMPARE(list.records.size(), std::size_t(2));
    QCOMPARE(list.records[0].correctAnswer(), 3);
    QCOMPARE(list.records[0].levelTag(), 1);
    QCOMPARE(list.records[1].question(), QStringLiteral("q2"));
    QCOMPARE(list.records[1].line(), 5);
}

// Trailing empty or space-only lines, with either line end, add no record and do not count as a
// record cut short.
void TestQuestionList::blankLinesAfterTheLastRecordEndTheList() {
    const QuestionList list =
        readQuestionList("\"q\",\"a\",\"b\",\"c\",\"d\",1,1\r\n\r\n   \r\n\n");
    QVERIFY(!list.cutShort);
    QCOMPARE(list.records.size(), std::size_t(1));
}

// A record that stops after five fields is reported with the line it started on and the number of
// fields read.
void TestQuestionList::aRecordCutShortIsReported() {
    const QuestionList list = readQuestionList("\"q\",\"a\",\"b\",\"c\",\"d\",1,1\r\n"
                                               "\"q2\",\"a\",\"b\",\"c\",\r\n");
    QVERIFY(list.cutShort);
    QCOMPARE(list.cutShortLine, 2);
    QCOMPARE(list.cutShortFields, 5);
    // With an unclosed quote the last field takes the rest of the text and the record counts as
    // complete, but its level tag is 0, so indexByLevel leaves it out.
    const QuestionList open = readQuestionList("\"q\",\"a\",\"b\",\"c\",\"d\",1,\"1");
    QVERIFY(!open.cutShort); // an unclosed quote runs to the end of the text
    QCOMPARE(open.records[0].levelTag(), 0);
}

// `cat a.txt b.txt`: the second file's mark lands before the quote of its first question.
void TestQuestionList::twoUtf8ListsJoinedReadAsOne() {
    const QByteArray first = "\xEF\xBB\xBF\"Prima, sì\",\"a\",\"b\",\"c\",\"d\",1,1\r\n";
    const QByteArray second = "\xEF\xBB\xBF\"Seconda, no\",\"e\",\"f\",\"g\",\"h\",2,2\r\n";
    const QByteArray joined = first + second + "\xEF\xBB\xBF";
    const QuestionList list = readQuestionList(joined);
    QVERIFY(!list.cutShort);
    QCOMPARE(list.records.size(), std::size_t(2));
    QCOMPARE(list.records[1].question(), QStringLiteral("Seconda, no"));
    QVERIFY(list.records[1].fields[0].quoted);
    QCOMPARE(list.records[1].answer(3), QStringLiteral("h"));
    QCOMPARE(list.records[1].levelTag(), 2);
    QCOMPARE(list.records[1].line(), 2);
    const ListScan scan = scanQuestionList(joined);
    QCOMPARE(scan.records, qsizetype(2));
    QCOMPARE(readRecordAt(joined, scan.byLevel[1].at(0), scan.utf8).question(),
             QStringLiteral("Seconda, no"));
}

// Without a mark the bytes are Windows-1252, where 0x80 is the euro sign and 0x93, 0x94 and 0x85
// are curly quotes and an ellipsis. After a mark they are UTF-8. In a Windows-1252 list the same
// three mark bytes are ordinary characters.
void TestQuestionList::textEncodings_data() {
    QTest::addColumn<QByteArray>("question");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Windows-1252 accents")
        << QByteArray("Perch\xe9 l'\xe0 e l'\xf9?") << QStringLiteral("Perché l'à e l'ù?");
    QTest::newRow("Windows-1252 euro and quotes")
        << QByteArray("\x80 \x93x\x94 \x85") << QStringLiteral("€ “x” …");
    QTest::newRow("UTF-8 after a byte-order mark")
        << QByteArray("\xEF\xBB\xBFPerch\xC3\xA9 \xE2\x82\xAC") << QStringLiteral("Perché €");
    // U+FEFF is never text: a second mark, or one inside a field, is dropped.
    QTest::newRow("UTF-8 with U+FEFF at the start and inside")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx\xEF\xBB\xBFy") << QStringLiteral("xy");
    QTest::newRow("Windows-1252 bytes of a mark stay text")
        << QByteArray("x\xEF\xBB\xBF") << QStringLiteral("xï»¿");
}

void TestQuestionList::textEncodings() {
    QFETCH(QByteArray, question);
    QFETCH(QString, expected);
    QByteArray text = question;
    const bool bom = text.startsWith("\xEF\xBB\xBF");
    // The row becomes the question field. A leading mark is put back before the opening quote so
    // it still sets the encoding, and utf8 must be true exactly when it is there.
    text = (bom ? QByteArray("\xEF\xBB\xBF\"") + text.mid(3) : "\"" + text) +
           "\",\"a\",\"b\",\"c\",\"d\",1,1";
    const QuestionList list = readQuestionList(text);
    QCOMPARE(list.records.at(0).question(), expected);
    QCOMPARE(list.utf8, bom);
}

// Only whole numbers from 1 to 15 are levels, quoted or not, and 7.0 counts as 7. 0, 16, 7.5, a
// word and 1e300 all give tag 0.
void TestQuestionList::onlyWholeTagsFrom1To15AreDrawn_data() {
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<int>("level");
    QTest::newRow("7") << QByteArray("7") << 7;
    QTest::newRow("15") << QByteArray("15") << 15;
    QTest::newRow("7.0") << QByteArray("7.0") << 7;
    QTest::newRow("quoted 7") << QByteArray("\"7\"") << 7;
    QTest::newRow("quoted 15") << QByteArray("\"15\"") << 15;
    QTest::newRow("quoted 16") << QByteArray("\"16\"") << 0;
    QTest::newRow("quoted 0") << QByteArray("\"0\"") << 0;
    QTest::newRow("quoted 7.5") << QByteArray("\"7.5\"") << 0;
    QTest::newRow("16") << QByteArray("16") << 0;
    QTest::newRow("0") << QByteArray("0") << 0;
    QTest::newRow("7.5") << QByteArray("7.5") << 0;
    QTest::newRow("text") << QByteArray("sette") << 0;
    QTest::newRow("huge") << QByteArray("1e300") << 0;
}

void TestQuestionList::onlyWholeTagsFrom1To15AreDrawn() {
    QFETCH(QByteArray, tag);
    QFETCH(int, level);
    const QuestionList list = readQuestionList("\"q\",\"a\",\"b\",\"c\",\"d\",2," + tag);
    QCOMPARE(list.records.at(0).levelTag(), level);
    const LevelIndex index = indexByLevel(list);
    // byLevel[L] holds the records tagged L + 1, so a valid tag fills exactly one list and tag 0
    // fills none.
    for (int L = 0; L < questionCount; ++L)
        QCOMPARE(index.byLevel[L].size(), std::size_t(L + 1 == level ? 1 : 0));
}

void TestQuestionList::correctAnswerMustBeANumberToBeDrawn() {
    // All four records are tagged level 1; the answers are a letter, 7, a fraction and a quoted
    // whole number, at indices 0 to 3.
    const QuestionList list = readQuestionList("\"text\",\"a\",\"b\",\"c\",\"d\",\"B\",1\r\n"
                                               "\"seven\",\"a\",\"b\",\"c\",\"d\",7,1\r\n"
                                               "\"half\",\"a\",\"b\",\"c\",\"d\",\"2.5\",1\r\n"
                                               "\"quoted\",\"a\",\"b\",\"c\",\"d\",\"2\",1\r\n");
    const LevelIndex index = indexByLevel(list);
    // A number outside 1..4 is drawn (nobody can be right); text and fractions never are.
    QCOMPARE(index.byLevel[0], (std::vector<int>{1, 3}));
    QCOMPARE(list.records[1].correctAnswer(), 7);
    QCOMPARE(list.records[3].correctAnswer(), 2);
}

// Inside quotes, as a spreadsheet writes every cell: a whole number reads as that number, with
// the limits of an unquoted one; anything else stays text.
void TestQuestionList::quotedNumbers_data() {
    // Signs, leading zeros, ten digits, surrounding spaces and ".0" are accepted. Inner spaces,
    // tabs, line ends, a decimal comma, fractions and values beyond int are not. In UTF-8 a mark
    // inside the cell is dropped, so "1", mark, "2" reads 12. In Windows-1252 the same bytes are
    // letters and spoil the number.
    QTest::addColumn<QByteArray>("inside");
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<int>("value");
    QTest::newRow("3") << QByteArray("3") << false << true << 3;
    QTest::newRow("12 in UTF-8") << QByteArray("12") << true << true << 12;
    QTest::newRow("spaces around") << QByteArray("  3 ") << false << true << 3;
    QTest::newRow("leading zero") << QByteArray("03") << false << true << 3;
    QTest::newRow("plus sign") << QByteArray("+3") << false << true << 3;
    QTest::newRow("negative") << QByteArray("-2") << false << true << -2;
    QTest::newRow("3.0") << QByteArray("3.0") << false << true << 3;
    QTest::newRow("ten digits") << QByteArray("0000000003") << false << true << 3;
    QTest::newRow("mark before, UTF-8") << QByteArray("\xEF\xBB\xBF"
                                                      "3")
                                        << true << true << 3;
    QTest::newRow("mark inside, UTF-8") << QByteArray("1\xEF\xBB\xBF"
                                                      "2")
                                        << true << true << 12;
    QTest::newRow("mark bytes, Windows-1252") << QByteArray("\xEF\xBB\xBF"
                                                            "3")
                                              << false << false << 0;
    QTest::newRow("3.5") << QByteArray("3.5") << false << false << 0;
    QTest::newRow("decimal comma") << QByteArray("3,0") << false << false << 0;
    QTest::newRow("word") << QByteArray("tre") << false << false << 0;
    QTest::newRow("empty") << QByteArray("") << false << false << 0;
    QTest::newRow("space inside") << QByteArray("1 2") << false << false << 0;
    QTest::newRow("tab after") << QByteArray("3\t") << false << false << 0;
    QTest::newRow("line end after") << QByteArray("3\r\n") << false << false << 0;
    QTest::newRow("beyond int") << QByteArray("3000000000") << false << false << 0;
    QTest::newRow("huge") << QByteArray("1e300") << false << false << 0;
}

void TestQuestionList::quotedNumbers() {
    QFETCH(QByteArray, inside);
    QFETCH(bool, utf8);
    QFETCH(bool, whole);
    QFETCH(int, value);
    // The same cell fills both the answer and the level tag, so one row checks both readings. Only
    // UTF-8 rows get a mark in front.
    const QByteArray text = (utf8 ? QByteArray("\xEF\xBB\xBF") : QByteArray()) +
                            "\"q\",\"a\",\"b\",\"c\",\"d\",\"" + inside + "\",\"" + inside +
                            "\"\r\n";
    const QuestionList list = readQuestionList(text);
    QCOMPARE(list.records.size(), std::size_t(1));
    const QuestionRecord& record = list.records[0];
    QVERIFY(record.fields[5].quoted && record.fields[6].quoted);
    QCOMPARE(record.fields[5].text, decodeListText(inside, utf8)); // the text is not touched
    QCOMPARE(record.fields[5].numeric, whole);
    QCOMPARE(record.hasCorrectNumber(), whole);
    QCOMPARE(record.correctAnswer(), value);
    // A whole value is a level only in 1..questionCount; -2, for example, is a valid answer number
    // but gives level 0.
    const int level = value >= 1 && value <= questionCount ? value : 0;
    QCOMPARE(record.levelTag(), level);
    // The game's scan draws it exactly where the whole reader puts it.
    const ListScan scan = scanQuestionList(text);
    for (int L = 0; L < questionCount; ++L)
        QCOMPARE(scan.byLevel[L].size(), std::size_t(L + 1 == level ? 1 : 0));
    if (level > 0)
        QCOMPARE(readRecordAt(text, scan.byLevel[level - 1][0], scan.utf8).correctAnswer(), value);
}

// A list saved from a spreadsheet: every field quoted, CR LF line ends, a line break in a cell.
void TestQuestionList::aSpreadsheetExportIsDrawnAtEveryLevel() {
    // The raw bytes are checked for quoted numbers and CR LF before parsing, so the fixture is
    // known to hold the quoting style under test.
    QFile file(QStringLiteral(KREL_FIXTURES "/lista/foglio_di_calcolo.csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.contains(",\"Leonardo da Vinci\",\"4\",\"6\"\r\n"));
    // Right answer and level of each record, in the order of the file.
    const std::vector<std::pair<int, int>> expected{
        {2, 1},  {1, 2},  {2, 3},  {1, 4},  {3, 5},  {4, 6},  {2, 7},  {3, 8}, {3, 9},
        {1, 10}, {2, 11}, {2, 12}, {3, 13}, {2, 14}, {2, 15}, {4, 15}, {1, 8}, {3, 1}};
    const QuestionList list = readQuestionList(text);
    QVERIFY(!list.cutShort);
    std::vector<std::pair<int, int>> read;
    for (const QuestionRecord& record : list.records)
        read.emplace_back(record.correctAnswer(), record.levelTag());
    QCOMPARE(read, expected);
    QCOMPARE(list.records.back().line(), 18);

    // As the game draws: scan, one offset per level, only that record read. Drawing the last
    // candidate of each level picks the later record where a level has two.
    const ListScan scan = scanQuestionList(text);
    QCOMPARE(scan.records, qsizetype(expected.size()));
    ScriptedRandom random;
    for (int L = 0; L < questionCount; ++L) {
        random.values = {0.999};
        const qsizetype offset = drawRecordOffset(scan, L, random);
        QVERIFY2(offset >= 0, qPrintable(QStringLiteral("no question for level %1").arg(L + 1)));
        const QuestionRecord drawn = readRecordAt(text, offset, scan.utf8);
        int r = static_cast<int>(expected.size()) - 1;
        // r walks back from the end to the last record tagged L + 1, the one a draw of 0.999 must
        // return.
        while (expected[r].second != L + 1)
            --r;
        QCOMPARE(drawn.question(), list.records[r].question());
        QCOMPARE(drawn.correctAnswer(), expected[r].first);
        QCOMPARE(drawn.levelTag(), L + 1);
    }
    // Each level drawn costs one reseed, so the count equals the number of levels.
    QCOMPARE(random.reseeds, questionCount);
}

// Six records alternate tags 3 and 4, so level index 2 holds records 0, 2 and 4. The values 0.0,
// 0.34 and 0.99 pick the first, second and third, as 0.34 × 3 = 1.02 and 0.99 × 3 = 2.97 round
// down to 1 and 2.
void TestQuestionList::drawIsUniformAmongTheTaggedRecords() {
    QByteArray text;
    for (int i = 0; i < 6; ++i)
        text += "\"q" + QByteArray::number(i) + "\",\"a\",\"b\",\"c\",\"d\",1," +
                QByteArray::number(i % 2 == 0 ? 3 : 4) + "\r\n";
    const LevelIndex index = indexByLevel(readQuestionList(text));
    ScriptedRandom random;
    random.values = {0.0, 0.34, 0.99};
    QCOMPARE(drawRecord(index, 2, random), 0);
    QCOMPARE(drawRecord(index, 2, random), 2);
    QCOMPARE(drawRecord(index, 2, random), 4);
    QCOMPARE(random.reseeds, 3);
}

void TestQuestionList::aLevelWithoutRecordsDrawsNothing() {
    // Only the first level has a record. Asking for level indices 6 and 15 returns -1 and uses no
    // value from the random source.
    const LevelIndex index = indexByLevel(readQuestionList("\"q\",\"a\",\"b\",\"c\",\"d\",1,1"));
    ScriptedRandom random;
    QCOMPARE(drawRecord(index, 6, random), -1);
    QCOMPARE(drawRecord(index, 15, random), -1);
    QCOMPARE(random.draws, 0);
}

void TestQuestionList::scanFindsWhatTheReaderFinds_data() {
    QTest::addColumn<QByteArray>("text");
    // Mixes leading spaces, a line break inside quotes with an LF end, a quoted tag, trailing
    // spaces, a quoted answer, a fractional tag, level 15 and a trailing blank line. The third row
    // adds a record cut short.
    const QByteArray mixed = "  \"uno, con virgola\",\"a\",\"b\",\"c\",\"d\",1,1\r\n"
                             "\"due\r\nrighe\",a,b,c,d,2,1\n"
                             "\"tag tra virgolette\",\"a\",\"b\",\"c\",\"d\",3,\"2\"\r\n"
                             "tre   ,a,b,c,d,4,2\r\n"
                             "\"risposta testo\",a,b,c,d,\"1\",2\r\n"
                             "\"livello a metà\",a,b,c,d,\"1\",\"2.5\"\r\n"
                             "\"quindici\",a,b,c,d,1,15\r\n\r\n";
    QTest::newRow("Windows-1252") << mixed;
    QTest::newRow("UTF-8 with a mark") << QByteArray("\xEF\xBB\xBF") + mixed;
    QTest::newRow("cut short") << mixed + "\"q\",\"a\"";
}

void TestQuestionList::scanFindsWhatTheReaderFinds() {
    QFETCH(QByteArray, text);
    const QuestionList list = readQuestionList(text);
    const LevelIndex index = indexByLevel(list);
    const ListScan scan = scanQuestionList(text);
    // Cut-short detection and encoding must match; when the text is cut short only these two are
    // compared.
    QCOMPARE(scan.cutShort, list.cutShort);
    QCOMPARE(scan.utf8, list.utf8);
    if (list.cutShort)
        return;
    QCOMPARE(scan.records, qsizetype(list.records.size()));
    for (int L = 0; L < questionCount; ++L) {
        QCOMPARE(scan.byLevel[L].size(), index.byLevel[L].size());
        for (std::size_t i = 0; i < scan.byLevel[L].size(); ++i) {
            // Offsets from the scan, read one at a time, must give the same seven field texts as
            // the full reader, in the same order within each level.
            const QuestionRecord found = readRecordAt(text, scan.byLevel[L][i], scan.utf8);
            const QuestionRecord& expected = list.records[index.byLevel[L][i]];
            for (int f = 0; f < 7; ++f)
                QCOMPARE(found.fields[f].text, expected.fields[f].text);
        }
    }
    // Level 1 holds the first two records. Level 2 holds the quoted tag, the trailing-space line
    // and the quoted answer, and level 15 holds one; the 2.5 tag enters none.
    QCOMPARE(scan.byLevel[0].size(), std::size_t(2));
    QCOMPARE(scan.byLevel[1].size(), std::size_t(3));
    QCOMPARE(scan.byLevel[14].size(), std::size_t(1));
}

// Same QtTest entry point, run without a GUI.
QTEST_GUILESS_MAIN(TestQuestionList)
#include "test_question_list.moc"
