// Any bytes as a deciphered list: the reader must not crash, its records must be consistent, and
// writing the records back in a plain form must read back as the same fields.

#include "core/question_list.h"
#include "fuzz_support.h"

#include <array>
#include <vector>

namespace {

// The bytes each character of the Windows-1252 reading came from; -1 for none.
const std::vector<int>& windows1252Bytes() {
    static const std::vector<int> table = [] {
        std::vector<int> t(0x10000, -1);
        for (int b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            t[decodeListText(QByteArrayView(&c, 1), false).at(0).unicode()] = b;
        }
        return t;
    }();
    return table;
}

QByteArray encode(const QString& text, bool utf8) {
    if (utf8)
        return text.toUtf8();
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const int b = windows1252Bytes()[c.unicode()];
        check(b >= 0, "a Windows-1252 field holds a character no byte decodes to");
        out.append(static_cast<char>(b));
    }
    return out;
}

// Every field on its own, quoted when it was quoted: one record per line. A Windows-1252 text
// starts with a space, which the reader skips, so that it can never begin like a byte-order mark.
QByteArray rewrite(const QuestionList& list) {
    QByteArray out = list.utf8 ? QByteArray("\xEF\xBB\xBF") : QByteArray(" ");
    for (const QuestionRecord& record : list.records) {
        for (int f = 0; f < 7; ++f) {
            const ListField& field = record.fields[f];
            if (f > 0)
                out.append(',');
            if (field.quoted)
                out.append('"').append(encode(field.text, list.utf8)).append('"');
            else
                out.append(encode(field.text, list.utf8));
        }
        out.append("\r\n");
    }
    return out;
}

int lineEnds(QByteArrayView bytes) {
    int ends = 0;
    for (qsizetype p = 0; p < bytes.size(); ++p)
        if (bytes[p] == '\n' ||
            (bytes[p] == '\r' && (p + 1 >= bytes.size() || bytes[p + 1] != '\n')))
            ++ends;
    return ends;
}

void checkRecords(const QuestionList& list, QByteArrayView bytes) {
    const int lastLine = 1 + lineEnds(bytes);
    int previousLine = 1;
    for (const QuestionRecord& record : list.records) {
        check(record.fields.size() == 7, "a record without seven fields");
        for (const ListField& field : record.fields) {
            check(field.line >= previousLine, "field lines go backwards");
            check(field.line <= lastLine, "a field line past the last line");
            previousLine = field.line;
            check(!(field.numeric && field.quoted), "a quoted field read as a number");
            check(field.numeric || field.number == 0, "a number kept for a text field");
            if (!field.quoted)
                check(!field.text.endsWith(QLatin1Char(' ')), "an unquoted field kept its "
                                                              "trailing spaces");
        }
        const int tag = record.levelTag();
        check(tag >= 0 && tag <= questionCount, "level tag out of 0..15");
        if (tag > 0)
            check(isWholeNumber(record.fields[6]) && record.fields[6].number == tag,
                  "level tag not the field's whole number");
        check(record.hasCorrectNumber() || record.correctAnswer() == 0,
              "a correct answer without a whole number");
    }
    if (list.cutShort) {
        check(list.cutShortFields >= 1 && list.cutShortFields <= 6,
              "a record cut short after no field or after all seven");
        check(list.cutShortLine >= previousLine && list.cutShortLine <= lastLine,
              "the line of the cut-short record is out of order");
    }
}

void checkIndex(const QuestionList& list) {
    const LevelIndex index = indexByLevel(list);
    std::vector<int> seen(list.records.size(), 0);
    for (int level = 0; level < questionCount; ++level) {
        int previous = -1;
        for (const int r : index.byLevel[level]) {
            check(r > previous && r < static_cast<int>(list.records.size()),
                  "index entries out of order or range");
            previous = r;
            const QuestionRecord& record = list.records[r];
            check(record.levelTag() == level + 1 && record.hasCorrectNumber(),
                  "an indexed record that cannot be drawn at its level");
            ++seen[r];
        }
    }
    for (std::size_t r = 0; r < list.records.size(); ++r) {
        const bool drawable = list.records[r].levelTag() > 0 && list.records[r].hasCorrectNumber();
        check(seen[r] == (drawable ? 1 : 0), "a drawable record missing from the index");
    }
}

void checkRewrite(const QuestionList& list) {
    const QuestionList again = readQuestionList(rewrite(list));
    check(!again.cutShort, "the rewritten list is cut short");
    check(again.utf8 == list.utf8, "the rewritten list changed encoding");
    check(again.records.size() == list.records.size(), "the rewritten list has other records");
    for (std::size_t r = 0; r < list.records.size(); ++r) {
        for (int f = 0; f < 7; ++f) {
            const ListField& a = list.records[r].fields[f];
            const ListField& b = again.records[r].fields[f];
            if (a.text != b.text || a.quoted != b.quoted || a.numeric != b.numeric ||
                a.number != b.number)
                fail("a rewritten field reads back differently",
                     QStringLiteral("record %1 field %2: «%3» → «%4»")
                         .arg(r)
                         .arg(f)
                         .arg(a.text, b.text));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes = inputBytes(data, size);
    const QuestionList list = readQuestionList(bytes);
    check(list.utf8 == bytes.startsWith("\xEF\xBB\xBF"), "encoding not taken from the mark");
    checkRecords(list, list.utf8 ? bytes.sliced(3) : bytes);
    checkIndex(list);
    checkRewrite(list);
    return 0;
}
