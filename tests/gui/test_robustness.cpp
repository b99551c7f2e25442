/*
 * Stress tests the game against hostile input: lists that are empty, cut, binary, huge, missing or
 * short of a level, and settings files that are corrupt, unreadable or unwritable. It also runs
 * every command from the actions table during every wait listed in Wait, one data row for each
 * pair. Each case checks the message shown, that the game recovers and plays on, and what enters
 * the high-score tables. The command test uses the seen() snapshot to prove that refused commands
 * change nothing, then ends by playing a new game to show that nothing pending leaks into it.
 */
#include "window_harness.h"

#include "lifelines/poll_window.h"
#include "platform/ini_settings_store.h"
#include "scores/score_rules.h"
#include "ui/fonts.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

#include <functional>
#include <optional>

// Lists from strangers, hand-edited settings, and a player who clicks everything at once.
class TestRobustness : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontFallbacks(); }
    void hostileListsGiveTheirMessage_data();
    void hostileListsGiveTheirMessage();
    void hostileSettingsStillPlay_data();
    void hostileSettingsStillPlay();
    void everyCommandDuringEveryWait_data();
    void everyCommandDuringEveryWait();
};

namespace {
// Expected message for any list that cannot be read, parsed or found.
const QString secondFailure = QStringLiteral(
    "Si è verificato un errore, l'ultima lista caricata ora non esiste più o è stata spostata. "
    "Selezionare un'altra lista.");
// Expected message for a list lacking the one-based level given.
QString shortageOf(int level) {
    return QStringLiteral("Non esiste nel database selezionato una domanda per il livello %1. "
                          "Provare a aprire un altro database.")
        .arg(level);
}
} // namespace

// kind selects how hostile.dom is made. "deleted" writes nothing, so the stored path does not
// exist.
void TestRobustness::hostileListsGiveTheirMessage_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty file") << "empty" << secondFailure;
    QTest::newRow("cut in a quoted field") << "cut" << secondFailure;
    QTest::newRow("random binary") << "binary" << secondFailure;
    QTest::newRow("100 MB file") << "huge" << secondFailure;
    // Level 12 matches the record removed at index 11 below.
    QTest::newRow("a missing level") << "missing" << shortageOf(12);
    QTest::newRow("deleted since last time") << "deleted" << secondFailure;
}

void TestRobustness::hostileListsGiveTheirMessage() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    Harness h;
    QString path = h.folder.filePath(QStringLiteral("hostile.dom"));
    if (kind == QLatin1String("empty")) {
        h.writeList(QStringLiteral("hostile.dom"), QByteArray());
    } else if (kind == QLatin1String("cut")) {
        h.writeList(QStringLiteral("hostile.dom"),
                    Harness::oneRecordPerLevel().join("\r\n").toLatin1() + "\r\n\"a quoted, cut");
    } else if (kind == QLatin1String("binary")) {
        // Random bytes with every separator taken out: one endless field, a record cut short.
        QByteArray bytes(200000, '\0');
        // A fixed seed gives the same bytes on every run, so a failure can be repeated.
        QRandomGenerator random(42);
        for (char& b : bytes) {
            b = static_cast<char>(random.bounded(256));
            // Separators and quotes are replaced, so the bytes form a single field and never a
            // whole record.
            if (b == ',' || b == '\r' || b == '\n' || b == '"')
                b = 'x';
        }
        h.writeList(QStringLiteral("hostile.dom"), bytes);
    } else if (kind == QLatin1String("huge")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(100LL * 1024 * 1024)); // sparse: costs no disk
    } else if (kind == QLatin1String("missing")) {
        QStringList lines = Harness::oneRecordPerLevel();
        lines.removeAt(11);
        h.writeList(QStringLiteral("hostile.dom"), lines);
    }
    h.settings.write("Krel", "Ultima_lista_aperta", path);
    GameEngine& game = h.make();
    game.start();
    h.prompts.inputs = {QStringLiteral("Anna")};
    game.newGame();
    // Exactly one message is shown, and it is the expected one.
    QCOMPARE(h.prompts.messageTexts(), QStringList{message});
    QCOMPARE(game.phase(), Phase::NoGame);
    QVERIFY(!h.board().panel.shown);
    // The player picks another list and plays at once, after a shortage too.
    const QString good = h.writeList(QStringLiteral("good.dom"), Harness::oneRecordPerLevel());
    h.prompts.inputs = {QStringLiteral("Anna")};
    h.prompts.lists = {good};
    game.newGame();
    QCOMPARE(h.quits, 0);
    QCOMPARE(game.phase(), Phase::Asking);
    QCOMPARE(h.settings.read("Krel", "Ultima_lista_aperta", {}), good);
    // One right answer proves that the list chosen after the failure is playable.
    h.answerRight();
    QCOMPARE(game.level(), 1);
}

void TestRobustness::hostileSettingsStillPlay_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("where");   // "file", "folder in its place", "unwritable"
    QTest::addColumn<QString>("topName"); // the all-time rank 1 afterwards
    // Decimal text of *scoreCode(50); the row that keeps it expects the entry to survive.
    const QByteArray valid = QByteArray::number(*scoreCode(50));
    // The explicit length of 22 keeps the embedded zero bytes, which would otherwise end the
    // literal early.
    QTest::newRow("corrupt file") << QByteArray("\xff\xfe[Score\x00\x01]]\n1score==\n", 22)
                                  << "file"
                                  << "Anna";
    QTest::newRow("unreadable: a folder in its place") << QByteArray() << "folder"
                                                       << "Anna";
    QTest::newRow("unwritable folder") << QByteArray() << "unwritable"
                                       << "Anna";
    QTest::newRow("code edited to text")
        << QByteArray("[Score]\nGenera\\1name=Bea\nGenera\\1score=cinquanta\n") << "file"
        << "Anna";
    QTest::newRow("code edited to a fraction")
        << QByteArray("[Score]\nGenera\\1name=Bea\nGenera\\1score=81234567.5\n") << "file"
        << "Anna";
    QTest::newRow("code edited to a huge number")
        << QByteArray("[Score]\nGenera\\1name=Bea\nGenera\\1score=99999999999999999999999\n")
        << "file"
        << "Anna";
    QTest::newRow("a valid code stays")
        << QByteArray("[Score]\nGenera\\1name=Bea\nGenera\\1score=") + valid + "\n"
        << "file"
        << "Anna";
    QTest::newRow("date in another format")
        << QByteArray("[Score]\nData=2026/12/12\nOggi\\1name=Bea\nOggi\\1score=") + valid + "\n"
        << "file"
        << "Anna";
}

// where chooses a real file with the row's bytes, a folder with the file's name, or a path under
// /proc where no folder can be created.
void TestRobustness::hostileSettingsStillPlay() {
    QFETCH(QByteArray, ini);
    QFETCH(QString, where);
    QFETCH(QString, topName);
    Harness h;
    QString path = h.folder.filePath(QStringLiteral("Krel1.0.ini"));
    if (where == QLatin1String("file")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(ini);
    } else if (where == QLatin1String("folder")) {
        QVERIFY(QDir(h.folder.path()).mkdir(QStringLiteral("Krel1.0.ini")));
    } else {
        path = QStringLiteral("/proc/krel-unwritable/Krel1.0.ini");
    }
    IniSettingsStore store(path);
    h.store = &store;
    const bool storable = where == QLatin1String("file");
    // Where nothing can be stored, the list is the one chosen at the first start.
    if (!storable)
        h.prompts.lists.push_back(h.folder.filePath(QStringLiteral("game.dom")));
    h.startGame();
    GameEngine& game = h.engine();
    QCOMPARE(game.phase(), Phase::Asking);
    // The player is told at once that the settings will not be kept.
    const QString told = where == QLatin1String("folder")
                             ? QStringLiteral("non si possono leggere: il file delle impostazioni "
                                              "non è un file normale")
                             : QStringLiteral("Le impostazioni non sono state salvate nella "
                                              "cartella «/proc/krel-unwritable»: la cartella "
                                              "non è scrivibile.");
    // filter matches by substring; exactly one such message is expected where nothing can be
    // stored, and none otherwise.
    QCOMPARE(h.prompts.messageTexts().filter(told).size(), storable ? 0 : 1);
    // The clock stands still from the first instant: the best score two questions can make.
    game.clockTimer.stop();
    // With the clock stopped at zero ticks, two right answers and a walk-away give the best score
    // possible for two questions.
    QCOMPARE(game.clockTicks(), 0);
    h.answerRight();
    h.answerRight();
    // The scripted yes confirms the walk-away question.
    h.prompts.yes = {true};
    game.walkAway();
    QCOMPARE(game.phase(), Phase::Ended);
    // Exactly one all-time table is shown, after the game ends.
    QCOMPARE(h.highAllTime.size(), 1);
    // A good result beats any surviving entry; a bad code anywhere emptied both tables first.
    QVERIFY(h.highAllTime.last().startsWith(QStringLiteral("\r\n1. ") + topName));
    QVERIFY(h.highToday.last().startsWith(QStringLiteral("\r\n1. ") + topName));
    // Only the row with a valid code and no date keeps Bea, ranked second behind the new result. A
    // date in another format must clear Bea from today's table.
    if (ini.contains("Bea") && ini.contains(QByteArray::number(*scoreCode(50))) &&
        !ini.contains("Data"))
        QVERIFY(h.highAllTime.last().contains(QStringLiteral("2. Bea")));
    if (ini.contains("Data"))
        QVERIFY(!h.highToday.last().contains(QStringLiteral("Bea")));
    // After the tables, before the question of another game, and only when the score was not
    // stored.
    const QStringList messages = h.prompts.messageTexts();
    // Position of the unsaved-score message. Where nothing is stored it must exist and be followed
    // directly by the play-again question.
    const qsizetype unsaved = messages.indexOf(QRegularExpression(
        QStringLiteral("^Il punteggio di questa partita non è stato salvato nella cartella .*")));
    QCOMPARE(unsaved >= 0, !storable);
    if (!storable)
        QCOMPARE(messages.value(unsaved + 1), QStringLiteral("Desideri giocare ancora?"));
}

namespace {
// Where the game waits when the command comes. The first six are timed phases of a verdict.
enum class Wait {
    // The correct answer's suspense, caught on a suspense tick.
    RightSuspense,
    // The suspense before a wrong verdict.
    WrongSuspense,
    // The blink after a right answer, caught on a blink tick in Reveal.
    RightBlink,
    // The blink after a wrong answer.
    WrongBlink,
    // The blink after the fifteenth right answer, caught in TopPrizePending.
    VictoryBlink,
    // While the cheque timer runs after the top prize.
    Cheque,
    // While the phone lifeline's timer is active.
    PhoneTyping,
    // While the poll window's wait cover shows.
    PollCover,
    // While a list loads, caught when its error message is shown.
    Loading
};
// Names in the same order as Wait, used for row names; waitCount is taken from this array, so the
// two must stay in step.
const char* waitNames[] = {"suspense before a right verdict",
                           "suspense before a wrong verdict",
                           "blink after a right answer",
                           "blink after a wrong answer",
                           "victory blink",
                           "cheque",
                           "phone typing",
                           "poll cover",
                           "loading"};
constexpr int waitCount = int(std::size(waitNames));

// One command for the stress test: act issues it, and effect, when set, must hold after it ran
// during a pending verdict.
struct NamedAction {
    const char* name;
    std::function<void(WindowHarness&)> act;
    // What a command that acts changes; nothing for those whose effect is only a setting.
    std::function<bool(WindowHarness&)> effect;
};
// A row's action value is an index into this table, so reordering it renames rows but changes no
// check.
const NamedAction actions[] = {
    {"pick", [](WindowHarness& h) { h.engine().pick(0); }, nullptr},
    {"final answer", [](WindowHarness& h) { h.engine().confirm(); }, nullptr},
    {"withdraw", [](WindowHarness& h) { h.engine().withdraw(); }, nullptr},
    {"fifty-fifty", [](WindowHarness& h) { h.engine().fiftyFifty(); }, nullptr},
    {"poll", [](WindowHarness& h) { h.engine().poll(); }, nullptr},
    {"phone", [](WindowHarness& h) { h.engine().phone(); }, nullptr},
    {"walk away", [](WindowHarness& h) { h.engine().walkAway(); }, nullptr},
    {"new game", [](WindowHarness& h) { h.engine().newGame(); }, nullptr},
    {"new list", [](WindowHarness& h) { h.engine().loadList(); }, nullptr},
    {"lire", [](WindowHarness& h) { h.window().lireAction->trigger(); },
     [](WindowHarness& h) { return h.board().currency == Currency::Lire; }},
    {"euro", [](WindowHarness& h) { h.window().euroAction->trigger(); }, nullptr},
    {"high scores", [](WindowHarness& h) { h.window().highScoresAction->trigger(); },
     [](WindowHarness& h) { return h.highAllTime.size() == 1; }},
    {"help", [](WindowHarness& h) { h.window().helpAction->trigger(); },
     [](WindowHarness& h) { return h.window().helpWindow() != nullptr; }},
    {"info", [](WindowHarness& h) { h.window().aboutAction->trigger(); },
     [](WindowHarness& h) { return h.window().aboutWindow() != nullptr; }},
    {"exit", [](WindowHarness& h) { h.window().exitAction->trigger(); },
     [](WindowHarness& h) { return h.quits == 1; }},
};
constexpr int actionCount = int(std::size(actions));

// The commands that still act while a verdict is pending: nothing that touches the game.
bool actsWhileVerdictPends(const QString& action) {
    // Only currency, tables, help, info and exit; any other name must leave seen() unchanged while
    // a verdict is pending.
    return QStringList{"lire", "euro", "high scores", "help", "info", "exit"}.contains(action);
}

// Everything a command could change, as one text.
QString seen(WindowHarness& h) {
    const Board& b = h.board();
    QStringList s;
    s << QString::fromLatin1(phaseName(h.phase())) << QString::number(h.engine().level())
      << QString::number(h.prompts.shown.size()) << h.engine().playerName() << b.name << b.question
      << b.phoneText;
    const auto flag = [&s](bool on) { s << (on ? QStringLiteral("1") : QStringLiteral("0")); };
    for (const Board::Lifeline& l : b.lifelines) {
        flag(l.used);
        flag(l.enabled);
    }
    flag(b.walkAwayEnabled);
    for (int i = 0; i < 4; ++i) {
        flag(b.answers[i].enabled);
        flag(b.answers[i].textShown);
        flag(b.bars[i].shown);
        s << QString::number(int(b.bars[i].colour));
    }
    flag(b.panel.shown);
    flag(b.panel.finalAnswer);
    flag(b.panel.suspense);
    flag(b.panel.right);
    flag(b.panel.wrong);
    flag(b.phoneTextShown);
    flag(b.filmShown);
    flag(b.currency == Currency::Euro);
    flag(h.window().pollWindow() != nullptr);
    flag(h.engine().phoneTimer.isActive());
    flag(h.window().helpWindow() != nullptr);
    flag(h.window().aboutWindow() != nullptr);
    s << QString::number(h.highAllTime.size()) << QString::number(h.quits);
    return s.join(QLatin1Char('|'));
}

int entriesOf(const QString& list, const QString& name) {
    // Counts matches of digits, a dot, the name and a space; the trailing space stops "Anna"
    // matching a longer name.
    return int(
        list.count(QRegularExpression(QStringLiteral("\\d+\\. ") + name + QStringLiteral(" "))));
}

bool verdictPends(Phase p) {
    // Phases in which a verdict is under way and must not be disturbed.
    return p == Phase::VerdictPending || p == Phase::Reveal || p == Phase::TopPrizePending;
}
} // namespace

void TestRobustness::everyCommandDuringEveryWait_data() {
    QTest::addColumn<int>("wait");
    QTest::addColumn<int>("action");
    // Nine waits times fifteen commands give 135 rows, named like "pick during cheque".
    for (int w = 0; w < waitCount; ++w)
        for (int a = 0; a < actionCount; ++a)
            QTest::addRow("%s during %s", actions[a].name, waitNames[w]) << w << a;
}

// While a verdict is pending, and while a list loads, nothing touches the game but the
// harmless commands; the pending verdict then runs to its end and is scored once. While a
// lifeline runs, any command may come. Whatever happened, the next game starts clean.
void TestRobustness::everyCommandDuringEveryWait() {
    QFETCH(int, wait);
    QFETCH(int, action);
    const NamedAction& command = actions[action];
    const QString name = QString::fromLatin1(command.name);
    const auto waiting = static_cast<Wait>(wait);
    WindowHarness h;
    // Leaving must find every setting on disk already.
    std::optional<IniSettingsStore> store;
    if (name == QLatin1String("exit")) {
        store.emplace(h.folder.filePath(QStringLiteral("settings.ini")));
        h.store = &*store;
    }
    const QString good = h.writeList(QStringLiteral("good.dom"), Harness::oneRecordPerLevel());
    GameEngine& game = h.make();
    // The verdicts' timed phases run as fast as the event loop turns; the clock keeps its pace.
    for (QTimer* timer : {&game.suspenseTimer, &game.blinkTimer, &game.chequeTimer})
        timer->setInterval(0);
    h.startGame();
    MainWindow& w = h.window();
    // Two right answers reach level 2. For the victory blink and the cheque, twelve more reach
    // level 14, the last question.
    h.answerRight(2);
    if (waiting == Wait::VictoryBlink || waiting == Wait::Cheque)
        h.answerRight(12);

    bool acted = false;
    Phase actedIn = Phase::NoGame;
    // act records the phase it ran in and scripts every prompt reply. It snapshots seen(), issues
    // the command and then checks it against the rules below. It clears yes and inputs afterwards,
    // so later prompts in the flow are not answered by accident.
    const auto act = [&] {
        acted = true;
        actedIn = h.phase();
        h.prompts.yes = {true};
        h.prompts.inputs = {QStringLiteral("Anna")};
        // Two good lists, so a command that opens the list dialog twice still gets a readable list
        // each time.
        h.prompts.lists = {good, good};
        // In guarded phases, the new-game and load-list actions must already be disabled in the
        // window.
        const bool guarded = verdictPends(actedIn) || actedIn == Phase::Loading;
        if (guarded) {
            QVERIFY(!w.newGameAction->isEnabled() && !w.loadListAction->isEnabled());
        }
        const QString before = seen(h);
        command.act(h);
        // While a list loads, only leaving the program acts.
        const bool shouldAct =
            !guarded || (actedIn == Phase::Loading ? name == QLatin1String("exit")
                                                   : actsWhileVerdictPends(name));
        if (!shouldAct) {
            QCOMPARE(seen(h), before);
        } else if (guarded) {
            // Acting, but leaving the pending verdict alone.
            QCOMPARE(h.phase(), actedIn);
            if (command.effect)
                QVERIFY(command.effect(h));
        }
        h.prompts.yes.clear();
        h.prompts.inputs.clear();
    };
    // Returns a slot that runs act on the first timeout seen in phase in; acted stops it firing
    // again on later ticks. in is captured by value because the slot outlives this call.
    const auto actOnce = [&](Phase in) {
        return [&, in] {
            if (!acted && h.phase() == in)
                act();
        };
    };
    switch (waiting) {
    case Wait::RightSuspense:
        connect(&game.suspenseTimer, &QTimer::timeout, &game, actOnce(Phase::VerdictPending));
        // answerRight confirms and runs the timers, so the connected slot fires during this call.
        h.answerRight();
        break;
    case Wait::WrongSuspense:
        connect(&game.suspenseTimer, &QTimer::timeout, &game, actOnce(Phase::VerdictPending));
        h.answerWrong();
        break;
    case Wait::RightBlink:
        connect(&game.blinkTimer, &QTimer::timeout, &game, actOnce(Phase::Reveal));
        h.answerRight();
        break;
    case Wait::WrongBlink:
        connect(&game.blinkTimer, &QTimer::timeout, &game, actOnce(Phase::Reveal));
        h.answerWrong();
        break;
    case Wait::VictoryBlink:
        connect(&game.blinkTimer, &QTimer::timeout, &game, actOnce(Phase::TopPrizePending));
        h.answerRight();
        break;
    case Wait::Cheque:
        h.answerRight();
        QCOMPARE(game.phase(), Phase::TopPrizePending);
        QVERIFY(game.chequeTimer.isActive());
        // The cheque timer is active here, so act runs directly instead of from a timer tick.
        act();
        break;
    case Wait::PhoneTyping:
        h.prompts.yes = {true};
        h.prompts.inputs = {QStringLiteral("Amico")};
        game.phone();
        QVERIFY(game.phoneTimer.isActive());
        act();
        break;
    case Wait::PollCover:
        h.prompts.yes = {true};
        game.poll();
        QVERIFY(w.pollWindow() && !w.pollWindow()->waitCover->isHidden());
        act();
        break;
    case Wait::Loading:
        // The list went missing: its error message is shown while the load is under way.
        QVERIFY(QFile::remove(h.folder.filePath(QStringLiteral("game.dom"))));
        // The hook fires act when that message is shown, while the load is still under way.
        h.prompts.onShown = [&](const ScriptedPrompts::Shown& shown) {
            if (!acted && shown.kind == QLatin1String("message") && game.phase() == Phase::Loading)
                act();
        };
        h.prompts.inputs = {QStringLiteral("Anna")};
        game.newGame();
        h.prompts.onShown = nullptr;
        break;
    }
    QVERIFY(acted);
    // A failed check inside act only leaves the lambda, so the test stops here instead of checking
    // further.
    if (QTest::currentTestFailed())
        return;
    // Let every pending step run out.
    h.runUntil([&] {
        return !verdictPends(game.phase()) && !game.suspenseTimer.isActive() &&
               !game.blinkTimer.isActive() && !game.chequeTimer.isActive();
    });
    QVERIFY(game.level() >= 0 && game.level() <= 15);
    // Counts how often the game played so far enters the tables.
    int annaScored = 0; // how often the game played so far enters the tables
    switch (waiting) {
    case Wait::RightSuspense:
    case Wait::RightBlink:
        // The right verdict came through, once: the next question waits.
        QCOMPARE(game.phase(), Phase::Asking);
        // Three right answers in all: the right verdict was applied exactly once.
        QCOMPARE(game.level(), 3);
        QCOMPARE(h.board().question, QStringLiteral("Domanda 4"));
        break;
    case Wait::WrongSuspense:
    case Wait::WrongBlink:
    case Wait::VictoryBlink:
    case Wait::Cheque:
        QCOMPARE(game.phase(), Phase::Ended);
        annaScored = 1;
        break;
    case Wait::PhoneTyping:
    case Wait::PollCover:
        // During a lifeline, only walk-away ends the game with a score; the other commands leave
        // no entry.
        annaScored = name == QLatin1String("walk away") ? 1 : 0;
        break;
    case Wait::Loading:
        QCOMPARE(game.phase(), Phase::Asking);
        QCOMPARE(game.level(), 0);
        break;
    }
    if (name == QLatin1String("exit")) {
        QCOMPARE(h.quits, 1);
        IniSettingsStore reread(h.folder.filePath(QStringLiteral("settings.ini")));
        // In the loading row the failed load offered the list dialog, which returned good;
        // otherwise the list is the one the harness started with.
        QCOMPARE(reread.read("Krel", "Ultima_lista_aperta", {}),
                 waiting == Wait::Loading ? good : h.folder.filePath("game.dom"));
    }
    // The next game is untouched by whatever the last one left pending.
    h.prompts.yes.clear();
    h.prompts.lists.clear();
    h.prompts.inputs = {QStringLiteral("Nuovo")};
    // A new player, Nuovo, must start at question 1 with every timer stopped, the clock at zero
    // and no panel, poll, phone text or bar left over.
    game.newGame();
    QCOMPARE(game.phase(), Phase::Asking);
    QCOMPARE(game.level(), 0);
    QVERIFY(!game.suspenseTimer.isActive() && !game.blinkTimer.isActive() &&
            !game.chequeTimer.isActive() && !game.phoneTimer.isActive());
    QCOMPARE(game.clockTicks(), 0);
    QVERIFY(w.scene().confirmPanel->isHidden() && w.scene().rightLabel->isHidden() &&
            w.scene().wrongLabel->isHidden());
    QVERIFY(w.pollWindow() == nullptr && w.scene().phoneLabel->isHidden());
    for (int i = 0; i < 4; ++i) {
        QVERIFY(w.scene().answerBars[i]->isHidden());
        QVERIFY(w.scene().answerLabels[i]->isEnabled());
    }
    QCOMPARE(w.scene().questionLabel->caption(), QStringLiteral("Domanda 1"));
    h.answerRight();
    QCOMPARE(game.level(), 1);
    QCOMPARE(w.scene().questionLabel->caption(), QStringLiteral("Domanda 2"));
    h.answerWrong();
    QCOMPARE(game.phase(), Phase::Ended);
    // Nuovo's ended game enters the table once, and Anna appears exactly as often as the earlier
    // outcome scored her.
    QCOMPARE(entriesOf(h.highAllTime.last(), QStringLiteral("Nuovo")), 1);
    QCOMPARE(entriesOf(h.highAllTime.last(), QStringLiteral("Anna")), annaScored);
}

QTEST_MAIN(TestRobustness)
#include "test_robustness.moc"
