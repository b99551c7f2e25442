// Any bytes through `krel-lista verifica`, both as a .dom file and as an author's plain text
// (--testo): the report must agree with itself, every problem must be describable, the text
// the tool would write must read back in the game as the author wrote it, and quoting every field
// as a spreadsheet does must change no report but that of the fields that are no whole number.

#include "core/cipher.h"
#include "core/question_list.h"
#include "fuzz_support.h"
#include "lista_check.h"
#include "lista_text.h"

#include <vector>

namespace {

bool sameFields(const QuestionList& a, const QuestionList& b) {
    if (a.records.size() != b.records.size() || a.cutShort != b.cutShort ||
        a.cutShortLine != b.cutShortLine || a.cutShortFields != b.cutShortFields)
        return false;
    for (std::size_t r = 0; r < a.records.size(); ++r) {
        for (int f = 0; f < 7; ++f) {
            const ListField& x = a.records[r].fields[f];
            const ListField& y = b.records[r].fields[f];
            if (x.text != y.text || x.quoted != y.quoted || x.numeric != y.numeric ||
                x.number != y.number || x.line != y.line)
                return false;
        }
    }
    return true;
}

// What verifica prints, built as it builds it.
void verify(const QByteArray& plain) {
    const QuestionList list = readQuestionList(plain);
    std::vector<lista::Problem> problems;
    const lista::Report report =
        lista::verifyText(plain, [&](const lista::Problem& p) { problems.push_back(p); });

    check(report.utf8 == list.utf8, "the report names another encoding");
    check(report.records == static_cast<int>(list.records.size()), "the report miscounts records");
    check(report.errors + report.warnings == static_cast<int>(problems.size()),
          "problems and counts disagree");
    int warnings = 0;
    int drawable = 0;
    for (const int n : report.drawable)
        drawable += n;
    check(drawable <= report.records, "more drawable records than records");
    int previousLine = 0;
    for (const lista::Problem& p : problems) {
        warnings += lista::isWarning(p.kind) ? 1 : 0;
        check(p.line >= previousLine, "problems out of the order of the text");
        previousLine = p.line;
        check(p.field >= 0 && p.field < 7, "a problem in no field");
        check(p.record >= -1 && p.record < report.records, "a problem in no record");
        if (p.kind == lista::ProblemKind::DuplicateQuestion)
            check(p.detail >= 1 && p.detail <= p.line, "a duplicate of a later line");
        check(!lista::describeProblem(p).isEmpty(), "a problem without a description");
    }
    check(warnings == report.warnings, "warnings miscounted");

    const bool playable = report.playable();
    check(playable == report.unplayableReasons().isEmpty(), "playable and reasons disagree");
    if (playable) {
        check(!report.cutShort && report.records > 0 && !report.tooLarge,
              "a playable list that is cut short, empty or too large");
        for (const int n : report.drawable)
            check(n > 0, "a playable list with a level that draws nothing");
    }
    check(lista::reportHeader(QStringLiteral("lista.dom"), report).endsWith(QLatin1Char('\n')),
          "a header without a line end");
    check(lista::levelTable(report).count(QLatin1Char('\n')) == questionCount + 1,
          "a level table without sixteen lines");
    check(lista::reportSummary(report).endsWith(QLatin1Char('\n')), "an unterminated summary");
    check(lista::verdictLine(report).endsWith(QLatin1Char('\n')), "an unterminated verdict");
    lista::looksBinary(plain);
}

// decifra then cifra: the game must read the fields it read before.
void roundTrip(const QByteArray& plain) {
    const QByteArray text = lista::listTextToUtf8(plain);
    check(lista::firstInvalidUtf8(text) == -1, "decifra wrote text that is not UTF-8");
    // U+FEFF is never text, so decifra never writes one that a reader would take for a mark.
    check(!text.contains(lista::utf8Bom), "decifra wrote a U+FEFF");
    const lista::InputText in = lista::decodeInputText(text);
    check(in.error.isEmpty() && !in.readAsWindows1252, "decifra's text is not read as UTF-8");
    const lista::EncodedList encoded = lista::encodeListText(in.text);
    if (!sameFields(readQuestionList(plain), readQuestionList(encoded.bytes)))
        fail("decifra then cifra changes what the game reads");
}

// The records one per line as cifra would write them, every field as read; with quoteAll also
// every unquoted field whose text holds no quote is put between quotes.
QByteArray writtenAgain(const QuestionList& list, bool quoteAll) {
    QString text;
    for (const QuestionRecord& record : list.records) {
        for (int f = 0; f < 7; ++f) {
            const ListField& field = record.fields[f];
            if (f > 0)
                text += QLatin1Char(',');
            const bool quote = field.quoted || (quoteAll && !field.text.contains(QLatin1Char('"')));
            text += quote ? QLatin1Char('"') + field.text + QLatin1Char('"') : field.text;
        }
        text += QStringLiteral("\r\n");
    }
    return lista::encodeListText(text).bytes;
}

// The game's reader and the check agree on quoted numbers: a quoted whole number draws as the
// same number unquoted and brings no other problem; any other quoted field is reported as quoted
// where, unquoted, it was no whole number.
void quotedLikeASpreadsheet(const QByteArray& plain) {
    const QuestionList list = readQuestionList(plain);
    if (list.records.empty())
        return;
    std::vector<lista::Problem> asRead;
    std::vector<lista::Problem> quoted;
    const QByteArray plainAgain = writtenAgain(list, false);
    const QByteArray quotedAgain = writtenAgain(list, true);
    const lista::Report a =
        lista::verifyText(plainAgain, [&](const lista::Problem& p) { asRead.push_back(p); });
    const lista::Report b =
        lista::verifyText(quotedAgain, [&](const lista::Problem& p) { quoted.push_back(p); });
    check(a.records == b.records && a.drawable == b.drawable,
          "quoting every field changes what the check finds drawable");
    check(asRead.size() == quoted.size(), "quoting every field changes the number of problems");
    for (std::size_t k = 0; k < asRead.size(); ++k) {
        const lista::Problem& x = asRead[k];
        const lista::Problem& y = quoted[k];
        check(x.line == y.line && x.field == y.field && x.record == y.record &&
                  x.detail == y.detail,
              "quoting every field moves a problem");
        lista::ProblemKind expected = x.kind;
        if (x.record >= 0) {
            const ListField& field = list.records[x.record].fields[x.field];
            const bool quotedNow = !field.quoted && !field.text.contains(QLatin1Char('"'));
            if (quotedNow && !isWholeNumber(field)) {
                if (x.kind == lista::ProblemKind::CorrectAnswerNotWhole)
                    expected = lista::ProblemKind::CorrectAnswerQuoted;
                else if (x.kind == lista::ProblemKind::LevelNotWhole)
                    expected = lista::ProblemKind::LevelQuoted;
            }
        }
        if (y.kind != expected)
            fail("quoting every field changes a problem",
                 lista::describeProblem(x) + QStringLiteral(" / ") + lista::describeProblem(y));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes = inputBytes(data, size);

    // verifica LISTA.dom
    const QByteArray deciphered = modCrypt::cryptList(bytes.toByteArray());
    verify(deciphered);
    roundTrip(deciphered);
    quotedLikeASpreadsheet(deciphered);

    // verifica --testo TESTO: read as cifra reads it, checked as cifra would write it.
    const lista::InputText in = lista::decodeInputText(bytes);
    if (!in.error.isEmpty()) {
        check(bytes.startsWith(lista::utf8Bom), "a text refused though it has no byte-order mark");
        return 0;
    }
    const lista::EncodedList encoded = lista::encodeListText(in.text);
    const QuestionList written = readQuestionList(encoded.bytes);
    if (written.utf8 != encoded.utf8)
        fail("cifra writes a list the game reads in another encoding",
             encoded.utf8 ? QStringLiteral("UTF-8 read as Windows-1252")
                          : QStringLiteral("Windows-1252 read as UTF-8"));
    const QByteArrayView body = QByteArrayView(encoded.bytes).sliced(encoded.utf8 ? 3 : 0);
    check(decodeListText(body, encoded.utf8) == in.text,
          "the game decodes other text than the author wrote");
    verify(encoded.bytes);
    return 0;
}
