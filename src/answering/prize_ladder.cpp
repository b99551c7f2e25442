/*
 * Turns the fifteen-step prizeLadder table into what the game shows: amounts for messages and for
 * the ladder, the safe step kept after a wrong answer, and the ladder picture as SVG bytes. The
 * amount functions take step numbers 1 to 15, not indices.
 */
#include "prize_ladder.h"

#include "core/language.h"

#include <QCoreApplication>

QString stepAmount(int step, Currency currency) {
    // at() throws std::out_of_range for a step outside 1 to 15.
    const PrizeStep& s = prizeLadder.at(step - 1);
    return groupedNumber(currency == Currency::Euro ? s.euro : s.lire);
}

QString ladderAmount(int step, Currency currency) {
    const QString amount = stepAmount(step, currency);
    // Euro gets the locale's decimal separator and two zeros; Lire stays whole.
    return currency == Currency::Euro ? amount + decimalSeparator() + QStringLiteral("00") : amount;
}

// Relies on the table ascending by step, so the last safe step below q wins: q = 8 gives 5, q = 12
// gives 10, q = 3 gives 0.
int safeStepBefore(int q) {
    int safe = 0;
    for (const PrizeStep& s : prizeLadder)
        if (s.safe && s.step < q)
            safe = s.step;
    return safe;
}

// A wrong answer to question 8 keeps step 5: "Hai vinto" with 1000000 grouped and "Lire", or 500
// and "Euro". Below step 5 the player wins nothing.
QString wrongAnswerMessage(int q, Currency currency) {
    const int safe = safeStepBefore(q);
    if (safe == 0)
        return QCoreApplication::translate("Prizes", "Non hai vinto nulla!");
    const QString unit = currencyName(currency);
    return QCoreApplication::translate("Prizes", "Hai vinto %1 %2!")
        .arg(stepAmount(safe, currency), unit);
}

QString currencyName(Currency currency) {
    return currency == Currency::Euro ? QCoreApplication::translate("Prizes", "Euro")
                                      : QCoreApplication::translate("Prizes", "Lire");
}

QByteArray ladderSvg(Currency currency) {
    // 156 x 255 px: fifteen rows of 17 px under a small margin.
    constexpr int width = 156, height = 255, rowHeight = 17, top = 0;
    QByteArray svg;
    svg += QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" "
                          "viewBox=\"0 0 %1 %2\">")
               .arg(width)
               .arg(height)
               .toUtf8();
    svg += "<defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
           "<stop offset=\"0\" stop-color=\"#0a1a5c\"/><stop offset=\"1\" stop-color=\"#040b2e\"/>"
           "</linearGradient></defs>";
    // The half-pixel inset lays the 1-px stroke on whole pixels inside the picture.
    svg += QStringLiteral("<rect x=\"0.5\" y=\"0.5\" width=\"%1\" height=\"%2\" rx=\"6\" "
                          "fill=\"url(#g)\" stroke=\"#c89b2c\" stroke-width=\"1\"/>")
               .arg(width - 1)
               .arg(height - 1)
               .toUtf8();
    for (auto it = prizeLadder.rbegin(); it != prizeLadder.rend(); ++it) {
        const PrizeStep& s = *it;
        // Rows run from the top in reverse ladder order, and 13 puts each baseline inside its
        // 17-px row: step 15 at y = 13, step 1 at y = 251.
        const int y = top + (15 - s.step) * rowHeight + 13;
        const char* colour = s.safe ? "#ff9a1f" : "#ffe45c";
        svg +=
            QStringLiteral("<text x=\"8\" y=\"%1\" font-family=\"DejaVu Sans, Tahoma, sans-serif\" "
                           "font-size=\"11\" font-weight=\"bold\" fill=\"%2\">%3</text>")
                .arg(y)
                .arg(QLatin1String(colour))
                .arg(s.step)
                .toUtf8();
        svg += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"end\" "
                              "font-family=\"DejaVu Sans, Tahoma, sans-serif\" font-size=\"11\" "
                              "font-weight=\"bold\" fill=\"%3\">%4</text>")
                   .arg(width - 8)
                   .arg(y)
                   .arg(QLatin1String(colour))
                   .arg(ladderAmount(s.step, currency))
                   .toUtf8();
    }
    svg += "</svg>";
    return svg;
}
