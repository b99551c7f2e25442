// Any bytes through the list tool's logic: taken as a deciphered list, the report, the kept and
// counted problems and the statistics must agree; taken as an author's text, what cifra writes
// must give the game back exactly the text cifra read, and decifra + cifra must change nothing.

#include "core/question_list.h"
#include "fuzz_support.h"
#include "lista_check.h"
#include "lista_stats.h"
#include "lista_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes = inputBytes(data, size);

    const lista::Verified v = lista::verifyPlain(bytes);
    check(v.report.errors + v.report.warnings == static_cast<int>(v.problems.size()),
          "problems and counts disagree");
    check(v.report.records == static_cast<int>(v.list.records.size()),
          "the check and the reader count other records");
    check(v.report.playable() == v.report.unplayableReasons().isEmpty(),
          "playable and reasons disagree");
    for (const lista::Problem& p : v.problems)
        check(!lista::describeProblem(p).isEmpty(), "a problem without a description");
    const lista::Checked few = lista::checkText(bytes, 3);
    check(few.problems.size() == std::min<std::size_t>(3, v.problems.size()) &&
              few.moreProblems == static_cast<int>(v.problems.size() - few.problems.size()),
          "kept and counted problems disagree with all problems");

    const lista::ListStats stats = lista::listStats(bytes);
    int counted = stats.skipped;
    for (const lista::LevelStats& level : stats.levels) {
        counted += level.questions;
        check(level.numericUnsorted <= level.numeric && level.longestRight <= level.questions,
              "a tell counted more often than its questions");
    }
    check(stats.records == v.report.records && counted == stats.records,
          "statistics count other records");
    check(!lista::statsReport(QStringLiteral("x"), stats).isEmpty(), "no statistics printed");

    const lista::InputText in = lista::decodeInputText(bytes);
    if (!in.error.isEmpty())
        return 0;
    check(!in.text.contains(QChar(0xFEFF)), "a U+FEFF kept as text");
    const lista::EncodedList encoded = lista::encodeListText(in.text);
    const QByteArrayView body = QByteArrayView(encoded.bytes).sliced(encoded.utf8 ? 3 : 0);
    if (decodeListText(body, encoded.utf8) != in.text)
        fail("the game reads another text than cifra read", in.text);
    const QByteArray decifra = lista::listTextToUtf8(encoded.bytes);
    if (QString::fromUtf8(decifra) != in.text)
        fail("decifra writes another text than cifra read", in.text);
    if (lista::decodeInputText(decifra).text != in.text)
        fail("decifra and cifra again change the text", in.text);
    return 0;
}
