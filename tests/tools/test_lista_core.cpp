/*
 * Tests the list tool's core through Qt Test data-driven slots. It covers decoding and encoding
 * between UTF-8 and Windows-1252, the record checker and its Italian problem messages, the
 * playability verdict, per-level statistics, and reading and writing list files. Helpers at the
 * top build comma-separated records and reduce each Problem to a short tag string, so most
 * expected results are plain string lists compared against verifyPlain's output. The encoding
 * tests read their output back through the game's own functions (readQuestionList,
 * decodeListText), which ties the tool's bytes to what the game shows. Every random generator has
 * a fixed seed, so each run sees the same inputs.
 */
#include "core/question_list.h"
#include "lista_check.h"
#include "lista_files.h"
#include "lista_stats.h"
#include "lista_text.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using lista::Problem;
using lista::ProblemKind;

namespace {

// One record as authors write it: quoted texts, unquoted numbers.
QByteArray record(const QByteArray& question, int correct, const QByteArray& level,
                  const QByteArray& answerA = "a") {
    // Writes seven fields: a quoted question, four quoted answers (only A can vary, for the length
    // tests), then the right answer and level left bare, ended by CRLF. The fields are numbered
    // from 0, so the tags below use 5 for the right answer and 6 for the level. The level is
    // passed as raw bytes, so callers can write "2.5", "tre" or a quoted "3" into it.
    return "\"" + question + "\",\"" + answerA + "\",\"b\",\"c\",\"d\"," +
           QByteArray::number(correct) + "," + level + "\r\n";
}

// A record whose right answer and level are written as given, quotes included.
QByteArray cells(const QByteArray& correct, const QByteArray& level) {
    // Unlike record, the right answer is also raw bytes, so a test can quote it. For example
    // cells("\"2\"", "1") puts the right answer inside quotes, and any problem it raises is tagged
    // on field 5.
    return "\"q\",\"a\",\"b\",\"c\",\"d\"," + correct + "," + level + "\r\n";
}

// A list with one good record for each level.
QByteArray fullList() {
    QByteArray text;
    // Levels run from 1 to questionCount, each with right answer 1 and its own question text. No
    // duplicate is raised, each level has exactly one drawable record, and the verdict tests build
    // their lists by leaving levels out of this shape.
    for (int level = 1; level <= questionCount; ++level)
        text += record("domanda " + QByteArray::number(level), 1, QByteArray::number(level));
    return text;
}

// Spells each ProblemKind as its enumerator name, so a failing QCOMPARE of tag lists reads
// clearly. The "?" fallback is reached only by a value outside the listed enumerators.
QString kindName(ProblemKind kind) {
    switch (kind) {
    case ProblemKind::CutShort:
        return "CutShort";
    case ProblemKind::RecordMidLine:
        return "RecordMidLine";
    case ProblemKind::EmptyQuestion:
        return "EmptyQuestion";
    case ProblemKind::DuplicateQuestion:
        return "DuplicateQuestion";
    case ProblemKind::EmptyAnswer:
        return "EmptyAnswer";
    case ProblemKind::LongAnswer:
        return "LongAnswer";
    case ProblemKind::CorrectAnswerQuoted:
        return "CorrectAnswerQuoted";
    case ProblemKind::CorrectAnswerNotWhole:
        return "CorrectAnswerNotWhole";
    case ProblemKind::CorrectAnswerOutOfRange:
        return "CorrectAnswerOutOfRange";
    case ProblemKind::LevelQuoted:
        return "LevelQuoted";
    case ProblemKind::LevelNotWhole:
        return "LevelNotWhole";
    }
    return "?";
}

// "Kind line:field", with "/detail" where the detail carries meaning.
QStringList tags(const std::vector<Problem>& problems) {
    QStringList out;
    for (const Problem& p : problems) {
        QString t = QStringLiteral("%1 %2:%3").arg(kindName(p.kind)).arg(p.line).arg(p.field);
        if (p.kind == ProblemKind::DuplicateQuestion || p.kind == ProblemKind::LongAnswer ||
            p.kind == ProblemKind::CutShort)
            t += QStringLiteral("/%1").arg(p.detail);
        out << t;
    }
    return out;
}

int countLines(QByteArrayView text) {
    // Asks lineAtOffset for the line at the very end of the text, which is the highest line number
    // a problem may carry. The noise test uses it as an upper bound.
    return lista::lineAtOffset(text, text.size());
}

} // namespace

// Each name_data slot fills a table, and QtTest runs the slot of the same name once per row,
// reading the columns with QFETCH. Slots without a _data partner run once.
class TestListaCore : public QObject {
    Q_OBJECT
private slots:
    void firstInvalidUtf8_data();
    void firstInvalidUtf8();
    void decodeInputText_data();
    void decodeInputText();
    void marksInsideTheTextAreDropped_data();
    void marksInsideTheTextAreDropped();
    void encodeChoosesTheCodePage_data();
    void encodeChoosesTheCodePage();
    void everyWindows1252ByteEncodesBackToItself();
    void randomTextsSurviveEncodingAndTheGameDecoder();
    void listTextToUtf8_data();
    void listTextToUtf8();
    void verifyFindsEachProblem_data();
    void verifyFindsEachProblem();
    void problemLinesNameLineFieldAndSeverity();
    void problemLinesQuoteFieldsLiterally_data();
    void problemLinesQuoteFieldsLiterally();
    void quotedFieldsSayWhyTheyAreNotDrawn_data();
    void quotedFieldsSayWhyTheyAreNotDrawn();
    void checkListKeepsProblemsUpToALimit_data();
    void checkListKeepsProblemsUpToALimit();
    void drawableTableCountsWhatTheGameDraws();
    void verdict_data();
    void verdict();
    void tooLargeListIsNotPlayable();
    void arbitraryBytesGiveAConsistentReport_data();
    void arbitraryBytesGiveAConsistentReport();
    void leadingNumber_data();
    void leadingNumber();
    void statisticsCountSpreadAndTellsPerLevel();
    void readListFileRefusesWhatTheGameRefuses();
    void atomicWriteLeavesNothingOnFailure();
};

void TestListaCore::firstInvalidUtf8_data() {
    // The offset is the index of the first byte that begins no well-formed UTF-8 sequence, or -1
    // when every byte is well-formed. For example, in "caff\xE8 ok" the lead byte at index 4 is
    // followed by a space instead of a continuation byte, so 4 is expected.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("offset");
    QTest::newRow("ASCII") << QByteArray("\"q\",\"a\",1,2\r\n") << -1;
    QTest::newRow("two-byte letter") << QByteArray("caff\xC3\xA8") << -1;
    QTest::newRow("three-byte euro") << QByteArray("\xE2\x82\xAC") << -1;
    QTest::newRow("four-byte emoji") << QByteArray("x\xF0\x9F\x98\x80y") << -1;
    QTest::newRow("Windows-1252 letter") << QByteArray("caff\xE8 ok") << 4;
    QTest::newRow("lone continuation") << QByteArray("a\x80") << 1;
    // Overlong forms, surrogates, code points above U+10FFFF and a sequence cut at the end must
    // all be rejected at the index where their lead byte sits.
    QTest::newRow("overlong two bytes") << QByteArray("\xC0\xAF") << 0;
    QTest::newRow("overlong three bytes") << QByteArray("ab\xE0\x80\xAF") << 2;
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << 0;
    QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << 0;
    QTest::newRow("cut at the end") << QByteArray("ab\xE2\x82") << 2;
    QTest::newRow("bad second continuation") << QByteArray("\xE2\x82(") << 0;
}

void TestListaCore::firstInvalidUtf8() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, offset);
    QCOMPARE(lista::firstInvalidUtf8(bytes), qsizetype(offset));
    // Qt's own decoder agrees on what is well-formed.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // With Stateless, an incomplete sequence at the end counts as an error instead of being held
    // back for more input, which the "cut at the end" row relies on.
    const QString decoded = decoder(bytes);
    // Qt must report an error exactly for the rows where firstInvalidUtf8 returns an offset.
    QCOMPARE(!decoder.hasError(), offset < 0);
}

void TestListaCore::decodeInputText_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("windows1252");
    QTest::addColumn<int>("badLine");
    QTest::addColumn<bool>("error");
    QTest::newRow("UTF-8") << QByteArray("caff\xC3\xA8 \xC5\x82") << QString("caffè ł") << false
                           << 0 << false;
    QTest::newRow("UTF-8 with BOM, BOM dropped")
        << QByteArray("\xEF\xBB\xBF\xC3\xA8") << QString("è") << false << 0 << false;
    QTest::newRow("Windows-1252 when not UTF-8")
        << QByteArray("uno\r\ndue\r\ncaff\xE8 \x80") << QString("uno\r\ndue\r\ncaffè €") << true
        << 3 << false;
    QTest::newRow("BOM before bytes that are not UTF-8")
        << QByteArray("\xEF\xBB\xBFok\n\xE8") << QString() << false << 0 << true;
}

void TestListaCore::decodeInputText() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(bool, windows1252);
    QFETCH(int, badLine);
    QFETCH(bool, error);
    const lista::InputText in = lista::decodeInputText(bytes);
    QCOMPARE(!in.error.isEmpty(), error);
    if (error) {
        QVERIFY2(in.error.contains("riga 2"), qPrintable(in.error));
        return;
    }
    QCOMPARE(in.text, text);
    QCOMPARE(in.readAsWindows1252, windows1252);
    QCOMPARE(in.firstNonUtf8Line, badLine);
}

// U+FEFF is never text: cifra drops every one past the leading mark, and what it writes comes
// back the same from the game and from decifra followed by cifra.
void TestListaCore::marksInsideTheTextAreDropped_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("marks");
    QTest::addColumn<int>("firstLine");
    QTest::newRow("two marks at the start")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\x42\x1E") << QString("B\x1E") << 1 << 1;
    QTest::newRow("two lists joined")
        << QByteArray("\xEF\xBB\xBF\"uno\"\r\n\xEF\xBB\xBF\"due\"\r\n\xEF\xBB\xBF\"tr\xC3\xA9\"")
        << QString("\"uno\"\r\n\"due\"\r\n\"tré\"") << 2 << 2;
    QTest::newRow("inside a word, no leading mark")
        << QByteArray("a\nb\xEF\xBB\xBF\xC5\x82") << QString("a\nbł") << 1 << 2;
    QTest::newRow("none") << QByteArray("\xEF\xBB\xBFq") << QString("q") << 0 << 0;
}

void TestListaCore::marksInsideTheTextAreDropped() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(int, marks);
    QFETCH(int, firstLine);
    // Besides checking the decode, this re-encodes the text and requires two other readers to
    // agree with it: the game's decodeListText on the encoded body, and listTextToUtf8 followed by
    // a second decodeInputText.
    const lista::InputText in = lista::decodeInputText(bytes);
    QVERIFY(in.error.isEmpty());
    QCOMPARE(in.text, text);
    QCOMPARE(in.marksDropped, marks);
    QCOMPARE(in.firstMarkLine, firstLine);
    const lista::EncodedList encoded = lista::encodeListText(in.text);
    // When encodeListText picks UTF-8 it writes a 3-byte byte-order mark first, so the game
    // decoder is given only the body after it.
    const QByteArrayView body = QByteArrayView(encoded.bytes).sliced(encoded.utf8 ? 3 : 0);
    QCOMPARE(decodeListText(body, encoded.utf8), text);
    const QByteArray decifra = lista::listTextToUtf8(encoded.bytes);
    QCOMPARE(lista::decodeInputText(decifra).text, text);
}

void TestListaCore::encodeChoosesTheCodePage_data() {
    // A text whose characters all fit Windows-1252 is written in that code page with no BOM. One
    // character outside it makes the whole output UTF-8 with a BOM, as the "è ł" row shows.
    // U+0081, which Windows-1252 leaves unassigned, maps straight to byte 0x81.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8");
    QTest::newRow("ASCII") << QString("\"q\",1,2\r\n") << QByteArray("\"q\",1,2\r\n") << false;
    QTest::newRow("Latin-1 letter") << QString("perché") << QByteArray("perch\xE9") << false;
    QTest::newRow("Windows-1252 extras")
        << QString("€ œ “x”") << QByteArray("\x80 \x9C \x93x\x94") << false;
    QTest::newRow("unassigned byte passes through")
        << QString(QChar(0x81)) << QByteArray("\x81") << false;
    QTest::newRow("Polish letter") << QString("łódź")
                                   << QByteArray("\xEF\xBB\xBF\xC5\x82\xC3\xB3"
                                                 "d\xC5\xBA")
                                   << true;
    QTest::newRow("emoji") << QString::fromUtf8("ok \xF0\x9F\x98\x80")
                           << QByteArray("\xEF\xBB\xBFok \xF0\x9F\x98\x80") << true;
    QTest::newRow("one character outside makes the whole text UTF-8")
        << QString("è ł") << QByteArray("\xEF\xBB\xBF\xC3\xA8 \xC5\x82") << true;
    // This text, written in Windows-1252, would begin with the same three bytes as a BOM. The
    // encoder writes UTF-8 instead, and the read-back in the test slot confirms that the game
    // recovers the text.
    QTest::newRow("Windows-1252 bytes that would look like a byte-order mark")
        << QString::fromUtf8("\xC3\xAF\xC2\xBB\xC2\xBFq")
        << QByteArray("\xEF\xBB\xBF\xC3\xAF\xC2\xBB\xC2\xBFq") << true;
}

void TestListaCore::encodeChoosesTheCodePage() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);
    const lista::EncodedList encoded = lista::encodeListText(text);
    // Compared as hex strings, so a mismatch prints readable bytes.
    QCOMPARE(encoded.bytes.toHex(' '), bytes.toHex(' '));
    QCOMPARE(encoded.utf8, utf8);
    // The game reads back exactly the text.
    const QuestionList list = readQuestionList(encoded.bytes);
    QCOMPARE(list.utf8, utf8);
    QCOMPARE(decodeListText(QByteArrayView(encoded.bytes).sliced(utf8 ? 3 : 0), utf8), text);
}

void TestListaCore::everyWindows1252ByteEncodesBackToItself() {
    // For each of the 256 single bytes, the game's Windows-1252 decode followed by encodeListText
    // must give back that byte and stay in Windows-1252, including the unassigned bytes. A failure
    // prints the byte in hex.
    for (int b = 0; b < 256; ++b) {
        const QByteArray byte(1, static_cast<char>(b));
        const lista::EncodedList encoded = lista::encodeListText(decodeListText(byte, false));
        QVERIFY2(!encoded.utf8 && encoded.bytes == byte, qPrintable(QString::number(b, 16)));
    }
}

void TestListaCore::randomTextsSurviveEncodingAndTheGameDecoder() {
    // Seed 1234 fixes the 200 texts, each 1 to 39 characters long, since bounded excludes its
    // upper end.
    QRandomGenerator random(1234);
    for (int round = 0; round < 200; ++round) {
        QString text;
        const int length = static_cast<int>(random.bounded(1, 40));
        // Mostly Latin-1, sometimes beyond, sometimes beyond the basic plane.
        for (int i = 0; i < length; ++i) {
            const quint32 pick = random.bounded(10);
            // Seven picks in ten fall in 0x20..0xFF, two in 0x100..0xD7FF, and one in
            // 0x10000..0x10FFFF. The ranges skip the surrogate block, so every code point is a
            // valid character.
            const char32_t c = pick < 7   ? random.bounded(0x20, 0x100)
                               : pick < 9 ? random.bounded(0x100, 0xD800)
                                          : random.bounded(0x10000, 0x110000);
            // A code point above 0xFFFF becomes a surrogate pair here, so the UTF-8 path also sees
            // 4-byte sequences.
            text += QString::fromUcs4(&c, 1);
        }
        const lista::EncodedList encoded = lista::encodeListText(text);
        const QByteArrayView body = QByteArrayView(encoded.bytes).sliced(encoded.utf8 ? 3 : 0);
        // The output starts with the UTF-8 byte-order mark exactly when encodeListText reports
        // UTF-8, so the flag and the bytes agree.
        QCOMPARE(encoded.bytes.startsWith(lista::utf8Bom), encoded.utf8);
        QCOMPARE(decodeListText(body, encoded.utf8), text);
    }
}

void TestListaCore::listTextToUtf8_data() {
    // listTextToUtf8 reads a list the way the game does and writes plain UTF-8 with no BOM.
    // Windows-1252 bytes are converted, an unassigned byte keeps its own code point, marks are
    // dropped, and bad bytes after a BOM are replaced as the game shows them.
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("utf8");
    QTest::newRow("Windows-1252 converted")
        << QByteArray("caff\xE8 \x80\r\n") << QByteArray("caff\xC3\xA8 \xE2\x82\xAC\r\n");
    QTest::newRow("unassigned byte kept as its character")
        << QByteArray("\x81") << QByteArray("\xC2\x81");
    QTest::newRow("BOM dropped") << QByteArray("\xEF\xBB\xBF\xC5\x82\n")
                                 << QByteArray("\xC5\x82\n");
    // A list written by an older tool may hold U+FEFF in a field; the game does not show it.
    QTest::newRow("marks inside dropped")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\"a\xEF\xBB\xBF\xC5\x82\"")
        << QByteArray("\"a\xC5\x82\"");
    QTest::newRow("bad UTF-8 shown as the game shows it") << QByteArray("\xEF\xBB\xBF"
                                                                        "a\xFF"
                                                                        "b")
                                                          << QByteArray("a\xEF\xBF\xBD"
                                                                        "b");
}

void TestListaCore::listTextToUtf8() {
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, utf8);
    // Compared as hex so a mismatch is shown byte by byte.
    QCOMPARE(lista::listTextToUtf8(plain).toHex(' '), utf8.toHex(' '));
}

void TestListaCore::verifyFindsEachProblem_data() {
    // Each expected entry is a tag "Kind line:field", listed in the order verifyPlain reports
    // them. Field 0 is the question, 1 to 4 are answers A to D, 5 is the right answer and 6 is the
    // level. An empty list means the text must pass with no problem at all.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("expected");
    const QByteArray good = record("buona", 1, "1");
    QTest::newRow("clean records") << good + record("altra", 4, "15") << QStringList{};
    QTest::newRow("cut short at the end") << good + "\"monca\",\"a\",\"b\"\r\n"
                                          << QStringList{"CutShort 2:3/3"};
    QTest::newRow("level 0") << record("q", 1, "0") << QStringList{"LevelNotWhole 1:6"};
    QTest::newRow("level 16") << record("q", 1, "16") << QStringList{"LevelNotWhole 1:6"};
    QTest::newRow("level 2.5") << record("q", 1, "2.5") << QStringList{"LevelNotWhole 1:6"};
    QTest::newRow("level a word") << record("q", 1, "tre") << QStringList{"LevelNotWhole 1:6"};
    QTest::newRow("level missing") << record("q", 1, "") << QStringList{"LevelNotWhole 1:6"};
    // "3.0" reads as the whole number 3 and passes, while "2.5" raises LevelNotWhole.
    QTest::newRow("level 3.0 is a whole number") << record("q", 1, "3.0") << QStringList{};
    // Quoted as spreadsheets write them, whole numbers are judged as the same numbers unquoted.
    QTest::newRow("level quoted reads as its number")
        << good + cells("1", "\"3\"") << QStringList{};
    QTest::newRow("correct answer quoted reads as its number")
        << cells("\"2\"", "1") << QStringList{};
    // Spaces inside the quotes around a number are accepted, so " 4 " counts as 4.
    QTest::newRow("every field quoted") << cells("\" 4 \"", "\"15\"") << QStringList{};
    // A quoted whole number outside 1..15 raises the same kind as the bare number. Only quoted
    // text that is not a whole number gets the Quoted kinds.
    QTest::newRow("quoted level 16") << cells("1", "\"16\"") << QStringList{"LevelNotWhole 1:6"};
    QTest::newRow("quoted level 0") << cells("1", "\"0\"") << QStringList{"LevelNotWhole 1:6"};
    QTest::newRow("quoted correct answer 5")
        << cells("\"5\"", "1") << QStringList{"CorrectAnswerOutOfRange 1:5"};
    QTest::newRow("quoted level 2.5") << cells("1", "\"2.5\"") << QStringList{"LevelQuoted 1:6"};
    QTest::newRow("quoted level, a word")
        << cells("1", "\"tre\"") << QStringList{"LevelQuoted 1:6"};
    QTest::newRow("quoted level, quote never closed")
        << cells("1", "\"3").chopped(2) << QStringList{"LevelQuoted 1:6"};
    QTest::newRow("quoted correct answer, a letter")
        << cells("\"B\"", "1") << QStringList{"CorrectAnswerQuoted 1:5"};
    QTest::newRow("quoted correct answer, empty")
        << cells("\"\"", "1") << QStringList{"CorrectAnswerQuoted 1:5"};
    QTest::newRow("quoted correct answer 1.5")
        << cells("\"1.5\"", "1") << QStringList{"CorrectAnswerQuoted 1:5"};
    // A bare whole number outside 1..4 is out of range. Bare text or a fraction (the next two
    // rows) is CorrectAnswerNotWhole instead.
    QTest::newRow("correct answer 5")
        << record("q", 5, "1") << QStringList{"CorrectAnswerOutOfRange 1:5"};
    QTest::newRow("correct answer 0")
        << record("q", 0, "1") << QStringList{"CorrectAnswerOutOfRange 1:5"};
    QTest::newRow("correct answer a letter") << QByteArray("\"q\",\"a\",\"b\",\"c\",\"d\",B,1\r\n")
                                             << QStringList{"CorrectAnswerNotWhole 1:5"};
    QTest::newRow("correct answer 1.5") << QByteArray("\"q\",\"a\",\"b\",\"c\",\"d\",1.5,1\r\n")
                                        << QStringList{"CorrectAnswerNotWhole 1:5"};
    // An empty question is tagged on field 0, like the duplicate tags.
    QTest::newRow("empty question")
        << good + record("", 1, "2") << QStringList{"EmptyQuestion 2:0"};
    QTest::newRow("question of spaces only")
        << record("   ", 1, "2") << QStringList{"EmptyQuestion 1:0"};
    QTest::newRow("empty answer C")
        << QByteArray("\"q\",\"a\",\"b\",,\"d\",1,1\r\n") << QStringList{"EmptyAnswer 1:3"};
    QTest::newRow("same question ignoring case and outer spaces")
        << good + record("Chi \xE8?", 1, "1") + record("  chi \xC8? ", 2, "3")
        << QStringList{"DuplicateQuestion 3:0/2"};
    // Inner spaces are kept in the comparison, so a double space makes a different question.
    QTest::newRow("inner spaces make another question")
        << record("chi  è", 1, "1") + record("chi è", 1, "1") << QStringList{};
    // Answers of up to 26 characters pass. At 27 the tag carries the count as its detail.
    QTest::newRow("answer of 27 characters")
        << record("q", 1, "1", QByteArray(27, 'x')) << QStringList{"LongAnswer 1:1/27"};
    QTest::newRow("answer of 26 characters")
        << record("q", 1, "1", QByteArray(26, 'x')) << QStringList{};
    // The leading BOM makes the list UTF-8, where each è takes two bytes. 26 of them fill 52 bytes
    // and still pass, so the limit counts characters.
    QTest::newRow("length counts characters, not UTF-8 bytes")
        << "\xEF\xBB\xBF" + record("q", 1, "1", QString(26, QChar(0xE8)).toUtf8()) +
               record("r", 1, "1", QString(27, QChar(0xE8)).toUtf8())
        << QStringList{"LongAnswer 2:1/27"};
    QTest::newRow("line numbers count line breaks inside quotes")
        << QByteArray("\"two\r\nlines\",\"a\",\"b\",\"c\",\"d\",1,1\r\n") +
               "\"q\",,\"b\",\"c\",\"d\",1,1\r\n"
        << QStringList{"EmptyAnswer 3:1"};
    // A comma after the last field starts an empty record field: every later record shifts.
    QTest::newRow("trailing comma shifts the next record")
        << QByteArray("\"q1\",\"a\",\"b\",\"c\",\"d\",1,1,\r\n"
                      "\"q2\",\"a\",\"b\",\"c\",\"d\",1,2\r\n")
        << QStringList{"RecordMidLine 1:0", "EmptyQuestion 1:0", "CorrectAnswerQuoted 2:5",
                       "CutShort 2:1/1"};
    // One field too few on line 1: the shift runs to the end and is flagged where it starts.
    QTest::newRow("a missing field shifts all later records")
        << QByteArray("\"q1\",\"a\",\"b\",\"c\",\"d\",1\r\n"
                      "\"q2\",\"a\",\"b\",\"c\",\"d\",1,2\r\n"
                      "\"q3\",\"a\",\"b\",\"c\",\"d\",1,3\r\n"
                      "\"q4\",\"a\",\"b\",\"c\",\"d\",1,4\r\n")
        << QStringList{"LevelQuoted 2:6",         "RecordMidLine 2:0", "LevelQuoted 3:6",
                       "DuplicateQuestion 3:0/2", "LevelQuoted 4:6",   "CutShort 4:6/6"};
    // Each field of this one record fails its own check, and the problems come back in field
    // order: the empty question, the empty answer A, the 28-character answer D, the right answer
    // 9, and the quoted level "uno".
    QTest::newRow("one problem of each field in one record")
        << "\"\",\"\",\"b\",\"c\",\"" + QByteArray(28, 'd') + "\",9,\"uno\"\r\n"
        << QStringList{"EmptyQuestion 1:0", "EmptyAnswer 1:1", "LongAnswer 1:4/28",
                       "CorrectAnswerOutOfRange 1:5", "LevelQuoted 1:6"};
}

void TestListaCore::verifyFindsEachProblem() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, expected);
    // Besides the tags, the report's tallies are checked: warnings are the problems isWarning
    // marks, and errors are all the rest.
    const lista::Verified v = lista::verifyPlain(text);
    QCOMPARE(tags(v.problems), expected);
    int warnings = 0;
    for (const Problem& p : v.problems)
        warnings += lista::isWarning(p.kind) ? 1 : 0;
    QCOMPARE(v.report.warnings, warnings);
    QCOMPARE(v.report.errors, static_cast<int>(v.problems.size()) - warnings);
}

void TestListaCore::problemLinesNameLineFieldAndSeverity() {
    const QByteArray text = record("q", 1, "1", QByteArray(30, 'x')) + record("Q", 7, "\"2.5\"") +
                            "\"r\",\"a\",,\"c\",\"d\",1,tre\r\n\"monca\"";
    const lista::Verified v = lista::verifyPlain(text);
    QCOMPARE(v.problems.size(), std::size_t(7));
    for (const Problem& p : v.problems) {
        const QString line = lista::describeProblem(p);
        // Each message starts with "riga N, <field name>: " and then "avviso: " or "errore: ".
        // Only CutShort leaves out the field name.
        const QString where =
            p.kind == ProblemKind::CutShort
                ? QStringLiteral("riga %1: ").arg(p.line)
                : QStringLiteral("riga %1, %2: ").arg(p.line).arg(lista::fieldName(p.field));
        const QString severity = lista::isWarning(p.kind) ? "avviso: " : "errore: ";
        QVERIFY2(line.startsWith(where + severity), qPrintable(line));
    }
    const auto text0 = [&](int i) { return lista::describeProblem(v.problems[i]); };
    QVERIFY2(text0(0).contains("30 caratteri"), qPrintable(text0(0)));
    QVERIFY2(text0(1).contains("alla riga 1"), qPrintable(text0(1)));
    QVERIFY2(text0(2).contains("«7»"), qPrintable(text0(2)));
    QVERIFY2(text0(3).contains("«2.5»"), qPrintable(text0(3)));
    QVERIFY2(text0(5).contains("«tre»"), qPrintable(text0(5)));
    QCOMPARE(lista::fieldName(2), QStringLiteral("risposta B"));
}

void TestListaCore::problemLinesQuoteFieldsLiterally_data() {
    // The field text shown inside «» is copied as it stands. %1 and %2 are not treated as QString
    // arg placeholders, and control characters become U+FFFD. A 100-character field shows as its
    // first 39 characters followed by an ellipsis.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("level with placeholders")
        << QByteArray("\"q\",\"a\",\"b\",\"c\",\"d\",1,%1x%2\r\n") << QString("«%1x%2»");
    QTest::newRow("quoted level with a placeholder")
        << QByteArray("\"q\",\"a\",\"b\",\"c\",\"d\",1,\"%1\"\r\n") << QString("«%1»");
    QTest::newRow("correct answer with a placeholder")
        << QByteArray("\"q\",\"a\",\"b\",\"c\",\"d\",%2,1\r\n") << QString("«%2»");
    QTest::newRow("control characters replaced")
        << QByteArray("\"q\",\"a\",\"b\",\"c\",\"d\",1,\x1B[2J\x07\r\n")
        << QString("«") + QChar(0xFFFD) + "[2J" + QChar(0xFFFD) + "»";
    QTest::newRow("long field cut with an ellipsis")
        << "\"q\",\"a\",\"b\",\"c\",\"d\",1," + QByteArray(100, '7') + "\r\n"
        << QString(39, '7') + QChar(0x2026);
}

void TestListaCore::problemLinesQuoteFieldsLiterally() {
    // Each row must raise exactly one problem, and its message must contain the quoted form.
    QFETCH(QByteArray, text);
    QFETCH(QString, quoted);
    const lista::Verified v = lista::verifyPlain(text);
    QCOMPARE(v.problems.size(), std::size_t(1));
    const QString line = lista::describeProblem(v.problems[0]);
    QVERIFY2(line.contains(quoted), qPrintable(line));
}

void TestListaCore::quotedFieldsSayWhyTheyAreNotDrawn_data() {
    // These messages are compared in full, and each ends with the clause saying the game never
    // draws that question. A quoted level holding only spaces reads as missing, and a quoted 16
    // gets the same range message as an unquoted one.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("line");
    const QString never(": il gioco non pesca mai questa domanda");
    QTest::newRow("not a whole number")
        << cells("1", "\"2.5\"")
        << "riga 1, livello: errore: «2.5» tra virgolette non è un numero intero" + never;
    QTest::newRow("an empty cell")
        << cells("\"\"", "1")
        << "riga 1, risposta esatta: errore: manca la risposta esatta" + never;
    QTest::newRow("an empty level")
        << cells("1", "\"  \"") << "riga 1, livello: errore: manca il livello" + never;
    QTest::newRow("a quote never closed")
        << cells("1", "\"3").chopped(2)
        << "riga 1, livello: errore: «3» ha le virgolette aperte fino alla fine del testo" + never;
    QTest::newRow("out of range as without quotes")
        << cells("1", "\"16\"")
        << "riga 1, livello: errore: «16» non è un numero intero da 1 a 15" + never;
}

void TestListaCore::quotedFieldsSayWhyTheyAreNotDrawn() {
    QFETCH(QByteArray, text);
    QFETCH(QString, line);
    const lista::Verified v = lista::verifyPlain(text);
    // Exactly one problem per row, so the single message can be compared whole.
    QCOMPARE(v.problems.size(), std::size_t(1));
    QCOMPARE(lista::describeProblem(v.problems[0]), line);
}

void TestListaCore::checkListKeepsProblemsUpToALimit_data() {
    // keep is the limit on stored problems, and more is how many were left out, 5 minus keep with
    // a floor of 0.
    QTest::addColumn<int>("keep");
    QTest::addColumn<int>("more");
    // The list below has five problems.
    QTest::newRow("room for all") << 5 << 0;
    QTest::newRow("room for more") << 100 << 0;
    QTest::newRow("one too few") << 4 << 1;
    QTest::newRow("none") << 0 << 5;
}

void TestListaCore::checkListKeepsProblemsUpToALimit() {
    QFETCH(int, keep);
    QFETCH(int, more);
    // Record 1 has an empty question and level 0, record 2 has right answer 9, and record 3
    // repeats "q" in capitals and has the quoted word level "primo", which makes five problems.
    const QByteArray text = record("", 1, "0") + record("q", 9, "1") + record("Q", 1, "\"primo\"");
    const lista::Verified all = lista::verifyPlain(text);
    QCOMPARE(all.problems.size(), std::size_t(5));
    // checkText keeps the first keep problems in verifyPlain's order, while the error and warning
    // tallies still count all five.
    const lista::Checked checked = lista::checkText(text, keep);
    QCOMPARE(checked.moreProblems, more);
    QCOMPARE(tags(checked.problems), tags(all.problems).mid(0, 5 - more));
    QCOMPARE(checked.report.errors, all.report.errors);
    QCOMPARE(checked.report.warnings, all.report.warnings);
}

void TestListaCore::drawableTableCountsWhatTheGameDraws() {
    // Builds 300 records with seed 7, at random levels and of five kinds, and counts in expected
    // only the kinds the game draws. A right answer of 9 is out of range yet still drawn. A quoted
    // level that is not whole, or a right answer that is not a number, keeps the record out of the
    // draw.
    std::array<int, questionCount> expected{};
    QByteArray text;
    QRandomGenerator random(7);
    for (int i = 0; i < 300; ++i) {
        const int level = static_cast<int>(random.bounded(1, questionCount + 1));
        const int kind = static_cast<int>(random.bounded(5));
        const QByteArray q = "q" + QByteArray::number(i);
        const QByteArray tag = QByteArray::number(level);
        if (kind == 0) { // quoted level that is no whole number: never drawn
            text += record(q, 1, "\"" + tag + ".5\"");
        } else if (kind == 1) { // correct answer not a number: never drawn
            // This kind ends with a bare LF, so the list mixes line endings.
            text += "\"" + q + "\",\"a\",\"b\",\"c\",\"d\",x," + tag + "\n";
        } else if (kind == 2) { // every field quoted, as a spreadsheet writes it: drawn
            text += "\"" + q + "\",\"a\",\"b\",\"c\",\"d\",\"3\",\"" + tag + "\"\r\n";
            ++expected[level - 1];
        } else { // drawn, even with a correct answer out of range
            // kind 3 gives right answer 2, and kind 4 gives 9.
            text += record(q, kind == 3 ? 2 : 9, tag);
            ++expected[level - 1];
        }
    }
    const lista::Verified v = lista::verifyPlain(text);
    QCOMPARE(v.report.records, 300);
    for (int level = 0; level < questionCount; ++level)
        QCOMPARE(v.report.drawable[level], expected[level]);
    // levelTable right-aligns the level in 2 columns and the count in 7. For example, level 3 with
    // 20 drawable records reads "livello  3:      20".
    const QString table = lista::levelTable(v.report);
    for (int level = 0; level < questionCount; ++level)
        QVERIFY(table.contains(
            QStringLiteral("livello %1: %2").arg(level + 1, 2).arg(expected[level], 7)));
}

void TestListaCore::verdict_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("verdict");
    // Both lists are built from the fullList shape with some levels left out. The verdict names
    // every level that has no drawable question, and uses the singular when there is only one.
    QByteArray missing3And7;
    QByteArray missing15;
    for (int level = 1; level <= questionCount; ++level) {
        const QByteArray r = record("d" + QByteArray::number(level), 1, QByteArray::number(level));
        if (level != 3 && level != 7)
            missing3And7 += r;
        if (level != 15)
            missing15 += r;
    }
    QTest::newRow("every level") << fullList() << QString("La lista è giocabile.\n");
    QTest::newRow("levels 3 and 7 missing")
        << missing3And7
        << QString("La lista NON è giocabile: nessuna domanda pescabile per i livelli 3, 7.\n");
    QTest::newRow("level 15 missing")
        << missing15
        << QString("La lista NON è giocabile: nessuna domanda pescabile per il livello 15.\n");
    // Only blank lines, so there is no record at all and the verdict gives its own message.
    QTest::newRow("empty") << QByteArray("\r\n  \r\n")
                           << QString("La lista NON è giocabile: non contiene domande.\n");
    QTest::newRow("cut short after every level")
        << fullList() + "\"q\",\"a\""
        << QString("La lista NON è giocabile: il testo finisce a metà di un record (riga 16) e "
                   "il gioco rifiuta l'intera lista.\n");
}

void TestListaCore::verdict() {
    QFETCH(QByteArray, text);
    QFETCH(QString, verdict);
    const lista::Verified v = lista::verifyPlain(text);
    QCOMPARE(lista::verdictLine(v.report), verdict);
    // playable() must be true exactly for the playable verdict line.
    QCOMPARE(v.report.playable(), verdict == QStringLiteral("La lista è giocabile.\n"));
}

void TestListaCore::tooLargeListIsNotPlayable() {
    // The report comes from a playable list, and tooLarge is then set by hand. That flag alone
    // makes the list unplayable, and the verdict names the 64 MiB limit.
    lista::Report report = lista::verifyPlain(fullList()).report;
    QVERIFY(report.playable());
    report.tooLarge = true;
    QVERIFY(!report.playable());
    QVERIFY(lista::verdictLine(report).contains("64 MiB"));
}

void TestListaCore::arbitraryBytesGiveAConsistentReport_data() {
    QTest::addColumn<QByteArray>("bytes");
    // Seed 99. For each size there is a row of uniform random bytes and a row drawn from a small
    // alphabet of separators, quotes, digits and number signs.
    QRandomGenerator random(99);
    for (const int size : {1, 17, 1000, 100000}) {
        QByteArray noise(size, Qt::Uninitialized);
        for (char& c : noise)
            c = static_cast<char>(random.bounded(256));
        QTest::addRow("noise of %d bytes", size) << noise;
        // Mostly separators, quotes and digits: the reader's corners.
        QByteArray syntax(size, Qt::Uninitialized);
        const char alphabet[] = ",\"\r\n 0123456789.-e+x";
        for (char& c : syntax)
            c = alphabet[random.bounded(static_cast<int>(sizeof alphabet - 1))];
        QTest::addRow("list syntax of %d bytes", size) << syntax;
    }
    // Degenerate shapes: 70000 commas, a quote that is never closed, lone CRs, and a bare BOM.
    QTest::newRow("only commas") << QByteArray(70000, ',');
    QTest::newRow("one open quote") << QByteArray("\"") + QByteArray(5000, 'x');
    QTest::newRow("lone CRs") << QByteArray(5000, '\r');
    QTest::newRow("BOM alone") << QByteArray("\xEF\xBB\xBF");
}

void TestListaCore::arbitraryBytesGiveAConsistentReport() {
    QFETCH(QByteArray, bytes);
    // Nothing exact is expected, only invariants. The tallies must add up to the problem count,
    // drawable counts must not exceed the records, and playable() must agree with an empty reasons
    // list. Each problem's line must lie between 1 and the last line and have a message, and the
    // verdict must start with "La lista ".
    const lista::Verified v = lista::verifyPlain(bytes);
    QCOMPARE(v.report.errors + v.report.warnings, static_cast<int>(v.problems.size()));
    int drawn = 0;
    for (int n : v.report.drawable)
        drawn += n;
    QVERIFY(drawn <= v.report.records);
    QCOMPARE(v.report.playable(), v.report.unplayableReasons().isEmpty());
    const int lines = countLines(bytes);
    for (const Problem& p : v.problems) {
        QVERIFY(p.line >= 1 && p.line <= lines);
        QVERIFY(!lista::describeProblem(p).isEmpty());
    }
    QVERIFY(lista::verdictLine(v.report).startsWith("La lista "));
}

void TestListaCore::leadingNumber_data() {
    // Only a number at the start of the option, after outer spaces, is read. A dot is a decimal
    // point in "2.5 km" but groups thousands in "1.000.000 di abitanti", and a comma marks
    // decimals. A minus counts only when a digit follows it at once, so "- 5" yields nothing.
    QTest::addColumn<QString>("option");
    QTest::addColumn<double>("number"); // NaN: none
    const double none = std::nan("");
    QTest::newRow("year") << QString("1492") << 1492.0;
    QTest::newRow("thousands") << QString("1.000.000 di abitanti") << 1e6;
    QTest::newRow("decimal comma") << QString(" 3,14 ") << 3.14;
    QTest::newRow("decimal point") << QString("2.5 km") << 2.5;
    QTest::newRow("negative with a unit") << QString("-40 °C") << -40.0;
    QTest::newRow("digits after a word") << QString("Nel 1861") << none;
    QTest::newRow("no digits") << QString("mille") << none;
    QTest::newRow("sign alone") << QString("- 5") << none;
}

void TestListaCore::leadingNumber() {
    QFETCH(QString, option);
    QFETCH(double, number);
    const std::optional<double> found = lista::leadingNumber(option);
    // has_value must match whether a number is expected. The value is compared only when one was
    // found, since NaN never compares equal.
    QCOMPARE(found.has_value(), !std::isnan(number));
    if (found)
        QCOMPARE(*found, number);
}

void TestListaCore::statisticsCountSpreadAndTellsPerLevel() {
    // Seven records, two of them left out: q5's right answer 5 is outside A..D, and q6's quoted
    // level 3.5 is never drawn. rightAt counts where the right answer sits: for level 1, q1 at D
    // and q2 and q3 at C give {0,0,2,1}. Level 1 has two all-numeric questions, q1 and q3, and
    // q3's 30, 20, 10, 5 is the one counted as not sorted.
    const QByteArray text =
        // level 1: right at D (the longest), at C (the longest), at C; numbers sorted and not
        "\"q1\",\"1.000\",\"2.000\",\"3.000\",\"10.000\",4,1\r\n"
        "\"q2\",\"b\",\"c\",\"la giusta\",\"d\",3,1\r\n"
        "\"q3\",\"30\",\"20\",\"10\",\"5\",3,1\r\n"
        // level 2: at D; as long as another option, so not the longest
        "\"q4\",\"aa\",\"b\",\"c\",\"dd\",4,2\r\n"
        // level 3, every field quoted: at D, the longest
        "\"q7\",\"a\",\"b\",\"c\",\"dd\",\"4\",\"3\"\r\n"
        // never drawn or no right answer among A..D: left out
        "\"q5\",\"a\",\"b\",\"c\",\"d\",5,2\r\n"
        "\"q6\",\"a\",\"b\",\"c\",\"d\",1,\"3.5\"\r\n";
    const lista::ListStats stats = lista::listStats(text);
    QCOMPARE(stats.records, 7);
    QCOMPARE(stats.skipped, 2);
    const lista::LevelStats& one = stats.levels[0];
    QCOMPARE(one.questions, 3);
    QCOMPARE(one.rightAt, (std::array<int, 4>{0, 0, 2, 1}));
    QCOMPARE(one.numeric, 2);
    QCOMPARE(one.numericUnsorted, 1);
    QCOMPARE(one.longestRight, 2); // "10.000" and "la giusta"
    const lista::LevelStats& two = stats.levels[1];
    QCOMPARE(two.questions, 1);
    QCOMPARE(two.rightAt, (std::array<int, 4>{0, 0, 0, 1}));
    QCOMPARE(two.longestRight, 0);
    const lista::LevelStats& three = stats.levels[2];
    QCOMPARE(three.questions, 1);
    QCOMPARE(three.rightAt, (std::array<int, 4>{0, 0, 0, 1}));
    QCOMPARE(three.longestRight, 1);
    QCOMPARE(stats.levels[3].questions, 0);

    // Each level row gives the question count and the share of right answers at A, B, C and D. For
    // level 1, 2 of 3 rounds to 67% and 1 of 3 to 33%. "Non contate" reports the 2 records left
    // out.
    const QString report = lista::statsReport("lista.txt", stats);
    QVERIFY2(report.contains("  1              3    0%    0%   67%   33%"), qPrintable(report));
    QVERIFY2(report.contains("Non contate: 2"), qPrintable(report));
}

void TestListaCore::readListFileRefusesWhatTheGameRefuses() {
    // Two sparse files sit on either side of maxListBytes. Each is written inside its own braces,
    // so the QFile closes before the file is read back.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString big = dir.filePath("grande.dom");
    {
        QFile file(big);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(maxListBytes + 1)); // sparse: costs no disk
    }
    const QString justRight = dir.filePath("giusta.dom");
    {
        QFile file(justRight);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(maxListBytes));
    }
    // One byte over the limit is refused with an empty buffer and a "troppo grande" message,
    // unless the caller raises the limit through the second argument. A file of exactly the limit
    // is read whole. A missing path and a directory get their own messages.
    const lista::FileBytes tooBig = lista::readListFile(big);
    QVERIFY(!tooBig.ok());
    QVERIFY(tooBig.bytes.isEmpty());
    QVERIFY2(tooBig.error.contains("troppo grande"), qPrintable(tooBig.error));
    QVERIFY(lista::readListFile(big, maxListBytes + 1).ok());
    const lista::FileBytes fits = lista::readListFile(justRight);
    QVERIFY2(fits.ok(), qPrintable(fits.error));
    QCOMPARE(fits.bytes.size(), maxListBytes);
    const lista::FileBytes missing = lista::readListFile(dir.filePath("manca.dom"));
    QVERIFY(missing.error.contains("non esiste"));
    const lista::FileBytes folder = lista::readListFile(dir.path());
    QVERIFY(folder.error.contains("cartella"));
}

void TestListaCore::atomicWriteLeavesNothingOnFailure() {
    // writeOutputFile returns an empty string on success and a message on failure.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir("sotto"));
    // Writing into a missing folder, or onto a path that is a directory, must fail and leave no
    // file behind, temporary ones included. The listing, hidden entries included, must show only
    // "sotto", and "sotto" must stay empty.
    QVERIFY(!lista::writeOutputFile(dir.filePath("manca/lista.dom"), "x").isEmpty());
    QVERIFY(!lista::writeOutputFile(dir.filePath("sotto"), "x").isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"sotto"});
    QVERIFY(QDir(dir.filePath("sotto")).isEmpty());
    // A normal write then produces exactly the given bytes.
    QCOMPARE(lista::writeOutputFile(dir.filePath("lista.dom"), "nuovo"), QString());
    QFile written(dir.filePath("lista.dom"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray("nuovo"));
}

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestListaCore)
#include "test_lista_core.moc"
