#pragma once

#include "core/question_list.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// What `krel-lista statistiche` counts: per level, where the right answer sits and the tells
// that give it away without knowing the answer.
namespace lista {

struct LevelStats {
    int questions = 0;
    std::array<int, 4> rightAt{}; // right answers at A..D
    int numeric = 0;              // questions whose four options all are numbers
    int numericUnsorted = 0;      // of those, options not in ascending order
    int longestRight = 0;         // the right answer is longer than each other option
};

struct ListStats {
    int records = 0;
    int skipped = 0; // never drawn, or no right answer among A..D: left out of the counts
    bool utf8 = false;
    std::array<LevelStats, questionCount> levels{};
};

ListStats listStats(QByteArrayView plain);

// The number an option starts with, written the Italian way ("1.000", "3,14", "-5 °C"), or
// nothing when it starts with no number.
std::optional<double> leadingNumber(QStringView option);

// The printed table and its legend.
QString statsReport(const QString& name, const ListStats& stats);

} // namespace lista
