#pragma once

#include <QByteArrayView>
#include <QString>

#include <array>
#include <vector>

class RandomSource;

inline constexpr int questionCount = 15;
// Answers longer than this are shown in a smaller font.
inline constexpr int longAnswerChars = 26;
// Lists are small text files; anything beyond this is refused before it is read.
inline constexpr qsizetype maxListBytes = 64 * 1024 * 1024;

// One field of a list as the delimited reader sees it.
struct ListField {
    QString text;
    bool quoted = false;
    // Reads as a number: unquoted, or for the correct answer and the level also between closed
    // quotes when it is a whole number there (spaces beside it ignored).
    bool numeric = false;
    double number = 0;
    int line = 0; // line on which the field starts, from 1
    // The field's bytes in the text it was read from (inside the quotes; an unquoted field
    // without its trailing spaces). Valid only while that text lives.
    QByteArrayView raw;
};

// Seven fields: question, answers A to D, correct answer (1 = A .. 4 = D), level tag (1..15).
struct QuestionRecord {
    std::array<ListField, 7> fields;

    int line() const { return fields[0].line; }
    const QString& question() const { return fields[0].text; }
    const QString& answer(int a) const { return fields[1 + a].text; }
    // The question number the record may be asked at, or 0 when the tag is no whole number
    // from 1 to 15, quoted or not (such a record is never drawn).
    int levelTag() const;
    // The correct answer as a whole number, or 0 when the field is no whole number.
    int correctAnswer() const;
    bool hasCorrectNumber() const;
};

struct QuestionList {
    std::vector<QuestionRecord> records;
    bool cutShort = false; // the text ended inside a record
    int cutShortLine = 0;
    int cutShortFields = 0; // fields read of the incomplete record
    bool utf8 = false;      // the text began with a UTF-8 byte-order mark
};

// Reads a deciphered list: Windows-1252 text, or UTF-8 after a byte-order mark; CR LF or LF
// line ends. Blank lines after the last record end the list; characters between a closing
// quote and the next separator are ignored. As spreadsheets quote every field, a quoted correct
// answer or level reads as a number when it holds a whole number.
//
// In UTF-8 text U+FEFF is never part of a field: the first one marks the encoding, and any other
// is a mark left by an editor or by joining two lists, skipped where a field starts and dropped
// from the text of a field.
QuestionList readQuestionList(QByteArrayView plain);

// Reads a list one record at a time, as readQuestionList does, keeping nothing: lists of
// millions of records are checked in little memory. Without `decode` the fields carry their raw
// bytes and numbers but no text; without `lines` their line numbers are not counted (the game's
// scan needs none and runs faster).
class RecordReader {
public:
    explicit RecordReader(QByteArrayView plain, bool decode = true, bool lines = true);
    bool utf8() const { return utf8_; }
    // The next record, or false at the end of the list; then cutShort() says whether the text
    // ended inside a record.
    bool next(QuestionRecord& record);
    // Offset in the whole text where the record just read starts.
    qsizetype recordStart() const { return recordStart_; }
    bool cutShort() const { return cutShort_; }
    int cutShortLine() const { return cutShortLine_; }
    int cutShortFields() const { return cutShortFields_; }

private:
    friend QuestionRecord readRecordAt(QByteArrayView, qsizetype, bool);
    RecordReader(QByteArrayView text, bool utf8, qsizetype from);
    bool onlyBlankLeft() const;
    void skipBlanks();
    bool read(ListField& field);
    void readQuoted(ListField& field);
    void readQuotedNumbers(QuestionRecord& record) const;
    void readPlain(ListField& field);
    void skipSeparator();

    QByteArrayView t_;
    qsizetype base_ = 0; // bytes of the byte-order mark cut from the front
    bool utf8_ = false;
    bool decode_ = true;
    bool lines_ = true;
    qsizetype pos_ = 0;
    qsizetype contentEnd_ = 0; // past the last byte that is not blank
    int line_ = 1;
    qsizetype recordStart_ = 0;
    bool cutShort_ = false;
    int cutShortLine_ = 0;
    int cutShortFields_ = 0;
};

// The text of a field: Windows-1252, or UTF-8 without any U+FEFF.
QString decodeListText(QByteArrayView bytes, bool utf8);
bool isWholeNumber(const ListField& field);

// The records that can be drawn for each level: tag L + 1 and a numeric correct answer.
struct LevelIndex {
    std::array<std::vector<int>, questionCount> byLevel;
};
LevelIndex indexByLevel(const QuestionList& list);

// Draws uniformly among the records of a level after reseeding: the record number, or -1
// when the level has none.
int drawRecord(const LevelIndex& index, int level, RandomSource& random);

// What the game keeps of a list while it draws: where each drawable record starts, by level.
// No text is decoded, so even a list of millions of empty records costs little memory.
struct ListScan {
    std::array<std::vector<qsizetype>, questionCount> byLevel; // offsets into the text
    qsizetype records = 0;
    bool cutShort = false;
    bool utf8 = false;
};
ListScan scanQuestionList(QByteArrayView plain);
// The record that starts at an offset found by the scan.
QuestionRecord readRecordAt(QByteArrayView plain, qsizetype offset, bool utf8);
// Draws uniformly among a level's records after reseeding: an offset, or -1 when none.
qsizetype drawRecordOffset(const ListScan& scan, int level, RandomSource& random);
