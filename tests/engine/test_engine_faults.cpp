// Commands that once acted in the wrong phase, and what ends with a game.
#include "harness.h"

#include <QtTest>

namespace {
// A list whose questions read "<prefix> 1" .. "<prefix> 15".
QStringList listOf(const QString& prefix) {
    // Starts from the harness's list with one record per level and swaps the word in every line,
    // so questions from different lists can be told apart on the board.
    QStringList lines = Harness::oneRecordPerLevel();
    for (QString& line : lines)
        line.replace(QStringLiteral("domanda"), prefix);
    return lines;
}

} // namespace

// QtTest runs these private slots in the order declared. Each one builds its own Harness, so no
// state passes from one test to the next.
class TestEngineFaults : public QObject {
    Q_OBJECT
private slots:
    void walkingAwayDuringAWrongVerdictIsRefused();
    void lifelinesDuringARightVerdictAreRefused();
    void newListDuringAPendingStepIsRefused_data();
    void newListDuringAPendingStepIsRefused();
    void newGameDuringTheChequeIsRefusedAndTheWinScored();
    void aPhoneCallEndsWithItsGame();
    void aPollWindowClosesWithItsGame();
    void playAgainStartsWithRestingBars();
    void aFailedLoadLeavesTheRunningGameAsItWas();
    void aCancelledShortageLeavesTheRunningGameAsItWas();
    void everyGameCountsItsOwnTime();
    void newGameDuringAVerdictIsRefused();
    void topPrizeBlinkIgnoresPickAndConfirm();
    void theChequeWaitsForAnOpenHighScoreWindow();
    void newListAfterTheGameOnlyStoresIt();
    void nothingButQuitActsWhileLoading();
    void theVictoryIsSeenAfterACallAtTheLastQuestion();
    void theTopPrizeRanksAboveWalkingAwayAtTheLastQuestion();
    void anotherListAfterAShortageIsLoadedAndChecked();
    void aStuckWaitFailsOnlyItsOwnTestFunction();
};

// The friend phoned at question 15: the victory plays in the player, not behind the call.
void TestEngineFaults::theVictoryIsSeenAfterACallAtTheLastQuestion() {
    Harness h;
    h.startGame();
    h.answerRight(14);
    // Scripted replies for the prompts the call raises: one yes and one typed name.
    h.prompts.yes = {true};
    h.prompts.inputs = {QStringLiteral("Bruno")};
    h.engine().phone();
    // During the call the animation is hidden and the call's text is shown in its place.
    QVERIFY(!h.board().filmShown && h.board().phoneTextShown);
    // This is the right answer to the fifteenth question, given while the call's text is still up.
    h.answerRight();
    QCOMPARE(h.phase(), Phase::TopPrizePending);
    QVERIFY(h.board().filmShown);
    QVERIFY(!h.board().phoneTextShown);
    QVERIFY(h.film().movie.endsWith(QStringLiteral("vittoria.json")));
    QVERIFY(h.film().playing);
}

// With the clock at 0, the top prize scores all fifteen steps: 15 * 1800 + 2 = 27002, above a
// walk-away from question 15: 14 * 1680 + 2 = 23522.
void TestEngineFaults::theTopPrizeRanksAboveWalkingAwayAtTheLastQuestion() {
    // Each pass uses a fresh harness, once winning and once walking away, and compares the top
    // stored all-time score.
    for (const bool win : {true, false}) {
        Harness h;
        h.startGame();
        // The clock is stopped so its ticks add nothing to the score, which keeps the figures in
        // the comment above exact.
        h.engine().clockTimer.stop();
        h.answerRight(14);
        if (win) {
            h.answerRight();
            // The win is scored only once the game reaches Ended, after the cheque.
            h.runUntil([&] { return h.phase() == Phase::Ended; });
        } else {
            h.prompts.yes = {true};
            h.engine().walkAway();
        }
        // The stored code of the first all-time entry is decoded; a code that does not decode
        // gives -1, which fails the compare.
        const StoredCode code = parseStoredCode(h.settings.read(allTimeSection, "1score", {}));
        QCOMPARE(decodeScore(code.value).value_or(-1), win ? 27002 : 23522);
    }
}

// A list short of a level: the list chosen next is stored and loaded like after any failed
// load, and checked the same way; the game does not end.
void TestEngineFaults::anotherListAfterAShortageIsLoadedAndChecked() {
    Harness h;
    QStringList noFourth = listOf(QStringLiteral("corta"));
    // Removing index 3 drops the fourth record, so the list has no question for level 4.
    noFourth.removeAt(3);
    h.settings.write("Krel", "Ultima_lista_aperta", h.writeList("short.dom", noFourth));
    const QString again = h.writeList("short2.dom", noFourth);
    const QString good = h.writeList("good.dom", listOf(QStringLiteral("buona")));
    h.make().start();
    // Two list choices: the first shortage dialog picks another short list, and the second picks
    // the full one.
    h.prompts.lists = {again, good};
    h.prompts.inputs = {QStringLiteral("Anna")};
    h.engine().newGame();
    const QString shortage =
        QStringLiteral("Non esiste nel database selezionato una domanda per il livello 4. ");
    // The shortage message appears exactly twice, one for each short list, so the second list was
    // checked the same way as the first.
    QCOMPARE(h.prompts.messageTexts().filter(shortage).size(), 2);
    QCOMPARE(h.quits, 0);
    QCOMPARE(h.phase(), Phase::Asking);
    QCOMPARE(h.board().question, QStringLiteral("Buona 1"));
    QCOMPARE(h.settings.read("Krel", "Ultima_lista_aperta", {}), good);
}

// A wait that cannot end fails the test function it is in, says where the game stood, and the
// harness does nothing more there; the test program goes on (it once aborted, hiding every
// later result).
void TestEngineFaults::aStuckWaitFailsOnlyItsOwnTestFunction() {
    Harness h;
    h.startGame();
    // The failure that runUntil reports is marked as expected, and Continue lets the checks after
    // it still run.
    QEXPECT_FAIL("", "nothing can bring the game to this state", Continue);
    h.runUntil([] { return false; });
    QVERIFY(h.stuck);
    // With stuck set, the harness's later steps do not wait, so the game stays in Asking.
    h.answerRight(3); // waits for nothing more
    QCOMPARE(h.phase(), Phase::Asking);
}

void TestEngineFaults::walkingAwayDuringAWrongVerdictIsRefused() {
    Harness h;
    h.soundOn();
    h.startGame();
    h.answerRight(2);
    // Clearing the recorded sounds leaves only those played after the wrong answer is confirmed.
    h.sound.played.clear();
    h.pickAndConfirm(false);
    h.prompts.yes = {true};
    const qsizetype promptsBefore = h.prompts.shown.size();
    h.engine().walkAway();
    // The walk-away raised no prompt at all, so the scripted yes was never used.
    QCOMPARE(h.prompts.shown.size(), promptsBefore);
    h.runUntil([&] { return h.phase() == Phase::Ended; });
    const QStringList texts = h.prompts.messageTexts();
    QVERIFY(texts.contains(QStringLiteral("Non hai vinto nulla!")));
    QVERIFY(
        !texts.contains(QStringLiteral("Sei proprio sicuro di volerci lasciare a questo punto?")));
    // Only the wrong-answer sound plays, with nothing from a walk-away.
    QCOMPARE(h.sound.names(), QStringList{QStringLiteral("wrofa.mp3")});
    // The game is scored once, as a loss.
    QCOMPARE(h.highAllTime.size(), 1);
}

void TestEngineFaults::lifelinesDuringARightVerdictAreRefused() {
    Harness h;
    h.startGame();
    h.answerRight(2);
    h.pickAndConfirm(true);
    // Enough scripted replies for every lifeline prompt, so a prompt that slipped through would be
    // answered rather than block the test.
    h.prompts.yes = {true, true, true};
    h.prompts.inputs = {QStringLiteral("Bruno")};
    const qsizetype shown = h.prompts.shown.size();
    h.engine().fiftyFifty();
    h.engine().phone();
    h.engine().poll();
    QCOMPARE(h.prompts.shown.size(), shown);
    h.runUntil([&] { return h.phase() == Phase::Asking; });
    // The verdict goes on to the fourth question: two right answers plus the confirmed one.
    QCOMPARE(h.board().question, QStringLiteral("Domanda 4"));
    for (const Board::Answer& a : h.board().answers)
        QVERIFY(a.enabled);
    QVERIFY(!h.board().lifeline(LifelineId::FiftyFifty).used &&
            !h.board().lifeline(LifelineId::Phone).used &&
            !h.board().lifeline(LifelineId::Poll).used);
    QVERIFY(h.view.polls.empty());
    // The lifelines still work on question 4 itself.
    h.engine().fiftyFifty();
    QVERIFY(h.board().lifeline(LifelineId::FiftyFifty).used);
    // correctFor is one-based; after fifty-fifty, the right answer of question 4 stays enabled.
    QCOMPARE(h.board().answers[Harness::correctFor(3) - 1].enabled, true);
}

void TestEngineFaults::newListDuringAPendingStepIsRefused_data() {
    QTest::addColumn<int>("rightAnswers");
    QTest::addColumn<bool>("right");
    QTest::addColumn<int>("phase");
    // Each row gives the right answers played before, whether the confirmed answer is right, and
    // the phase the command arrives in.
    QTest::newRow("wrong verdict") << 2 << false << int(Phase::VerdictPending);
    QTest::newRow("wrong reveal") << 2 << false << int(Phase::Reveal);
    QTest::newRow("cheque") << 14 << true << int(Phase::TopPrizePending);
}

void TestEngineFaults::newListDuringAPendingStepIsRefused() {
    QFETCH(int, rightAnswers);
    QFETCH(bool, right);
    QFETCH(int, phase);
    Harness h;
    h.startGame();
    h.answerRight(rightAnswers);
    h.pickAndConfirm(right);
    h.runUntil([&] { return h.phase() == Phase(phase); });
    h.prompts.lists = {h.writeList(QStringLiteral("other.dom"), listOf(QStringLiteral("altra")))};
    h.engine().loadList();
    // The board keeps the list command disabled in these phases, and no file dialog was opened.
    QVERIFY(!h.board().loadListEnabled);
    QVERIFY(h.prompts.last("openList") == nullptr);
    h.runUntil([&] { return h.phase() == Phase::Ended; });
    // The game still reaches Ended and is scored exactly once.
    QCOMPARE(h.highAllTime.size(), 1);
}

void TestEngineFaults::newGameDuringTheChequeIsRefusedAndTheWinScored() {
    Harness h;
    h.startGame();
    h.answerRight(15);
    // Fifteen right answers win, and the cheque timer is running.
    QVERIFY(h.engine().chequeTimer.isActive());
    QVERIFY(!h.board().newGameEnabled);
    h.prompts.inputs = {QStringLiteral("Bea")};
    h.engine().newGame();
    // The scripted name is still unused, so newGame asked for nothing.
    QCOMPARE(h.prompts.inputs.size(), size_t(1)); // no name was asked for
    h.runUntil([&] { return h.phase() == Phase::Ended; });
    QCOMPARE(h.highAllTime.size(), 1);
    // The win is scored for the player who started the game and ranks first.
    QVERIFY(h.highAllTime.first().contains(QStringLiteral("1. Anna")));
}

void TestEngineFaults::aPhoneCallEndsWithItsGame() {
    Harness h;
    h.soundOn();
    h.startGame();
    h.answerRight();
    h.prompts.yes = {true};
    h.prompts.inputs = {QStringLiteral("Bruno")};
    h.engine().phone();
    QVERIFY(h.engine().phoneTimer.isActive());
    QVERIFY(!h.board().filmShown);
    // Walk away during the call, and play again.
    h.prompts.yes = {true, true};
    h.prompts.inputs = {QStringLiteral("Anna")};
    h.engine().walkAway();
    QCOMPARE(h.phase(), Phase::Asking);
    QCOMPARE(h.board().question, QStringLiteral("Domanda 1"));
    // Ending the game stops the call's timer, takes its text down and brings the animation back.
    QVERIFY(!h.engine().phoneTimer.isActive());
    QVERIFY(!h.board().phoneTextShown);
    QVERIFY(h.board().filmShown);
    QVERIFY(!h.board().lifeline(LifelineId::Phone).used); // the new game has its own call
}

void TestEngineFaults::aPollWindowClosesWithItsGame() {
    Harness h;
    h.startGame();
    h.answerRight();
    h.prompts.yes = {true};
    h.engine().poll();
    QVERIFY(h.view.pollOpen);
    h.prompts.yes = {true}; // walk away, then no replay
    h.engine().walkAway();
    QVERIFY(!h.view.pollOpen);
    // The poll window was opened and closed exactly once each.
    QCOMPARE(h.view.events.filter(QStringLiteral("Poll")),
             (QStringList{QStringLiteral("openPoll"), QStringLiteral("closePoll")}));
}

void TestEngineFaults::playAgainStartsWithRestingBars() {
    Harness h;
    h.startGame();
    // The yes accepts playing again after the wrong answer, and the input names the new player.
    h.prompts.yes = {true};
    h.prompts.inputs = {QStringLiteral("Anna")};
    h.answerWrong();
    QCOMPARE(h.phase(), Phase::Asking);
    // A new game starts with every bar at rest and hidden, whatever colours the lost game left.
    for (const Board::Bar& bar : h.board().bars) {
        QCOMPARE(bar.colour, BarColour::Rest);
        QVERIFY(!bar.shown);
    }
}

void TestEngineFaults::aFailedLoadLeavesTheRunningGameAsItWas() {
    Harness h;
    h.startGame();
    h.answerRight(2);
    const DrawnQuestions before = h.engine().questions();
    // Deleting the list file makes the reload that newGame does fail.
    QVERIFY(QFile::remove(h.folder.filePath("game.dom")));
    h.prompts.inputs = {QStringLiteral("Bea")};
    h.engine().newGame(); // the load fails; its dialog is cancelled
    // Only the first 20 characters of the error text are compared.
    QCOMPARE(h.prompts.messageTexts().last().left(20), QStringLiteral("Si è verificato un e"));
    QCOMPARE(h.phase(), Phase::Asking);
    QCOMPARE(h.engine().level(), 2);
    QCOMPARE(h.board().question, QStringLiteral("Domanda 3"));
    QCOMPARE(h.board().name, QStringLiteral("Anna"));
    QVERIFY(!h.board().panel.shown);
    QVERIFY(h.engine().questions().questions == before.questions);
    h.answerRight();
    QCOMPARE(h.engine().level(), 3);
    // The kept game goes on as normal after the failed load.
    QVERIFY(h.board().panel.right == false && h.phase() == Phase::Asking);
}

void TestEngineFaults::aCancelledShortageLeavesTheRunningGameAsItWas() {
    Harness h;
    h.startGame();
    h.answerRight(2);
    const DrawnQuestions before = h.engine().questions();
    QStringList noSeventh = listOf(QStringLiteral("corta"));
    // Removing index 6 leaves no question for level 7.
    noSeventh.removeAt(6);
    h.prompts.lists = {h.writeList(QStringLiteral("short.dom"), noSeventh)};
    h.engine().loadList(); // the shortage's own dialog is then cancelled
    QVERIFY(h.prompts.messageTexts().last().startsWith(
        QStringLiteral("Non esiste nel database selezionato una domanda per il livello 7")));
    // Both the questions and the answers drawn for the running game are unchanged.
    QVERIFY(h.engine().questions().questions == before.questions);
    QVERIFY(h.engine().questions().answers == before.answers);
    QCOMPARE(h.board().question, QStringLiteral("Domanda 3"));
    QCOMPARE(h.phase(), Phase::Asking);
    QCOMPARE(h.quits, 0);
}

void TestEngineFaults::everyGameCountsItsOwnTime() {
    Harness h;
    h.startGame();
    h.answerRight(3);
    tick(h.engine().clockTimer, 40);
    // At least 40, because the running clock may add ticks of its own.
    QVERIFY(h.engine().clockTicks() >= 40);
    h.prompts.yes = {true, true};
    h.prompts.inputs = {QStringLiteral("Anna")};
    h.engine().walkAway();
    QCOMPARE(h.phase(), Phase::Asking);
    // The replayed game's clock starts again from zero.
    QCOMPARE(h.engine().clockTicks(), 0);
    // The dots match any separator, so only the zero digits are checked.
    QVERIFY(QRegularExpression(QStringLiteral("^00.00.00$")).match(h.board().clockText).hasMatch());
}

void TestEngineFaults::newGameDuringAVerdictIsRefused() {
    Harness h;
    h.startGame();
    h.answerRight();
    h.pickAndConfirm(true);
    h.engine().newGame(); // the name prompt would be cancelled
    // The last input prompt is still the one from the start of the game, so the refused newGame
    // asked for no name.
    QVERIFY(h.prompts.last("input")->text.startsWith(QStringLiteral("Benvenuto")));
    // A pick and confirm during the pending verdict is ignored too, so only two questions count
    // and the third is on the board.
    h.pickAndConfirm(true);
    h.runUntil([&] { return h.phase() == Phase::Asking; });
    QCOMPARE(h.engine().level(), 2);
    QCOMPARE(h.board().question, QStringLiteral("Domanda 3"));
}

void TestEngineFaults::topPrizeBlinkIgnoresPickAndConfirm() {
    Harness h;
    h.startGame();
    h.answerRight(14);
    h.pickAndConfirm(true);
    h.runUntil([&] { return h.phase() == Phase::TopPrizePending; });
    QVERIFY(h.engine().blinkTimer.isActive());
    // During the blink, pick and confirm leave the panel hidden and raise no final-answer prompt.
    h.engine().pick(0);
    h.engine().confirm();
    QVERIFY(!h.board().panel.shown && !h.board().panel.finalAnswer);
    h.runUntil([&] { return h.engine().chequeTimer.isActive(); });
    QVERIFY(!h.board().panel.shown);
}

void TestEngineFaults::theChequeWaitsForAnOpenHighScoreWindow() {
    Harness h;
    h.startGame();
    h.answerRight(15);
    bool chequeDueWhileOpen = false;
    // This runs when the high-score window opens. Only on the first opening does it turn the event
    // loop until the cheque timer fires, holding the window open meanwhile.
    h.view.onHigh = [&](const auto&) {
        if (h.view.events.count(QStringLiteral("highScores")) != 1)
            return;
        // Keep the window open until the cheque's time has come.
        h.runUntil([&] { return !h.engine().chequeTimer.isActive(); });
        // No second window opened while the first was held, so the cheque fell due during the open
        // window.
        chequeDueWhileOpen = h.view.events.count(QStringLiteral("highScores")) == 1;
    };
    h.engine().highScores();
    QVERIFY(chequeDueWhileOpen);
    // The cheque waits: the game is still pending after the window closes.
    QCOMPARE(h.phase(), Phase::TopPrizePending);
    h.runUntil([&] { return h.phase() == Phase::Ended; });
    // After the window closes, the cheque goes ahead and the win is scored, with the player ranked
    // first in the latest list.
    QCOMPARE(h.highAllTime.size(), 2);
    QVERIFY(h.highAllTime.last().contains(QStringLiteral("1. Anna")));
}

void TestEngineFaults::newListAfterTheGameOnlyStoresIt() {
    Harness h;
    h.startGame();
    h.answerRight(2);
    // No scripted yes, so no replay is accepted and the game stays ended.
    h.answerWrong(); // no replay
    QCOMPARE(h.phase(), Phase::Ended);
    const QString other = h.writeList(QStringLiteral("other.dom"), listOf(QStringLiteral("altra")));
    h.prompts.lists = {other};
    const qsizetype inputsShown = h.prompts.shown.size();
    h.engine().loadList();
    QCOMPARE(h.settings.read("Krel", "Ultima_lista_aperta", {}), other);
    // Only the file dialog was shown: the list is stored, not loaded into a game.
    QCOMPARE(h.prompts.shown.size(), inputsShown + 1); // the dialog only
    QCOMPARE(h.phase(), Phase::Ended);
    // The ended game's controls stay disabled and its clock stays stopped.
    QVERIFY(!h.board().walkAwayEnabled && !h.board().lifeline(LifelineId::FiftyFifty).enabled);
    QVERIFY(!h.engine().clockTimer.isActive());
    h.prompts.inputs = {QStringLiteral("Anna")};
    h.engine().newGame();
    // The next game draws from the list that was stored.
    QCOMPARE(h.board().question, QStringLiteral("Altra 1"));
}

void TestEngineFaults::nothingButQuitActsWhileLoading() {
    Harness h;
    h.startGame();
    h.answerRight();
    const DrawnQuestions before = h.engine().questions();
    QVERIFY(QFile::remove(h.folder.filePath("game.dom")));
    bool checked = false;
    // This runs while the load error message is open, that is, during Loading.
    h.prompts.onShown = [&](const ScriptedPrompts::Shown& s) {
        if (checked || !s.text.startsWith(QStringLiteral("Si è verificato")))
            return;
        checked = true;
        const qsizetype shown = h.prompts.shown.size();
        // Scripted yes replies would answer any confirmation, so a prompt count that stays the
        // same proves none of these commands acted.
        h.prompts.yes = {true, true, true, true};
        h.engine().fiftyFifty();
        h.engine().phone();
        h.engine().walkAway();
        h.engine().pick(0);
        QCOMPARE(h.prompts.shown.size(), shown);
        QVERIFY(h.engine().questions().questions == before.questions);
        // Quit is the one command that acts while loading.
        h.engine().quit();
        QCOMPARE(h.quits, 1);
        // The unused replies are cleared so they cannot answer later prompts in the flow.
        h.prompts.yes.clear();
    };
    h.prompts.inputs = {QStringLiteral("Bea")};
    h.prompts.lists = {h.writeList(QStringLiteral("new.dom"), listOf(QStringLiteral("nuova")))};
    h.engine().newGame();
    QVERIFY(checked);
    // After the error, the list dialog picks the new list and the game starts with the new name.
    QCOMPARE(h.board().question, QStringLiteral("Nuova 1"));
    QCOMPARE(h.board().name, QStringLiteral("Bea"));
}

QTEST_GUILESS_MAIN(TestEngineFaults)
#include "test_engine_faults.moc"
