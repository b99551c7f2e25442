#include "question_list.h"

#include "platform/random_source.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five unassigned bytes pass through.
constexpr char16_t cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char byteOrderMark[] = "\xEF\xBB\xBF";

bool isSeparator(char c) {
    return c == ',' || c == '\r' || c == '\n';
}

// Lines ended within bytes: a lone CR, a lone LF and CR LF each end one. `next` is the byte
// after them, or -1 at the end of the text.
int lineEndsIn(const char* p, qsizetype n, int next) {
    if (!std::memchr(p, '\n', n) && !std::memchr(p, '\r', n))
        return 0;
    int lines = 0;
    for (qsizetype k = 0; k < n; ++k) {
        const int after = k + 1 < n ? p[k + 1] : next;
        if (p[k] == '\n' || (p[k] == '\r' && after != '\n'))
            ++lines;
    }
    return lines;
}

bool allDigits(QByteArrayView t) {
    for (const char c : t)
        if (c < '0' || c > '9')
            return false;
    return true;
}

bool looksNumeric(QByteArrayView t) {
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == '+' || t[i] == '-'))
        ++i;
    qsizetype digits = 0;
    while (i < n && t[i] >= '0' && t[i] <= '9')
        ++i, ++digits;
    if (i < n && t[i] == '.') {
        ++i;
        while (i < n && t[i] >= '0' && t[i] <= '9')
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-'))
            ++i;
        qsizetype exp = 0;
        while (i < n && t[i] >= '0' && t[i] <= '9')
            ++i, ++exp;
        if (exp == 0)
            return false;
    }
    return i == n;
}

bool isWholeValue(double v) {
    return std::floor(v) == v && std::fabs(v) <= std::numeric_limits<int>::max();
}

bool mayStartNumber(char c) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// Cuts spaces and, in UTF-8, marks from both ends, as the reader does around an unquoted field.
QByteArrayView trimBlanks(QByteArrayView t, bool utf8) {
    const QByteArrayView mark(byteOrderMark);
    for (;;) {
        if (!t.isEmpty() && t.front() == ' ')
            t = t.sliced(1);
        else if (utf8 && t.startsWith(mark))
            t = t.sliced(3);
        else
            break;
    }
    for (;;) {
        if (!t.isEmpty() && t.back() == ' ')
            t.chop(1);
        else if (utf8 && t.endsWith(mark))
            t.chop(3);
        else
            break;
    }
    return t;
}

bool readDigits(QByteArrayView t, ListField& field) {
    if (t.size() < 1 || t.size() > 9 || !allDigits(t))
        return false;
    int value = 0;
    for (const char c : t)
        value = value * 10 + (c - '0');
    field.numeric = true;
    field.number = value;
    return true;
}

// The number of a field's bytes, trimmed, read from the text as decoded (without marks).
void readNumber(QByteArrayView trimmed, bool utf8, ListField& field) {
    const QByteArrayView mark(byteOrderMark);
    QByteArray withoutMarks;
    if (utf8 && trimmed.contains(mark)) {
        withoutMarks = trimmed.toByteArray();
        withoutMarks.replace(mark, QByteArrayView());
    }
    const QByteArrayView raw = withoutMarks.isNull() ? trimmed : QByteArrayView(withoutMarks);
    if (!readDigits(raw, field) && looksNumeric(raw)) {
        bool ok = false;
        const double v = QByteArray(raw.data(), raw.size()).toDouble(&ok);
        field.numeric = ok && std::isfinite(v);
        field.number = field.numeric ? v : 0;
    }
}

} // namespace

QString decodeListText(QByteArrayView bytes, bool utf8) {
    if (utf8) {
        QString text = QString::fromUtf8(bytes);
        if (bytes.contains(QByteArrayView(byteOrderMark)))
            text.remove(QChar(0xFEFF));
        return text;
    }
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        d[i] = (b >= 0x80 && b < 0xA0) ? QChar(cp1252High[b - 0x80]) : QChar(b);
    }
    return out;
}

bool isWholeNumber(const ListField& field) {
    return field.numeric && isWholeValue(field.number);
}

int QuestionRecord::levelTag() const {
    const ListField& tag = fields[6];
    if (!isWholeNumber(tag) || tag.number < 1 || tag.number > questionCount)
        return 0;
    return static_cast<int>(tag.number);
}

bool QuestionRecord::hasCorrectNumber() const {
    return isWholeNumber(fields[5]);
}

int QuestionRecord::correctAnswer() const {
    return hasCorrectNumber() ? static_cast<int>(fields[5].number) : 0;
}

RecordReader::RecordReader(QByteArrayView plain, bool decode, bool lines)
    : decode_(decode), lines_(lines) {
    utf8_ = plain.startsWith(QByteArrayView(byteOrderMark));
    base_ = utf8_ ? 3 : 0;
    t_ = plain.sliced(base_);
    qsizetype p = t_.size();
    for (;;) {
        if (p > 0 && (t_[p - 1] == ' ' || t_[p - 1] == '\r' || t_[p - 1] == '\n'))
            --p;
        else if (utf8_ && p >= 3 && t_.sliced(p - 3, 3) == QByteArrayView(byteOrderMark))
            p -= 3;
        else
            break;
    }
    contentEnd_ = p;
}

RecordReader::RecordReader(QByteArrayView text, bool utf8, qsizetype from)
    : t_(text), utf8_(utf8), pos_(from) {}

bool RecordReader::next(QuestionRecord& record) {
    if (cutShort_ || onlyBlankLeft())
        return false;
    skipBlanks();
    recordStart_ = base_ + pos_;
    for (int f = 0; f < 7; ++f) {
        if (!read(record.fields[f])) {
            cutShort_ = true;
            cutShortLine_ = record.fields[0].line;
            cutShortFields_ = f;
            return false;
        }
    }
    if (record.fields[5].quoted || record.fields[6].quoted)
        readQuotedNumbers(record);
    return true;
}

// Spreadsheets quote every field: a correct answer (field 5) or level (6) holding a whole number
// inside quotes counts as the number it would be without them, and anything else stays text. A
// quote left open to the end of the text may be a list cut off inside a number, so it stays text.
void RecordReader::readQuotedNumbers(QuestionRecord& record) const {
    for (const int f : {5, 6}) {
        ListField& field = record.fields[f];
        if (!field.quoted || field.raw.data() + field.raw.size() == t_.data() + t_.size())
            continue;
        const QByteArrayView inside = trimBlanks(field.raw, utf8_);
        if (inside.isEmpty() || !mayStartNumber(inside.front()))
            continue;
        readNumber(inside, utf8_, field);
        if (!isWholeValue(field.number)) {
            field.numeric = false;
            field.number = 0;
        }
    }
}

// Blank: spaces, line ends and, in UTF-8, marks. Found once from the end: asking at every record
// whether only blanks are left made a long run of empty lines cost quadratic time.
bool RecordReader::onlyBlankLeft() const {
    return pos_ >= contentEnd_;
}

// Spaces before a field, and in UTF-8 the marks of lists joined together.
void RecordReader::skipBlanks() {
    for (;;) {
        while (pos_ < t_.size() && t_[pos_] == ' ')
            ++pos_;
        if (!utf8_ || !t_.sliced(pos_).startsWith(QByteArrayView(byteOrderMark)))
            return;
        pos_ += 3;
    }
}

// False when the text ends before the field starts.
bool RecordReader::read(ListField& field) {
    skipBlanks();
    if (pos_ >= t_.size())
        return false;
    field = ListField{};
    field.line = line_;
    if (t_[pos_] == '"')
        readQuoted(field);
    else
        readPlain(field);
    skipSeparator();
    return true;
}

void RecordReader::readQuoted(ListField& field) {
    const qsizetype start = ++pos_;
    const char* begin = t_.data() + start;
    const auto* quote = static_cast<const char*>(std::memchr(begin, '"', t_.size() - start));
    const qsizetype end = quote ? quote - t_.data() : t_.size();
    if (lines_)
        line_ += lineEndsIn(begin, end - start, end < t_.size() ? t_[end] : -1);
    field.quoted = true;
    field.raw = t_.sliced(start, end - start);
    if (decode_)
        field.text = decodeListText(field.raw, utf8_);
    pos_ = end < t_.size() ? end + 1 : end;
    while (pos_ < t_.size() && !isSeparator(t_[pos_]))
        ++pos_;
}

void RecordReader::readPlain(ListField& field) {
    const qsizetype start = pos_;
    while (pos_ < t_.size() && !isSeparator(t_[pos_]))
        ++pos_;
    // Spaces and marks before the field were skipped; those after it go.
    qsizetype end = pos_;
    const QByteArrayView mark(byteOrderMark);
    for (;;) {
        if (end > start && t_[end - 1] == ' ')
            --end;
        else if (utf8_ && end - start >= 3 && t_.sliced(end - 3, 3) == mark)
            end -= 3;
        else
            break;
    }
    field.raw = t_.sliced(start, end - start);
    if (decode_)
        field.text = decodeListText(field.raw, utf8_);
    // The usual case, a tag or an answer number, is read here at once; a mark is no digit.
    if (!readDigits(field.raw, field))
        readNumber(field.raw, utf8_, field);
}

void RecordReader::skipSeparator() {
    if (pos_ >= t_.size())
        return;
    const char c = t_[pos_];
    if (c == ',') {
        ++pos_;
    } else if (c == '\r') {
        ++pos_;
        if (pos_ < t_.size() && t_[pos_] == '\n')
            ++pos_;
        ++line_;
    } else if (c == '\n') {
        ++pos_;
        ++line_;
    }
}

QuestionList readQuestionList(QByteArrayView plain) {
    QuestionList list;
    RecordReader reader(plain);
    list.utf8 = reader.utf8();
    QuestionRecord record;
    while (reader.next(record))
        list.records.push_back(std::move(record));
    list.cutShort = reader.cutShort();
    list.cutShortLine = reader.cutShortLine();
    list.cutShortFields = reader.cutShortFields();
    return list;
}

LevelIndex indexByLevel(const QuestionList& list) {
    LevelIndex index;
    for (int r = 0; r < static_cast<int>(list.records.size()); ++r) {
        const QuestionRecord& record = list.records[r];
        const int tag = record.levelTag();
        if (tag > 0 && record.hasCorrectNumber())
            index.byLevel[tag - 1].push_back(r);
    }
    return index;
}

ListScan scanQuestionList(QByteArrayView plain) {
    ListScan scan;
    RecordReader reader(plain, false, false);
    scan.utf8 = reader.utf8();
    QuestionRecord record;
    while (reader.next(record)) {
        ++scan.records;
        const int tag = record.levelTag();
        if (tag > 0 && record.hasCorrectNumber())
            scan.byLevel[tag - 1].push_back(reader.recordStart());
    }
    scan.cutShort = reader.cutShort();
    return scan;
}

QuestionRecord readRecordAt(QByteArrayView plain, qsizetype offset, bool utf8) {
    QuestionRecord record;
    RecordReader reader(plain, utf8, offset);
    for (ListField& field : record.fields)
        if (!reader.read(field))
            break;
    reader.readQuotedNumbers(record);
    return record;
}

qsizetype drawRecordOffset(const ListScan& scan, int level, RandomSource& random) {
    if (level < 0 || level >= questionCount || scan.byLevel[level].empty())
        return -1;
    const std::vector<qsizetype>& candidates = scan.byLevel[level];
    random.reseed();
    return candidates[drawBelow(random, static_cast<int>(candidates.size()))];
}

int drawRecord(const LevelIndex& index, int level, RandomSource& random) {
    if (level < 0 || level >= questionCount)
        return -1;
    const std::vector<int>& candidates = index.byLevel[level];
    if (candidates.empty())
        return -1;
    random.reseed();
    return candidates[drawBelow(random, static_cast<int>(candidates.size()))];
}
