#pragma once

#include "score_rules.h"

class Clock;
class SettingsStore;

// The day's and the all-time high-score tables in the settings store.
class ScoreStore {
public:
    ScoreStore(SettingsStore& settings, const Clock& clock);

    // Empties the day's table when the stored date is another day, then stamps today.
    void dayCheck();
    // Reads and validates both tables; a code that does not decode clears every score.
    void buildScoreLists();
    void clearAllScores();
    // The stored names and codes, undecoded, into the two tables.
    void takeSnapshot();
    // Offers a code to one table ("Score\Oggi" or "Score\Genera") using its snapshot.
    void insert(const ScoreTable& snapshot, const QString& section, qint64 code,
                const QString& name);

    static QString dateText(const QDate& date);

    ScoreTable todayTable;
    ScoreTable allTimeTable;
    QString todayText;
    QString allTimeText;

private:
    bool readRank(const QString& section, int rank, ScoreEntry& entry);

    SettingsStore& settings_;
    const Clock& clock_;
};

inline const QString todaySection = QStringLiteral("Score\\Oggi");
inline const QString allTimeSection = QStringLiteral("Score\\Genera");
