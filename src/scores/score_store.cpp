#include "score_store.h"

#include "platform/clock.h"
#include "platform/settings_store.h"

ScoreStore::ScoreStore(SettingsStore& settings, const Clock& clock)
    : settings_(settings), clock_(clock) {}

QString ScoreStore::dateText(const QDate& date) {
    return date.toString(QStringLiteral("MM-dd-yyyy"));
}

void ScoreStore::dayCheck() {
    const QString today = dateText(clock_.today());
    if (settings_.read(QStringLiteral("Score"), QStringLiteral("Data"), today) != today)
        settings_.deleteSection(todaySection);
    settings_.write(QStringLiteral("Score"), QStringLiteral("Data"), today);
}

// False when the stored code is a number that does not decode.
bool ScoreStore::readRank(const QString& section, int rank, ScoreEntry& entry) {
    const StoredCode code =
        parseStoredCode(settings_.read(section, scoreKey(rank), QStringLiteral("0")));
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

void ScoreStore::buildScoreLists() {
    dayCheck();
    for (int i = 1; i <= 10; ++i) {
        todayTable[i - 1].name = settings_.read(todaySection, nameKey(i), emptyName);
        allTimeTable[i - 1].name =
            settings_.read(QStringLiteral("Score\\genera"), nameKey(i), emptyName);
        if (!readRank(todaySection, i, todayTable[i - 1]) ||
            !readRank(allTimeSection, i, allTimeTable[i - 1])) {
            clearAllScores();
            break;
        }
    }
    todayText = scoreListText(todayTable);
    allTimeText = scoreListText(allTimeTable);
}

void ScoreStore::clearAllScores() {
    settings_.write(todaySection, QStringLiteral("ss"), QStringLiteral("12"));
    settings_.write(allTimeSection, QStringLiteral("s2"), QStringLiteral("11"));
    settings_.deleteSection(todaySection);
    settings_.deleteSection(allTimeSection);
    settings_.deleteKey(QStringLiteral("Score"), QStringLiteral("Data"));
}

void ScoreStore::takeSnapshot() {
    for (int i = 1; i <= 10; ++i) {
        for (auto [table, section] :
             {std::pair{&todayTable, todaySection}, std::pair{&allTimeTable, allTimeSection}}) {
            (*table)[i - 1].name = settings_.read(section, nameKey(i), emptyName);
            (*table)[i - 1].value = settings_.read(section, scoreKey(i), QStringLiteral("0"));
        }
    }
}

void ScoreStore::insert(const ScoreTable& snapshot, const QString& section, qint64 code,
                        const QString& name) {
    for (const ScoreWrite& w : insertionWrites(snapshot, code, name)) {
        settings_.write(section, nameKey(w.rank), w.name);
        settings_.write(section, scoreKey(w.rank), w.code);
    }
}
