#pragma once

#include "platform/settings_store.h"
#include "score_rules.h"

#include <optional>

class Clock;

// The two tables as decoded for showing; their text is written when shown, in the language in
// use (scoreListText).
struct ScoreLists {
    ScoreTable allTime;
    ScoreTable today;
};

// The day's and the all-time high-score tables in the settings store.
class ScoreStore {
public:
    ScoreStore(SettingsStore& settings, const Clock& clock);

    // Each of these is one change of the store. The tables below then hold what the
    // change stored, or, when it failed, what it would have stored.

    // Reads both tables for showing; a new day or an invalid code is stored as it is found.
    std::optional<SettingsFailure> refresh();
    // Enters a game's code in both tables as they are stored at this moment, so a second copy
    // of the game that recorded meanwhile keeps its entry.
    std::optional<SettingsFailure> record(qint64 code, const QString& name);
    // Empties both tables. On failure the tables show what is still stored.
    std::optional<SettingsFailure> clearAll();

    // The steps of those changes, on the values of one change.

    // Empties the day's table when the stored date is another day, then stamps today.
    void dayCheck(SettingsValues& values) const;
    // Reads and validates both tables; a code that does not decode clears every score.
    void buildScoreLists(SettingsValues& values);
    static void clearAllScores(SettingsValues& values);
    // The stored names and codes, undecoded, into the two tables.
    void takeSnapshot(const SettingsValues& values);
    // Offers a code to one table ("Score\Oggi" or "Score\Genera") using its snapshot.
    static void insert(SettingsValues& values, const ScoreTable& snapshot, const QString& section,
                       qint64 code, const QString& name);

    static QString dateText(const QDate& date);

    ScoreTable todayTable;
    ScoreTable allTimeTable;
    ScoreLists lists() const { return {allTimeTable, todayTable}; }

private:
    static bool readRank(const SettingsValues& values, const QString& section, int rank,
                         ScoreEntry& entry);

    SettingsStore& settings_;
    const Clock& clock_;
};

inline const QString todaySection = QStringLiteral("Score\\Oggi");
inline const QString allTimeSection = QStringLiteral("Score\\Genera");
