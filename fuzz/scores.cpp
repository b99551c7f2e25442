// Any bytes as the score part of the settings file, then what the game does with it: the day
// check, the two tables for the high-score window, and a new score entering both tables.
//
// The input is INI-like text: "[Score\Oggi]" opens a section, "key=value" stores a value
// (\r, \n, \\ and \xHHHH escapes allowed in values, so that stored names may hold any UTF-16
// unit). The section [Fuzz] is not stored; it sets the game's date (oggi=MM-dd-yyyy), the
// score (domanda=Q, secondi=T, or codice=C for a raw code) and the player (nome=...).

#include "fuzz_support.h"
#include "rule_fakes.h"
#include "scores/score_rules.h"
#include "scores/score_store.h"

#include <QStringList>

namespace {

QString unescape(QStringView value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != QLatin1Char('\\') || i + 1 >= value.size()) {
            out += c;
            continue;
        }
        const QChar e = value[++i];
        if (e == QLatin1Char('r')) {
            out += QLatin1Char('\r');
        } else if (e == QLatin1Char('n')) {
            out += QLatin1Char('\n');
        } else if (e == QLatin1Char('x') && i + 4 < value.size()) {
            bool ok = false;
            const uint unit = value.sliced(i + 1, 4).toUInt(&ok, 16);
            if (ok) {
                out += QChar(static_cast<char16_t>(unit));
                i += 4;
            } else {
                out += e;
            }
        } else {
            out += e;
        }
    }
    return out;
}

struct Input {
    MemorySettings settings;
    QDate today{2026, 12, 12};
    qint64 question = 5;
    qint64 seconds = 12;
    std::optional<qint64> rawCode;
    QString name = QStringLiteral("Giocatore");
};

void readInput(QByteArrayView bytes, Input& in) {
    const QString text = QString::fromUtf8(bytes);
    QString section = QStringLiteral("Score");
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.sliced(1, line.size() - 2).toString();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = line.first(eq).trimmed().toString();
        const QString value = unescape(line.sliced(eq + 1));
        if (section.compare(QLatin1String("Fuzz"), Qt::CaseInsensitive) != 0) {
            in.settings.write(section, key, value);
        } else if (key == QLatin1String("oggi")) {
            const QDate d = QDate::fromString(value, QStringLiteral("MM-dd-yyyy"));
            if (d.isValid())
                in.today = d;
        } else if (key == QLatin1String("domanda")) {
            in.question = value.toLongLong();
        } else if (key == QLatin1String("secondi")) {
            in.seconds = value.toLongLong();
        } else if (key == QLatin1String("codice")) {
            bool ok = false;
            const qint64 c = value.toLongLong(&ok);
            if (ok)
                in.rawCode = c;
        } else if (key == QLatin1String("nome")) {
            in.name = value;
        }
    }
}

// The list of a table: nothing, or entries of CR LF and exactly 20 characters, at most ten.
void checkListText(const QString& text, const char* which) {
    constexpr qsizetype entry = 22;
    if (text.size() % entry != 0 || text.size() > 10 * entry)
        fail(which, QStringLiteral("the list text is not made of 20-character lines: ") + text);
    for (qsizetype p = 0; p < text.size(); p += entry)
        if (text[p] != QLatin1Char('\r') || text[p + 1] != QLatin1Char('\n'))
            fail(which, QStringLiteral("a list line does not start with CR LF: ") + text);
}

bool sameEntry(const ScoreEntry& a, const ScoreEntry& b) {
    return a.name == b.name && a.value == b.value;
}

// After an insertion the table is the old one with the new entry at its rank and the entries
// below pushed one rank down; the last one drops out.
void checkInsertion(const ScoreTable& before, const ScoreTable& after, qint64 code,
                    const QString& name, const char* which) {
    const int rank = insertionRank(before, code);
    if (rank < 1 || rank > 11)
        fail(which, QStringLiteral("insertion rank %1").arg(rank));
    for (int k = 1; k <= 10; ++k) {
        ScoreEntry expected;
        if (k < rank)
            expected = before[k - 1];
        else if (k == rank)
            expected = {name, QString::number(code)};
        else
            expected = before[k - 2];
        if (!sameEntry(after[k - 1], expected))
            fail(
                which,
                QStringLiteral("rank %1 after inserting %2 at rank %3").arg(k).arg(code).arg(rank));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in;
    readInput(inputBytes(data, size), in);
    FakeClock clock;
    clock.date = in.today;
    const QString today = ScoreStore::dateText(in.today);

    ScoreStore store(in.settings, clock);
    store.buildScoreLists(in.settings);
    const QString stamped = in.settings.read(QStringLiteral("Score"), QStringLiteral("Data"), {});
    check(stamped == today || stamped.isEmpty(), "the score date is neither today nor cleared");
    checkListText(scoreListText(store.todayTable), "today's list");
    checkListText(scoreListText(store.allTimeTable), "all-time list");

    store.dayCheck(in.settings);
    check(in.settings.read(QStringLiteral("Score"), QStringLiteral("Data"), {}) == today,
          "the day check did not stamp today");

    // A game ends: its code enters both tables, as the game offers it.
    std::optional<qint64> code = in.rawCode;
    if (!code) {
        const qint64 q = in.question % 16;
        const qint64 t = in.seconds % 100000;
        const qint64 score = gameScore(q, t);
        code = scoreCode(score);
        if (code)
            check(decodeScore(*code) == score, "a score does not decode back from its code");
    }
    if (code) {
        const QString name = entryName(in.name);
        check(!name.contains(QLatin1Char('.')), "a stored name keeps its dots");
        store.takeSnapshot(in.settings);
        const ScoreTable today0 = store.todayTable;
        const ScoreTable allTime0 = store.allTimeTable;
        store.insert(in.settings, today0, todaySection, *code, name);
        store.insert(in.settings, allTime0, allTimeSection, *code, name);
        store.takeSnapshot(in.settings);
        checkInsertion(today0, store.todayTable, *code, name, "today's table");
        checkInsertion(allTime0, store.allTimeTable, *code, name, "all-time table");
    }

    store.buildScoreLists(in.settings);
    checkListText(scoreListText(store.todayTable), "today's list after a game");
    checkListText(scoreListText(store.allTimeTable), "all-time list after a game");
    return 0;
}
