/*
 * Keeps the day's and the all-time tables in a settings store, each public operation running as
 * one change through SettingsStore::change. Every change starts with buildScoreLists, which
 * applies the day check, decodes each stored code and clears all scores if any code fails. record
 * then takes a raw snapshot, writes the shifted entries into each section and rebuilds the decoded
 * tables. todayTable and allTimeTable are shared by these steps; they hold raw codes only between
 * takeSnapshot and the final rebuild.
 */
#include "score_store.h"

#include "platform/clock.h"

namespace {
// What the store holds, for reading only: a failed change shows the tables as they still are.
class StoredValues final : public SettingsValues {
public:
    // Forwards reads to the store and drops every write and deletion, so building the lists
    // through it changes nothing stored.
    explicit StoredValues(const SettingsStore& store) : store_(store) {}
    QString read(const QString& section, const QString& key,
                 const QString& defaultValue) const override {
        return store_.read(section, key, defaultValue);
    }
    void write(const QString&, const QString&, const QString&) override {}
    void deleteKey(const QString&, const QString&) override {}
    void deleteSection(const QString&) override {}

private:
    const SettingsStore& store_;
};
} // namespace

ScoreStore::ScoreStore(SettingsStore& settings, const Clock& clock)
    : settings_(settings), clock_(clock) {}

QString ScoreStore::dateText(const QDate& date) {
    // Month-day-year text, compared as a plain string by dayCheck.
    return date.toString(QStringLiteral("MM-dd-yyyy"));
}

std::optional<SettingsFailure> ScoreStore::refresh() {
    return settings_.change([this](SettingsValues& values) { buildScoreLists(values); });
}

std::optional<SettingsFailure> ScoreStore::record(qint64 code, const QString& name) {
    return settings_.change([&](SettingsValues& values) {
        // Building first empties a stale day's table and clears undecodable codes, so the snapshot
        // ranks only valid entries.
        buildScoreLists(values);
        takeSnapshot(values);
        // The snapshot holds raw codes, which order like their scores and so rank the new code
        // without decoding.
        const ScoreTable today = todayTable;
        const ScoreTable allTime = allTimeTable;
        insert(values, today, todaySection, code, name);
        insert(values, allTime, allTimeSection, code, name);
        // Rebuilds the decoded tables from the values just written, replacing the raw snapshot.
        buildScoreLists(values);
    });
}

std::optional<SettingsFailure> ScoreStore::clearAll() {
    auto failure = settings_.change([this](SettingsValues& values) {
        clearAllScores(values);
        buildScoreLists(values);
    });
    if (failure) {
        // After a failed change the tables are rebuilt from the store as it stands; the day check
        // and any clearing do nothing through this wrapper.
        StoredValues stored(settings_);
        buildScoreLists(stored);
    }
    return failure;
}

void ScoreStore::dayCheck(SettingsValues& values) const {
    const QString today = dateText(clock_.today());
    // A missing date reads as today, so a first run keeps its table; any other stored date empties
    // it.
    if (values.read(QStringLiteral("Score"), QStringLiteral("Data"), today) != today)
        values.deleteSection(todaySection);
    values.write(QStringLiteral("Score"), QStringLiteral("Data"), today);
}

// False when the stored code is a number that does not decode.
bool ScoreStore::readRank(const SettingsValues& values, const QString& section, int rank,
                          ScoreEntry& entry) {
    const StoredCode code =
        parseStoredCode(values.read(section, scoreKey(rank), QStringLiteral("0")));
    // Non-numbers and zero both count as an empty slot.
    if (code.kind == StoredCode::Zero) {
        entry.value = QStringLiteral("0");
        return true;
    }
    const std::optional<qint64> score =
        code.kind == StoredCode::Whole ? decodeScore(code.value) : std::nullopt;
    if (!score)
        return false;
    entry.value = QString::number(*score);
    return true;
}

void ScoreStore::buildScoreLists(SettingsValues& values) {
    dayCheck(values);
    for (int i = 1; i <= 10; ++i) {
        todayTable[i - 1].name = values.read(todaySection, nameKey(i), emptyName);
        allTimeTable[i - 1].name =
            values.read(QStringLiteral("Score\\genera"), nameKey(i), emptyName);
        // One failing code in either table clears both tables and stops reading; names already
        // read are replaced by the empty entries.
        if (!readRank(values, todaySection, i, todayTable[i - 1]) ||
            !readRank(values, allTimeSection, i, allTimeTable[i - 1])) {
            // Every score is cleared: the tables show what is stored now, nothing.
            clearAllScores(values);
            todayTable.fill({emptyName, QStringLiteral("0")});
            allTimeTable.fill({emptyName, QStringLiteral("0")});
            break;
        }
    }
}

void ScoreStore::clearAllScores(SettingsValues& values) {
    values.write(todaySection, QStringLiteral("ss"), QStringLiteral("12"));
    values.write(allTimeSection, QStringLiteral("s2"), QStringLiteral("11"));
    values.deleteSection(todaySection);
    values.deleteSection(allTimeSection);
    // Deleting the date makes the next day check stamp today afresh.
    values.deleteKey(QStringLiteral("Score"), QStringLiteral("Data"));
}

void ScoreStore::takeSnapshot(const SettingsValues& values) {
    for (int i = 1; i <= 10; ++i) {
        for (auto [table, section] :
             {std::pair{&todayTable, todaySection}, std::pair{&allTimeTable, allTimeSection}}) {
            (*table)[i - 1].name = values.read(section, nameKey(i), emptyName);
            (*table)[i - 1].value = values.read(section, scoreKey(i), QStringLiteral("0"));
        }
    }
}

void ScoreStore::insert(SettingsValues& values, const ScoreTable& snapshot, const QString& section,
                        qint64 code, const QString& name) {
    // Name and code are written per rank in the order insertionWrites gives, shifted entries
    // first.
    for (const ScoreWrite& w : insertionWrites(snapshot, code, name)) {
        values.write(section, nameKey(w.rank), w.name);
        values.write(section, scoreKey(w.rank), w.code);
    }
}
