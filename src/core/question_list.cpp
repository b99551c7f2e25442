#include "question_list.h"

#include "platform/random_source.h"

#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five unassigned bytes pass through.
constexpr char16_t cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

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

class FieldReader {
public:
    // Without `decode` the texts are skipped: only numbers are read.
    FieldReader(QByteArrayView text, bool utf8, bool decode = true, qsizetype from = 0)
        : t_(text), utf8_(utf8), decode_(decode), pos_(from) {}

    bool atEnd() const { return pos_ >= t_.size(); }
    qsizetype pos() const { return pos_; }

    // Moves to where the next field starts, past any spaces.
    void skipSpaces() {
        while (pos_ < t_.size() && t_[pos_] == ' ')
            ++pos_;
    }

    bool onlyBlankLeft() const {
        for (qsizetype p = pos_; p < t_.size(); ++p)
            if (t_[p] != ' ' && t_[p] != '\r' && t_[p] != '\n')
                return false;
        return true;
    }

    // False when the text ends before the field starts.
    bool read(ListField& field) {
        while (pos_ < t_.size() && t_[pos_] == ' ')
            ++pos_;
        if (atEnd())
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

private:
    static bool isSeparator(char c) { return c == ',' || c == '\r' || c == '\n'; }

    void readQuoted(ListField& field) {
        const qsizetype start = ++pos_;
        qsizetype end = start;
        while (end < t_.size() && t_[end] != '"') {
            countLineEnd(end);
            ++end;
        }
        field.quoted = true;
        if (decode_)
            field.text = decodeListText(t_.sliced(start, end - start), utf8_);
        pos_ = end < t_.size() ? end + 1 : end;
        while (pos_ < t_.size() && !isSeparator(t_[pos_]))
            ++pos_;
    }

    void readPlain(ListField& field) {
        const qsizetype start = pos_;
        while (pos_ < t_.size() && !isSeparator(t_[pos_]))
            ++pos_;
        qsizetype end = pos_;
        while (end > start && t_[end - 1] == ' ')
            --end;
        const QByteArrayView raw = t_.sliced(start, end - start);
        if (decode_)
            field.text = decodeListText(raw, utf8_);
        if (const int digits = int(raw.size()); digits >= 1 && digits <= 9 && allDigits(raw)) {
            // The usual case, a tag or an answer number: no conversion needed.
            int value = 0;
            for (const char c : raw)
                value = value * 10 + (c - '0');
            field.numeric = true;
            field.number = value;
        } else if (looksNumeric(raw)) {
            bool ok = false;
            const double v = QByteArray(raw.data(), raw.size()).toDouble(&ok);
            field.numeric = ok && std::isfinite(v);
            field.number = field.numeric ? v : 0;
        }
    }

    // A lone CR, a lone LF and CR LF each end one line.
    void countLineEnd(qsizetype p) {
        if (t_[p] == '\n' || (t_[p] == '\r' && (p + 1 >= t_.size() || t_[p + 1] != '\n')))
            ++line_;
    }

    void skipSeparator() {
        if (atEnd())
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

    QByteArrayView t_;
    bool utf8_;
    bool decode_;
    qsizetype pos_ = 0;
    int line_ = 1;
};

} // namespace

QString decodeListText(QByteArrayView bytes, bool utf8) {
    if (utf8) {
        if (!bytes.startsWith("\xEF\xBB\xBF"))
            return QString::fromUtf8(bytes);
        // A field may itself begin with U+FEFF, which fromUtf8 would drop.
        QStringDecoder decoder(QStringConverter::Utf8,
                               QStringConverter::Flag::Stateless |
                                   QStringConverter::Flag::ConvertInitialBom);
        return decoder(bytes);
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
    return field.numeric && !field.quoted && std::floor(field.number) == field.number &&
           std::fabs(field.number) <= std::numeric_limits<int>::max();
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

namespace {
// Drops a leading UTF-8 byte-order mark; true when there was one.
bool takeByteOrderMark(QByteArrayView& plain) {
    if (!plain.startsWith("\xEF\xBB\xBF"))
        return false;
    plain = plain.sliced(3);
    return true;
}
} // namespace

QuestionList readQuestionList(QByteArrayView plain) {
    QuestionList list;
    list.utf8 = takeByteOrderMark(plain);
    FieldReader reader(plain, list.utf8);
    while (!reader.onlyBlankLeft()) {
        QuestionRecord record;
        for (int f = 0; f < 7; ++f) {
            if (!reader.read(record.fields[f])) {
                list.cutShort = true;
                list.cutShortLine = record.fields[0].line;
                list.cutShortFields = f;
                return list;
            }
        }
        list.records.push_back(std::move(record));
    }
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
    const qsizetype body = plain.size();
    scan.utf8 = takeByteOrderMark(plain);
    const qsizetype bom = body - plain.size();
    FieldReader reader(plain, scan.utf8, false);
    while (!reader.onlyBlankLeft()) {
        reader.skipSpaces();
        const qsizetype start = reader.pos();
        QuestionRecord record;
        for (int f = 0; f < 7; ++f) {
            if (!reader.read(record.fields[f])) {
                scan.cutShort = true;
                return scan;
            }
        }
        ++scan.records;
        const int tag = record.levelTag();
        if (tag > 0 && record.hasCorrectNumber())
            scan.byLevel[tag - 1].push_back(bom + start);
    }
    return scan;
}

QuestionRecord readRecordAt(QByteArrayView plain, qsizetype offset, bool utf8) {
    QuestionRecord record;
    FieldReader reader(plain, utf8, true, offset);
    for (ListField& field : record.fields)
        if (!reader.read(field))
            break;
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
