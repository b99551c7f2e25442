#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// Score of a game: q is the index of the last question shown, t the seconds on the clock.
qint64 gameScore(qint64 q, qint64 t);

// What the store keeps: the score encoded so that a hand-edited value is caught.
inline constexpr qint64 codeMultiplier = 13572461;
inline constexpr qint64 codeOffset = 81234567;
std::optional<qint64> scoreCode(qint64 score);  // empty on overflow
std::optional<qint64> decodeScore(qint64 code); // empty unless the code decodes exactly

// A stored code as text: not a number counts as 0; a number that is no whole 64-bit value
// (a fraction, a huge value) can never be a valid code.
struct StoredCode {
    enum Kind { Zero, Whole, Invalid } kind = Zero;
    qint64 value = 0;
};
StoredCode parseStoredCode(const QString& text);
// The number a stored code compares as in the table (0 for text).
double storedCodeNumber(const QString& text);

struct ScoreEntry {
    QString name;
    QString value;
};
using ScoreTable = std::array<ScoreEntry, 10>;

inline QString nameKey(int rank) {
    return QString::number(rank) + QStringLiteral("name");
}
inline QString scoreKey(int rank) {
    return QString::number(rank) + QStringLiteral("score");
}
inline const QString emptyName = QStringLiteral("Vuoto");

// Where a new code enters a table: the rank just below every entry with an equal or greater
// code (ties go to the older entry), or 11 when it does not enter.
int insertionRank(const ScoreTable& snapshot, qint64 code);

struct ScoreWrite {
    int rank;
    QString name;
    QString code;
};
// The key pairs to write, in order: the entries pushed one rank down, then the new one.
std::vector<ScoreWrite> insertionWrites(const ScoreTable& snapshot, qint64 code,
                                        const QString& name);

// The name an entry is stored under: the name label with its dots removed.
QString entryName(const QString& nameCaption);

// The fixed-width list of a table: each line a line break and exactly 20 characters; a name too
// long for its line is cut and ends in '.'.
QString scoreListText(const ScoreTable& decoded);
