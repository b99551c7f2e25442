// libFuzzer target: any bytes, taken as a deciphered list and as an author's text, must give a
// consistent report, and cifra's encoding must give the game back exactly the author's text.

#include "core/question_list.h"
#include "lista_check.h"
#include "lista_text.h"

#include <cstddef>
#include <cstdint>

namespace {

void check(bool condition) {
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    const lista::Verified v = lista::verifyPlain(bytes);
    check(v.report.errors + v.report.warnings == static_cast<int>(v.problems.size()));
    check(v.report.playable() == v.report.unplayableReasons().isEmpty());
    for (const lista::Problem& p : v.problems)
        check(!lista::describeProblem(p, v.list).isEmpty());
    check(!lista::levelTable(v.report).isEmpty());
    check(lista::verdictLine(v.report).endsWith(QLatin1Char('\n')));

    const lista::InputText in = lista::decodeInputText(bytes);
    if (!in.error.isEmpty())
        return 0;
    const lista::EncodedList encoded = lista::encodeListText(in.text);
    const QByteArrayView body = QByteArrayView(encoded.bytes).sliced(encoded.utf8 ? 3 : 0);
    check(decodeListText(body, encoded.utf8) == in.text);
    check(QString::fromUtf8(lista::listTextToUtf8(encoded.bytes)) == in.text);
    return 0;
}
