// Any bytes as the settings file: it is read, the game's keys are read and changed, and the file
// written from it reads back with the changes and with every other value the game reads as it
// was. Written once more without a change, it stays the same bytes.

#include "fuzz_support.h"
#include "platform/ini_document.h"

#include <QStringList>

namespace {

const QStringList untouched[] = {{"Krel", "Sound"},         {"Krel", "Ultima_lista_aperta"},
                                 {"Score", "Data"},         {"Score\\Oggi", "2name"},
                                 {"Score\\Oggi", "2score"}, {"Altro", "x"}};

QStringList readUntouched(const IniDocument& doc) {
    QStringList values;
    for (const QStringList& key : untouched)
        values << doc.read(key[0], key[1], QStringLiteral("<absent>"));
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = inputBytes(data, size).toByteArray();
    IniDocument doc(bytes);
    const QStringList before = readUntouched(doc);
    // The value written comes from the input too, so any text is tried.
    const QString value = QString::fromUtf8(bytes.right(24));
    doc.write(QStringLiteral("krel"), QStringLiteral("valuta"), value);
    doc.write(QStringLiteral("Score\\Oggi"), QStringLiteral("1name"), value + u'@');
    doc.deleteSection(QStringLiteral("Score\\Genera"));
    // With sections whose names differ only in case, a name finds whichever holds keys.
    const bool twins = doc.hasCaseTwins();
    check(twins || readUntouched(doc) == before, "an edit changed a value it did not touch");

    const QByteArray written = doc.serialize();
    IniDocument reread(written);
    check(reread.read(QStringLiteral("Krel"), QStringLiteral("Valuta"), {}) == value,
          "a written value did not read back");
    check(reread.read(QStringLiteral("Score/Oggi"), QStringLiteral("1name"), {}) == value + u'@',
          "a written value in a subsection did not read back");
    check(reread.read(QStringLiteral("Score\\Genera"), QStringLiteral("1name"),
                      QStringLiteral("<absent>")) == QStringLiteral("<absent>"),
          "a deleted section came back");
    if (!twins && readUntouched(reread) != before)
        fail("a value the game did not change reads differently after writing",
             readUntouched(reread).join(u'|') + QStringLiteral(" != ") + before.join(u'|'));
    check(reread.serialize() == written, "writing again without a change changed the file");
    return 0;
}
