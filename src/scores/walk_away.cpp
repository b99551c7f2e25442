/*
 * Picks the host's farewell for a player who walks away. A 14-row table holds one remark per
 * level, with a Lire column and a Euro column. The chosen remark is joined to the level's amount
 * and currency name. The strings are only marked with QT_TRANSLATE_NOOP here and translated at
 * call time under the context "WalkAway", so the text follows the language in use when the message
 * is built.
 */
#include "walk_away.h"

#include <QCoreApplication>

#include <array>

namespace {
// The remark after the amount, as each column says it; they differ beyond the amount.
struct WalkAwayRemark {
    // The remark for a game played in Lire, in the source language.
    const char* lire;
    // The remark for a game played in Euro; most rows repeat the Lire text, and they differ where
    // the sum named in the remark differs.
    const char* euro;
};
// Row k-1 holds the remark for level k, so levels 1 to 14 cover every row.
const std::array<WalkAwayRemark, 14> remarks{{
    {QT_TRANSLATE_NOOP("WalkAway", "Ti dovresti vergognare..."),
     QT_TRANSLATE_NOOP("WalkAway", "Ti dovresti vergognare...")},
    {QT_TRANSLATE_NOOP("WalkAway", "Appena il necessario per tornare a casa in treno..."),
     QT_TRANSLATE_NOOP("WalkAway", "Appena il necessario per tornare a casa in treno...")},
    {QT_TRANSLATE_NOOP("WalkAway", "Che misera vincita..."),
     QT_TRANSLATE_NOOP("WalkAway", "Che misera vincita...")},
    {QT_TRANSLATE_NOOP("WalkAway",
                       "Ma sai cosa vuol dire avere un briciolo di coraggio??? Mi sa di no..."),
     QT_TRANSLATE_NOOP("WalkAway",
                       "Ma sai cosa vuol dire avere un briciolo di coraggio??? Mi sa di no...")},
    {QT_TRANSLATE_NOOP("WalkAway", "Io riproverei a giocare fossi in te..."),
     QT_TRANSLATE_NOOP("WalkAway", "Io riproverei a giocare fossi in te...")},
    {QT_TRANSLATE_NOOP("WalkAway", "Ti ricordo che per arrivare al miliardo ci vuole coraggio..."),
     QT_TRANSLATE_NOOP("WalkAway", "Ti ricordo che per arrivare al milione ci vuole coraggio...")},
    {QT_TRANSLATE_NOOP("WalkAway", "Ma perche ti sei fermato proprio adesso..!"),
     QT_TRANSLATE_NOOP("WalkAway", "Ma perche ti sei fermato proprio adesso..!")},
    {QT_TRANSLATE_NOOP("WalkAway", "Proprio adesso che iniziavo a divertirmi!"),
     QT_TRANSLATE_NOOP("WalkAway", "Proprio adesso che iniziavo a divertirmi!")},
    {QT_TRANSLATE_NOOP("WalkAway", "Peccato non aver rischiato un po' di più!"),
     QT_TRANSLATE_NOOP("WalkAway", "Peccato non aver rischiato un po' di più!")},
    {QT_TRANSLATE_NOOP("WalkAway", "Non male, la tua famiglia sarà contenta!"),
     QT_TRANSLATE_NOOP("WalkAway", "Non male, la tua famiglia sarà contenta!")},
    {QT_TRANSLATE_NOOP("WalkAway", "Non ti cambieranno la vita ma fanno sempre comodo!"),
     QT_TRANSLATE_NOOP("WalkAway", "Non ti cambieranno la vita ma fanno sempre comodo!!")},
    {QT_TRANSLATE_NOOP("WalkAway", "Beh.. non sarà un miliardo ma... qualcosina si può gia fare!"),
     QT_TRANSLATE_NOOP("WalkAway", "Beh.. non sarà un milione ma... qualcosina si può gia fare!")},
    {QT_TRANSLATE_NOOP(
         "WalkAway",
         "I miei complimenti! Capita di rado conoscere una persona con una tale cultura!"),
     QT_TRANSLATE_NOOP(
         "WalkAway",
         "I miei complimenti! Capita di rado conoscere una persona con una tale cultura!")},
    {QT_TRANSLATE_NOOP(
         "WalkAway",
         "Ti devo fare i complimenti... Quanto mi dispiace però... abbandonare a un passo dalla "
         "vetta!"),
     QT_TRANSLATE_NOOP(
         "WalkAway",
         "Ti devo fare i complimenti... Quanto mi dispiace però... abbandonare a un passo dalla "
         "vetta!")},
}};
} // namespace

QString walkAwayMessage(int level, Currency currency) {
    // Outside 1 to 14 only the translated opening phrase comes back, with no amount or remark.
    if (level < 1 || level > static_cast<int>(remarks.size()))
        return QCoreApplication::translate("WalkAway", "Te ne vai con ");
    // Example: level 3 in Euro fills the translated pattern with stepAmount(3, Euro), the currency
    // name and row 2's Euro remark "Che misera vincita...".
    const WalkAwayRemark& r = remarks[level - 1];
    // Any currency other than Euro takes the Lire column.
    const bool euro = currency == Currency::Euro;
    //: %1 the amount, %2 the currency, %3 the remark
    return QCoreApplication::translate("WalkAway", "Te ne vai con %1 %2. %3")
        .arg(stepAmount(level, currency), currencyName(currency),
             QCoreApplication::translate("WalkAway", euro ? r.euro : r.lire));
}
