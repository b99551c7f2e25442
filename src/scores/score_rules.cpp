/*
 * Pure functions for scoring a game, encoding a score as a stored code and back, and parsing
 * stored text. They also place a new code in a ten-entry table and format a table as fixed-width
 * text. Because the multiplier is positive, codes sort in the same order as their scores, so
 * tables can be ranked by raw code without decoding.
 */
#include "score_rules.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>

// However slow the game, getting further scores more: every decided game enters a table with
// room, and the codes stay whole multiples as before.
qint64 gameScore(qint64 q, qint64 t) {
    // Example: q=5, t=100 gives 5*(600-100)+2 = 2502. With q=2, t=300 the main term is
    // 2*(240-300)+2 = -118, so the floor q+2 = 4 applies instead.
    return std::max(q * (120 * q - t) + 2, q + 2);
}

// Example: score 4 gives 4*13572461 + 81234567 = 135524411; overflow in either step gives no code.
std::optional<qint64> scoreCode(qint64 score) {
    qint64 product = 0;
    qint64 sum = 0;
    if (__builtin_mul_overflow(score, codeMultiplier, &product) ||
        __builtin_add_overflow(product, codeOffset, &sum))
        return std::nullopt;
    return sum;
}

std::optional<qint64> decodeScore(qint64 code) {
    qint64 shifted = 0;
    // Example: 135524411 - 81234567 = 54289844, an exact multiple that decodes to 4; a code off by
    // one leaves a remainder and fails.
    if (__builtin_sub_overflow(code, codeOffset, &shifted) || shifted % codeMultiplier != 0)
        return std::nullopt;
    return shifted / codeMultiplier;
}

StoredCode parseStoredCode(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    // Plain integers take this path, with "0" as Zero; a failed parse falls through to the double
    // form, so "1.5e3" becomes Whole 1500.
    const qint64 whole = t.toLongLong(&ok);
    if (ok)
        return {whole == 0 ? StoredCode::Zero : StoredCode::Whole, whole};
    const double number = t.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return {StoredCode::Zero, 0};
    if (number == 0)
        return {StoredCode::Zero, 0};
    // 9.2e18 lies just under the qint64 limit, so the cast below stays in range.
    if (std::floor(number) != number || std::fabs(number) >= 9.2e18)
        return {StoredCode::Invalid, 0};
    return {StoredCode::Whole, static_cast<qint64>(number)};
}

double storedCodeNumber(const QString& text) {
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(number) ? number : 0.0;
}

int insertionRank(const ScoreTable& snapshot, qint64 code) {
    // Starts past the last rank and moves up once per entry the code strictly beats. In a
    // descending table, beating ranks 4 to 10 gives 4; equal codes are not beaten, so the new
    // entry goes below them.
    int pos = 11;
    for (int k = 10; k >= 1; --k)
        if (static_cast<double>(code) > storedCodeNumber(snapshot[k - 1].value))
            --pos;
    return pos;
}

std::vector<ScoreWrite> insertionWrites(const ScoreTable& snapshot, qint64 code,
                                        const QString& name) {
    std::vector<ScoreWrite> writes;
    const int pos = insertionRank(snapshot, code);
    if (pos > 10)
        return writes;
    // Each rank from pos+1 down takes the entry one above it, and the old rank 10 drops out.
    // Example pos 9: rank 10 gets the old rank 9, then rank 9 gets the new entry.
    for (int k = pos + 1; k <= 10; ++k)
        writes.push_back({k, snapshot[k - 2].name, snapshot[k - 2].value});
    writes.push_back({pos, name, QString::number(code)});
    return writes;
}

QString entryName(const QString& nameCaption) {
    QString name = nameCaption;
    name.remove(QLatin1Char('.'));
    return name;
}

QString scoreListText(const ScoreTable& decoded) {
    constexpr qsizetype lineWidth = 20;
    QString text;
    for (int i = 1; i <= 10; ++i) {
        const ScoreEntry& e = decoded[i - 1];
        const QString rank = QString::number(i) + QStringLiteral(". ");
        // The name keeps at least one space before the score; a longer one is cut, ending in '.'.
        const qsizetype room = lineWidth - rank.size() - 1 - e.value.size();
        // The empty entry is stored in Italian whatever the language, and shown in the player's.
        QString name = e.name == emptyName && e.value == QLatin1String("0")
                           ? QCoreApplication::translate("HighScores", "Vuoto")
                           : e.name;
        if (name.size() > room)
            name = room >= 1 ? name.left(room - 1) + u'.' : QString();
        const qsizetype gap =
            qMax<qsizetype>(1, lineWidth - rank.size() - name.size() - e.value.size());
        text += QStringLiteral("\r\n") + rank + name + QString(gap, QLatin1Char(' ')) + e.value;
    }
    return text;
}
