#include "window_harness.h"

#include "lifelines/poll_window.h"
#include "ui/fonts.h"

#include <QFile>
#include <QPixmapCache>
#include <QPushButton>
#include <QtTest>

#include <optional>

// A thousand games in one process: wins, losses, walk-aways and lifelines, as fast as the event
// loop turns. Memory must stay flat and nothing may be left behind.
class TestSoak : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontFallbacks(); }
    void thousandGames();
};

namespace {
qint64 residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}

void useLifelines(WindowHarness& h, int game) {
    GameEngine& engine = h.engine();
    h.prompts.yes = {true, true, true};
    h.prompts.inputs = {QStringLiteral("Amico")};
    engine.fiftyFifty();
    engine.poll();
    engine.phone();
    if (PollWindow* poll = h.window().pollWindow(); poll && game % 2 == 0)
        poll->closeButton->click(); // otherwise it stays open until its game ends
    h.runUntil([&] { return !engine.phoneTimer.isActive(); });
}

// A wrong answer the fifty-fifty left standing.
void answerWrong(WindowHarness& h) {
    const int correct = Harness::correctFor(h.engine().level()) - 1;
    for (int i = 1; i < 4; ++i)
        if (const int wrong = (correct + i) % 4; h.board().answers[wrong].enabled) {
            h.answer(wrong);
            return;
        }
}

// The score of the first entry of a list, or nothing when its first line is not `name`'s.
std::optional<qint64> topScoreOf(const QString& list, const QString& name) {
    const QString head = QStringLiteral("\r\n1. ") + name + QLatin1Char(' ');
    if (!list.startsWith(head))
        return std::nullopt;
    const QString line = list.mid(2).section(QStringLiteral("\r\n"), 0, 0);
    bool ok = false;
    const qint64 score = line.mid(head.size() - 2).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(score) : std::nullopt;
}
} // namespace

void TestSoak::thousandGames() {
    const int games = qEnvironmentVariableIntValue("KREL_SOAK_GAMES") > 0
                          ? qEnvironmentVariableIntValue("KREL_SOAK_GAMES")
                          : 1000;
    // The style keeps painted buttons in the pixmap cache, up to 10 MiB by default; a small
    // limit keeps that bounded cache from hiding what the game itself holds.
    QPixmapCache::setCacheLimit(1024);
    WindowHarness h;
    h.pace = 0;
    h.startGame(QStringLiteral("G0"));
    GameEngine& engine = h.engine();
    MainWindow& window = h.window();
    QString player = QStringLiteral("G0");
    const int topLevelsAtStart = int(QApplication::topLevelWidgets().size());
    qint64 rssAt10 = 0;
    int wins = 0, losses = 0, walkAways = 0, newDays = 0;
    for (int game = 1; game <= games; ++game) {
        // Each game's clock starts from nothing.
        QCOMPARE(engine.clockTicks(), 0);
        QCOMPARE(engine.phase(), Phase::Asking);
        QCOMPARE(engine.level(), 0);
        // Now and then a new day empties the day's table: the game's score must head it.
        const bool newDay = game % 100 == 0 || game == games;
        if (newDay)
            h.clock.date = h.clock.date.addDays(1);
        const int stop = (game * 7) % 15; // the question the game ends on
        if (game % 3 == 0)
            useLifelines(h, game);
        for (int q = 0; q < stop; ++q)
            h.answerRight();
        switch (game % 4) {
        case 0: // win
            // Bounded: an answer that cannot be picked must fail here, not spin.
            for (int answered = 0; engine.phase() == Phase::Asking; ++answered) {
                QVERIFY2(answered < 15, qPrintable(QStringLiteral("game %1 stuck at question %2")
                                                       .arg(game)
                                                       .arg(engine.inPlay().number())));
                h.answerRight();
            }
            QCOMPARE(engine.inPlay().number(), 15);
            h.runUntil(
                [&] { return engine.phase() == Phase::Ended && !engine.chequeTimer.isActive(); });
            ++wins;
            break;
        case 1:
            if (engine.level() > 0) {
                h.prompts.yes = {true, false};
                engine.walkAway();
                ++walkAways;
                break;
            }
            [[fallthrough]];
        default:
            h.prompts.yes = {false};
            answerWrong(h);
            ++losses;
            break;
        }
        QCOMPARE(engine.phase(), Phase::Ended);
        QVERIFY(!engine.suspenseTimer.isActive() && !engine.blinkTimer.isActive() &&
                !engine.chequeTimer.isActive());
        QVERIFY(!engine.clockTimer.isActive() && !engine.phoneTimer.isActive());
        QVERIFY(window.pollWindow() == nullptr); // the poll window went with its game
        QVERIFY(!h.highToday.isEmpty());
        if (newDay) {
            ++newDays;
            const std::optional<qint64> score = topScoreOf(h.highToday.last(), player);
            QVERIFY2(score, qPrintable(QStringLiteral("game %1: %2 does not head the day's table")
                                           .arg(game)
                                           .arg(player)));
            QVERIFY2(*score > 0,
                     qPrintable(QStringLiteral("game %1 scored %2").arg(game).arg(*score)));
        }
        if (game == 10)
            rssAt10 = residentKiB();
        if (game < games) {
            player = QStringLiteral("G%1").arg(game);
            h.prompts.inputs = {player};
            window.newGameAction->trigger();
        }
        // Back in the main loop between games a real player's closed windows are deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The fakes' own records would otherwise grow with every game.
        h.prompts.shown.clear();
        h.film().log.clear();
        h.settings.writes.clear();
        h.sound.played.clear();
        h.highAllTime.clear();
        h.highToday.clear();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const qint64 rssAtEnd = residentKiB();
    qInfo("games %d (wins %d, losses %d, walk-aways %d, new days %d); resident size at game 10: "
          "%lld KiB, at game %d: %lld KiB",
          games, wins, losses, walkAways, newDays, rssAt10, games, rssAtEnd);
    // No window left behind: every poll window closed with its game.
    QCOMPARE(int(QApplication::topLevelWidgets().size()), topLevelsAtStart);
#ifndef __SANITIZE_ADDRESS__
    // The sanitizer keeps freed memory in quarantine; there LeakSanitizer checks instead.
    if (games >= 1000)
        QVERIFY2(rssAtEnd - rssAt10 < 8 * 1024, "resident size grew by more than 8 MiB");
#endif
}

QTEST_MAIN(TestSoak)
#include "test_soak.moc"
