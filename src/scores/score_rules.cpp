#include "score_rules.h"

#include <cmath>
#include <limits>

qint64 gameScore(qint64 q, qint64 t) {
    return q * (120 * q - t) + 2;
}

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
    if (__builtin_sub_overflow(code, codeOffset, &shifted) || shifted % codeMultiplier != 0)
        return std::nullopt;
    return shifted / codeMultiplier;
}

StoredCode parseStoredCode(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    const qint64 whole = t.toLongLong(&ok);
    if (ok)
        return {whole == 0 ? StoredCode::Zero : StoredCode::Whole, whole};
    const double number = t.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return {StoredCode::Zero, 0};
    if (number == 0)
        return {StoredCode::Zero, 0};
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
        const QString head = QString::number(i) + QStringLiteral(". ") + e.name;
        const qsizetype used = head.size() + e.value.size();
        if (used > lineWidth)
            continue;
        text +=
            QStringLiteral("\r\n") + head + QString(lineWidth - used, QLatin1Char(' ')) + e.value;
    }
    return text;
}
