#include "harness.h"

#include "lifelines/poll_window.h"
#include "ui/fonts.h"

#include <QFile>
#include <QPixmapCache>
#include <QPushButton>
#include <QtTest>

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

void useLifelines(Harness& h, int game) {
    Form1& f = h.form();
    h.prompts.yes = {true, true, true};
    h.prompts.inputs = {QStringLiteral("Amico")};
    f.cinquantaClick();
    f.pubblicoClick();
    f.telefonataClick();
    if (Form2* poll = f.pollWindow(); poll && game % 2 == 0)
        poll->Command1->click(); // otherwise it stays open into the next game
    while (f.telefon.isActive())
        f.telefonTick();
}

// Runs events until the condition holds; the timers run at full speed here.
template <typename Condition> void runUntil(Condition done) {
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}
} // namespace

void TestSoak::thousandGames() {
    const int games = qEnvironmentVariableIntValue("KREL_SOAK_GAMES") > 0
                          ? qEnvironmentVariableIntValue("KREL_SOAK_GAMES")
                          : 1000;
    // The style keeps painted buttons in the pixmap cache, up to 10 MiB by default; a small
    // limit keeps that bounded cache from hiding what the game itself holds.
    QPixmapCache::setCacheLimit(1024);
    Harness h;
    h.pace = 0;
    h.startGame();
    Form1& f = h.form();
    const int topLevelsAtStart = int(QApplication::topLevelWidgets().size());
    qint64 rssAt10 = 0;
    int wins = 0, losses = 0, walkAways = 0;
    for (int game = 1; game <= games; ++game) {
        const int stop = (game * 7) % 15; // the question the game ends on
        if (game % 3 == 0)
            useLifelines(h, game);
        for (int q = 0; q < stop; ++q)
            h.answerRight();
        switch (game % 4) {
        case 0: // win
            while (f.level < 15)
                h.answerRight();
            runUntil(
                [&] { return f.gameStatus == QLatin1String("finita") && !f.assegno.isActive(); });
            ++wins;
            break;
        case 1:
            if (f.level > 0) {
                h.prompts.yes = {true, false};
                f.esciClick();
                ++walkAways;
                break;
            }
            [[fallthrough]];
        default:
            h.prompts.yes = {false};
            h.answerWrong();
            ++losses;
            break;
        }
        QCOMPARE(f.gameStatus, QStringLiteral("finita"));
        QVERIFY(!f.Timer2.isActive() && !f.Timer3.isActive() && !f.assegno.isActive());
        QVERIFY(!f.crono.isActive() && !f.telefon.isActive());
        if (game == 10)
            rssAt10 = residentKiB();
        if (game < games) {
            h.prompts.inputs = {QStringLiteral("Giocatore %1").arg(game)};
            f.starrtClick();
            QCOMPARE(f.level, 0);
        }
        // Back in the main loop between games a real player's closed windows are deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The fakes' own records would otherwise grow with every game.
        h.prompts.shown.clear();
        h.film().log.clear();
        h.settings.writes.clear();
        h.highAllTime.clear();
        h.highToday.clear();
    }
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const qint64 rssAtEnd = residentKiB();
    qInfo("games %d (wins %d, losses %d, walk-aways %d); resident size at game 10: %lld KiB, "
          "at game %d: %lld KiB",
          games, wins, losses, walkAways, rssAt10, games, rssAtEnd);
    // No window left behind: at most the one poll window still open from the last use.
    QVERIFY(int(QApplication::topLevelWidgets().size()) <= topLevelsAtStart + 1);
#ifndef __SANITIZE_ADDRESS__
    // The sanitizer keeps freed memory in quarantine; there LeakSanitizer checks instead.
    if (games >= 1000)
        QVERIFY2(rssAtEnd - rssAt10 < 8 * 1024, "resident size grew by more than 8 MiB");
#endif
}

QTEST_MAIN(TestSoak)
#include "test_soak.moc"
