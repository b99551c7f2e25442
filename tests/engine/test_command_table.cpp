// Every command in every phase: it acts exactly where the table written out below says so.
#include "harness.h"

#include <QtTest>

namespace {
// The expected table, one character a phase: X acts, . does nothing.
//                                       NoGame Loading Asking Confirming Verdict Reveal TopPrize
//                                       Ended
const std::pair<Command, const char*> expected[] = {
    {Command::Pick, "..X....."},         {Command::Confirm, "...X...."},
    {Command::Withdraw, "...X...."},     {Command::FiftyFifty, "..XX...."},
    {Command::Phone, "..XX...."},        {Command::Poll, "..XX...."},
    {Command::WalkAway, "..XX...."},     {Command::NewGame, "X.XX...X"},
    {Command::LoadList, "X.XX...X"},     {Command::Currency, "X.XXXXXX"},
    {Command::SoundSwitch, "X.XXXXXX"},  {Command::Language, "X.XXXXXX"},
    {Command::HighScores, "X.XXXXXX"},   {Command::Help, "X.XXXXXX"},
    {Command::About, "X.XXXXXX"},        {Command::Quit, "XXXXXXXX"},
    {Command::SuspenseTick, "....X..."}, {Command::BlinkTick, ".....XX."},
    {Command::ChequeTick, "......X."},   {Command::ClockTick, "XXXXXXXX"},
    {Command::PhoneTick, "XXXXXXXX"},    {Command::RoomVote, "..XX...."},
    {Command::RoomPollEnd, "..XX...."},  {Command::RoomAnswer, "..XX...."},
};

// The written-out row of a command; a command the test does not list has none, and fails.
const char* expectedRow(Command command) {
    for (const auto& [c, row] : expected)
        if (c == command)
            return row;
    return nullptr;
}

// Everything a command could change, inside the engine or outside it.
QString fingerprint(Harness& h) {
    const GameEngine& g = h.engine();
    return QStringList{boardText(g.board()),
                       phaseName(g.phase()),
                       QString::number(g.level()),
                       QString::number(g.clockTicks()),
                       QString::number(h.prompts.shown.size()),
                       QString::number(h.sound.played.size() + h.sound.stops),
                       QString::number(h.settings.writes.size()),
                       QString::number(h.view.events.size()),
                       QString::number(h.quits),
                       QString::number(h.film().log.size()),
                       QString::number(g.roomPlayer(2) ? g.roomPlayer(2)->answer : -2)}
        .join(QLatin1Char('#'));
}

// Runs the command once (a timer's tick as often as its phase could need).
void run(Harness& h, Command c) {
    GameEngine& g = h.engine();
    switch (c) {
    case Command::Pick:
        g.pick(Harness::correctFor(qMin(g.level(), 14)) - 1);
        break;
    case Command::Confirm:
        g.confirm();
        break;
    case Command::Withdraw:
        g.withdraw();
        break;
    case Command::FiftyFifty:
        g.fiftyFifty();
        break;
    case Command::Phone:
        g.phone();
        break;
    case Command::Poll:
        g.poll();
        break;
    case Command::WalkAway:
        g.walkAway();
        break;
    case Command::NewGame:
        g.newGame();
        break;
    case Command::LoadList:
        g.loadList();
        break;
    case Command::Currency:
        g.setCurrency(g.board().currency == Currency::Euro ? Currency::Lire : Currency::Euro);
        break;
    case Command::SoundSwitch:
        g.setSound(!g.board().soundOn);
        break;
    case Command::Language:
        g.setLanguage(g.board().language == Language::Italian ? Language::English
                                                              : Language::Italian);
        break;
    case Command::HighScores:
        g.highScores();
        break;
    case Command::Help:
        g.help();
        break;
    case Command::About:
        g.about();
        break;
    case Command::Quit:
        g.quit();
        break;
    case Command::SuspenseTick:
        tick(g.suspenseTimer, 12);
        break;
    case Command::BlinkTick:
        tick(g.blinkTimer, 1);
        break;
    case Command::ChequeTick:
        tick(g.chequeTimer, 1);
        break;
    case Command::ClockTick:
        tick(g.clockTimer, 1);
        break;
    case Command::PhoneTick:
        tick(g.phoneTimer, 1);
        break;
    case Command::RoomVote:
        g.roomVote(1, Harness::correctFor(qMin(g.level(), 14)) - 1);
        break;
    case Command::RoomPollEnd:
        tick(g.roomPollTimer, 1);
        break;
    case Command::RoomAnswer:
        g.roomAnswer(2, Harness::correctFor(qMin(g.level(), 14)) - 1, 100);
        break;
    case Command::Count:
        QFAIL("not a command");
    }
}

// Brings a fresh game to `phase`, then calls `act` there. With `roomPoll`, two phones are in the
// room and its poll was opened at the question reached, where the poll could be used.
void inPhase(Harness& h, Phase phase, const std::function<void()>& act, bool roomPoll) {
    h.pace = 0; // every timer as fast as the event loop turns
    if (phase == Phase::Loading) {
        // A list that cannot be read: the command arrives while its message is open.
        h.settings.write("Krel", "Ultima_lista_aperta", h.folder.filePath("missing.dom"));
        h.make().start();
        bool done = false;
        h.prompts.onShown = [&](const ScriptedPrompts::Shown& s) {
            if (done || !s.text.startsWith(QStringLiteral("Si è verificato")))
                return;
            done = true;
            QCOMPARE(h.phase(), Phase::Loading);
            act();
        };
        h.prompts.inputs = {QStringLiteral("Anna")};
        h.engine().newGame();
        QVERIFY(done);
        return;
    }
    if (phase == Phase::NoGame) {
        h.settings.write("Krel", "Ultima_lista_aperta",
                         h.writeList(QStringLiteral("game.dom"), Harness::oneRecordPerLevel()));
        h.make().start();
    } else {
        h.startGame();
    }
    GameEngine& g = h.engine();
    const int answered = phase == Phase::TopPrizePending ? 14 : 1;
    if (phase != Phase::NoGame && phase != Phase::Asking)
        h.answerRight(answered);
    if (roomPoll) {
        g.phoneJoined(1, QStringLiteral("Uno"));
        g.phoneJoined(2, QStringLiteral("Due"));
        h.prompts.yes.push_back(true);
        g.poll();
    }
    switch (phase) {
    case Phase::Confirming:
        g.pick(0);
        break;
    case Phase::VerdictPending:
        g.pick(Harness::correctFor(g.level()) - 1);
        g.confirm();
        break;
    case Phase::Reveal:
        g.pick(Harness::correctFor(g.level()) - 1);
        g.confirm();
        h.runUntil([&] { return g.phase() == Phase::Reveal; });
        break;
    case Phase::TopPrizePending:
        // During the victory blink; the cheque comes after it.
        g.pick(Harness::correctFor(g.level()) - 1);
        g.confirm();
        h.runUntil([&] { return g.phase() == Phase::TopPrizePending; });
        break;
    case Phase::Ended:
        h.answerWrong();
        break;
    default:
        break;
    }
    QCOMPARE(h.phase(), phase);
    // Nothing of the game's own timers may move on while the command is looked at.
    for (QTimer* t : {&g.suspenseTimer, &g.blinkTimer, &g.chequeTimer, &g.clockTimer, &g.phoneTimer,
                      &g.roomPollTimer})
        t->stop();
    act();
}
} // namespace

class TestCommandTable : public QObject {
    Q_OBJECT
private slots:
    void tableMatchesTheRules();
    void everyCommandActsExactlyWhereTheTableSays_data();
    void everyCommandActsExactlyWhereTheTableSays();
};

// Every value of the enum, not only the ones listed above.
void TestCommandTable::tableMatchesTheRules() {
    for (int c = 0; c < commandCount; ++c) {
        const Command command = Command(c);
        const char* row = expectedRow(command);
        QVERIFY2(row, commandName(command));
        for (int p = 0; p < phaseCount; ++p)
            QVERIFY2(commandActs(command, Phase(p)) == (row[p] == 'X'),
                     qPrintable(QStringLiteral("%1 in %2")
                                    .arg(QLatin1String(commandName(command)),
                                         QLatin1String(phaseName(Phase(p))))));
    }
}

void TestCommandTable::everyCommandActsExactlyWhereTheTableSays_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("phase");
    QTest::addColumn<bool>("acts");
    for (int c = 0; c < commandCount; ++c) {
        const char* row = expectedRow(Command(c));
        for (int p = 0; p < phaseCount; ++p)
            QTest::addRow("%s in %s", commandName(Command(c)), phaseName(Phase(p)))
                << c << p << (row && row[p] == 'X');
    }
}

void TestCommandTable::everyCommandActsExactlyWhereTheTableSays() {
    QFETCH(int, command);
    QFETCH(int, phase);
    QFETCH(bool, acts);
    Harness h;
    QString before, after;
    const bool roomCommand = Command(command) == Command::RoomVote ||
                             Command(command) == Command::RoomPollEnd ||
                             Command(command) == Command::RoomAnswer;
    inPhase(
        h, Phase(phase),
        [&] {
            before = fingerprint(h);
            run(h, Command(command));
            after = fingerprint(h);
        },
        roomCommand);
    QVERIFY(!before.isEmpty());
    if (acts)
        QVERIFY2(before != after, "the command did nothing");
    else
        QCOMPARE(after, before);
}

QTEST_GUILESS_MAIN(TestCommandTable)
#include "test_command_table.moc"
