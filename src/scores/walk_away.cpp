#include "walk_away.h"

#include <array>

namespace {
// The remark after the amount, as each column says it; they differ beyond the amount.
struct WalkAwayRemark {
    const char* lire;
    const char* euro;
};
const std::array<WalkAwayRemark, 14> remarks{{
    {"Ti dovresti vergognare...", "Ti dovresti vergognare..."},
    {"Appena il necessario per tornare a casa in treno...",
     "Appena il necessario per tornare a casa in treno..."},
    {"Che misera vincita...", "Che misera vincita..."},
    {"Ma sai cosa vuol dire avere un briciolo di coraggio??? Mi sa di no...",
     "Ma sai cosa vuol dire avere un briciolo di coraggio??? Mi sa di no..."},
    {"Io riproverei a giocare fossi in te...", "Io riproverei a giocare fossi in te..."},
    {"Ti ricordo che per arrivare al miliardo ci vuole coraggio...",
     "Ti ricordo che per arrivare al milione ci vuole coraggio..."},
    {"Ma perche ti sei fermato proprio adesso..!", "Ma perche ti sei fermato proprio adesso..!"},
    {"Proprio adesso che iniziavo a divertirmi!", "Proprio adesso che iniziavo a divertirmi!"},
    {"Peccato non aver rischiato un po' di più!", "Peccato non aver rischiato un po' di più!"},
    {"Non male, la tua famiglia sarà contenta!", "Non male, la tua famiglia sarà contenta!"},
    {"Non ti cambieranno la vita ma fanno sempre comodo!",
     "Non ti cambieranno la vita ma fanno sempre comodo!!"},
    {"Beh.. non sarà un miliardo ma... qualcosina si può gia fare!",
     "Beh.. non sarà un milione ma... qualcosina si può gia fare!"},
    {"I miei complimenti! Capita di rado conoscere una persona con una tale cultura!",
     "I miei complimenti! Capita di rado conoscere una persona con una tale cultura!"},
    {"Ti devo fare i complimenti... Quanto mi dispiace però... abbandonare a un passo dalla "
     "vetta!",
     "Ti devo fare i complimenti... Quanto mi dispiace però... abbandonare a un passo dalla "
     "vetta!"},
}};
} // namespace

QString walkAwayMessage(int level, Currency currency) {
    QString message = QStringLiteral("Te ne vai con ");
    if (level < 1 || level > static_cast<int>(remarks.size()))
        return message;
    const WalkAwayRemark& r = remarks[level - 1];
    const bool euro = currency == Currency::Euro;
    return message + stepAmount(level, currency) +
           (euro ? QStringLiteral(" Euro. ") : QStringLiteral(" Lire. ")) +
           QString::fromUtf8(euro ? r.euro : r.lire);
}
