// Any bytes as a deciphered list: the reader must not crash, its records must be consistent, and
// writing the records back in a plain form must read back as the same fields. A quoted correct
// answer or level reads as the number its content would be without quotes when that is whole, and
// quoting every field, as spreadsheets do, must leave the game drawing the same records with the
// same numbers.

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

// A quoted field whose bytes run to the end of the text: its quote was never closed.
bool openToTheEnd(const ListField& field, QByteArrayView bytes) {
    return field.quoted && field.raw.data() + field.raw.size() == bytes.data() + bytes.size();
}

// Every field on its own, quoted when it was quoted (with quoteAll, also every unquoted field
// whose text holds no quote): one record per line. A quote left open stays open, as the last
// thing in the text. A Windows-1252 text starts with a space, which the reader skips, so that it
// can never begin like a byte-order mark.
QByteArray rewrite(const QuestionList& list, QByteArrayView bytes, bool quoteAll = false) {
    QByteArray out = list.utf8 ? QByteArray("\xEF\xBB\xBF") : QByteArray(" ");
    for (const QuestionRecord& record : list.records) {
        for (int f = 0; f < 7; ++f) {
            const ListField& field = record.fields[f];
            if (f > 0)
                out.append(',');
            if (openToTheEnd(field, bytes))
                return out.append('"').append(encode(field.text, list.utf8));
            if (field.quoted || (quoteAll && !field.text.contains(QLatin1Char('"'))))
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
        for (int f = 0; f < 7; ++f) {
            const ListField& field = record.fields[f];
            check(field.line >= previousLine, "field lines go backwards");
            check(field.line <= lastLine, "a field line past the last line");
            previousLine = field.line;
            if (field.quoted && field.numeric)
                check(f >= 5 && isWholeNumber(field),
                      "a quoted text, or a quoted number that is not whole, read as a number");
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

void checkRewrite(const QuestionList& list, QByteArrayView bytes) {
    const QuestionList again = readQuestionList(rewrite(list, bytes));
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

// Each closed quoted correct answer or level, its bytes written unquoted as the last field of a
// record of their own, must read as the number the quoted field holds when that is whole, and as
// no number otherwise. Bytes with a separator cannot be written unquoted and are left out.
void checkQuotedAgainstUnquoted(const QuestionList& list, QByteArrayView bytes) {
    std::vector<const ListField*> quoted;
    QByteArray text = list.utf8 ? QByteArray("\xEF\xBB\xBF") : QByteArray(" ");
    for (const QuestionRecord& record : list.records) {
        for (const int f : {5, 6}) {
            const ListField& field = record.fields[f];
            if (!field.quoted)
                continue;
            if (openToTheEnd(field, bytes)) {
                check(!field.numeric, "a quote never closed read as a number");
                continue;
            }
            if (field.raw.contains(',') || field.raw.contains('\r') || field.raw.contains('\n'))
                continue;
            quoted.push_back(&field);
            text.append("q,a,b,c,d,1,").append(field.raw).append("\r\n");
        }
    }
    const QuestionList unquoted = readQuestionList(text);
    check(!unquoted.cutShort && unquoted.records.size() == quoted.size(),
          "the unquoted fields read as other records");
    for (std::size_t k = 0; k < quoted.size(); ++k) {
        const ListField& q = *quoted[k];
        const ListField& u = unquoted.records[k].fields[6];
        check(!u.quoted, "the unquoted copy of a field reads as quoted");
        if (q.numeric != isWholeNumber(u) || (q.numeric && q.number != u.number))
            fail("a quoted field reads another number than its content unquoted",
                 QStringLiteral("«%1»: %2 %3 quoted, %4 %5 unquoted")
                     .arg(q.text)
                     .arg(q.numeric)
                     .arg(q.number)
                     .arg(u.numeric)
                     .arg(u.number));
    }
}

// Quoting every field the way a spreadsheet does: the same records, and the game's scan draws
// the same ones at each level with the same right answers.
void checkQuotedEverywhere(const QuestionList& list, QByteArrayView bytes) {
    const QByteArray text = rewrite(list, bytes, true);
    const QuestionList again = readQuestionList(text);
    check(!again.cutShort && again.records.size() == list.records.size(),
          "quoting every field changes the records");
    for (std::size_t r = 0; r < list.records.size(); ++r) {
        for (int f = 0; f < 7; ++f) {
            const ListField& a = list.records[r].fields[f];
            const ListField& b = again.records[r].fields[f];
            check(a.text == b.text, "quoting a field changes its text");
            if (a.quoted || !b.quoted)
                continue; // left as it was
            // Only a correct answer or a level reads as a number between quotes.
            const bool whole = f >= 5 && isWholeNumber(a);
            if (b.numeric != whole || (whole && b.number != a.number))
                fail("quoting a field changes its number",
                     QStringLiteral("record %1 field %2: «%3»").arg(r).arg(f).arg(a.text));
        }
        check(again.records[r].levelTag() == list.records[r].levelTag() &&
                  again.records[r].correctAnswer() == list.records[r].correctAnswer() &&
                  again.records[r].hasCorrectNumber() == list.records[r].hasCorrectNumber(),
              "quoting every field changes a level or a right answer");
    }
    const LevelIndex index = indexByLevel(list);
    const ListScan scan = scanQuestionList(text);
    check(scan.records == static_cast<qsizetype>(list.records.size()),
          "the scan of the quoted list counts other records");
    for (int level = 0; level < questionCount; ++level) {
        check(scan.byLevel[level].size() == index.byLevel[level].size(),
              "quoting every field changes what the game draws at a level");
        for (std::size_t k = 0; k < scan.byLevel[level].size(); ++k) {
            const QuestionRecord drawn = readRecordAt(text, scan.byLevel[level][k], scan.utf8);
            const QuestionRecord& expected = list.records[index.byLevel[level][k]];
            check(drawn.question() == expected.question() &&
                      drawn.correctAnswer() == expected.correctAnswer(),
                  "the quoted list draws another record at a level");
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
    checkRewrite(list, bytes);
    checkQuotedAgainstUnquoted(list, bytes);
    checkQuotedEverywhere(list, bytes);
    return 0;
}
