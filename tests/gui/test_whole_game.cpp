/*
 * Plays whole games of the quiz through the harness fakes and checks, step by step, the engine's
 * phase, what the scene shows, which sounds play, which prompts appear and which scores are
 * stored. Each test builds its own Harness, or a WindowHarness when widgets matter, and starts a
 * game whose player is Anna unless a name is given. It then moves on with answerRight, answerWrong
 * or pickAndConfirm. Timed steps are either ticked by hand or left to runUntil, which turns the
 * event loop until a condition holds. Prompt answers are queued beforehand in prompts.yes, inputs
 * and lists, and are used in order. An onShown callback looks at the board at the very moment a
 * given message appears.
 */
#include "window_harness.h"

#include "lifelines/poll_window.h"
#include "scores/high_window.h"
#include "scores/score_rules.h"
#include "ui/fonts.h"

#include <QAction>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

namespace {
// Plays the suspense out by hand, so the test acts at the very start of what follows it.
void endSuspense(Harness& h) {
    // The real timer is stopped first so the event loop cannot fire it as well. Each hand tick
    // then runs the same handler, and the loop exits on the first tick that leaves VerdictPending,
    // whether the game is heading to Reveal or to TopPrizePending.
    h.engine().suspenseTimer.stop();
    while (h.phase() == Phase::VerdictPending)
        tick(h.engine().suspenseTimer);
}
} // namespace

// Every slot makes a fresh harness, so no state passes between tests. Qt Test runs each _data slot
// to build the rows for the slot of the same name, which then runs once per row.
class TestWholeGame : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once, before any test slot, so every window built later already has the
    // fallback fonts.
    void initTestCase() { installFontFallbacks(); }
    void pickLightsOneAnswerAndLocksTheOthers();
    void noWithdrawsThePick_data();
    void noWithdrawsThePick();
    void answersAreDeafWhileThePanelShows();
    void rightAnswerClimbsOneStep_data();
    void rightAnswerClimbsOneStep();
    void wrongAnswerPaysTheLastSafeStep_data();
    void wrongAnswerPaysTheLastSafeStep();
    void topPrizeWaitsForTheChequeThenScores();
    void walkingAway_data();
    void walkingAway();
    void scoreCodeIsStoredForKnownClockTicks();
    void playAgainOffersThePreviousName();
    void cancellingTheNameAfterYesLeavesTheBoardIdle();
    void highScoreWindowClearsAfterConfirmation();
    void menuOnANewDayEmptiesTheDaysList();
    void aHandEditedCodeClearsEverything();
    void namesLoseTheirDotsAndLongOnesAreCut();
    void walkingAwayDuringTheSuspenseIsRefused_data();
    void walkingAwayDuringTheSuspenseIsRefused();
    void newGameDuringTheRevealIsRefused();
    void newListDuringTheBlinkIsRefused();
    void nothingToDoWhileTheTopPrizeIsPending();
    void newGameDuringTheChequeIsRefused();
};

// The second click lands while the first pick awaits confirmation, so it must be ignored. Bar 1
// stays the picked one, bar 2 stays hidden, and the final-answer panel with its two buttons is up.
void TestWholeGame::pickLightsOneAnswerAndLocksTheOthers() {
    WindowHarness h;
    h.startGame();
    MainWindow& w = h.window();
    w.show();
    QTest::mouseClick(w.scene().answerLabels[1], Qt::LeftButton);
    QTest::mouseClick(w.scene().answerLabels[2], Qt::LeftButton);
    QCOMPARE(h.phase(), Phase::Confirming);
    QCOMPARE(h.board().bars[1].colour, BarColour::Picked);
    QVERIFY(!w.scene().answerBars[1]->isHidden());
    QCOMPARE(w.scene().answerBars[1]->fillColour(), SceneWidget::barColour(BarColour::Picked));
    QVERIFY(w.scene().answerBars[2]->isHidden());
    QVERIFY(!w.scene().confirmPanel->isHidden() && !w.scene().finalAnswerLabel->isHidden());
    QVERIFY(!w.scene().yesButton->isHidden() && !w.scene().noButton->isHidden());
    QVERIFY(w.scene().loadingLabel->isHidden() && w.scene().waitLabel->isHidden());
}

// The rows sit either side of the change of withdrawal sound: a pick at question 6 plays wrofa,
// one at question 7 plays wrome. The same split between questions 6 and 7 appears in the
// wrong-answer and walk-away rows.
void TestWholeGame::noWithdrawsThePick_data() {
    QTest::addColumn<int>("rightAnswers");
    QTest::addColumn<QString>("sound");
    QTest::newRow("question 6") << 5 << "wrofa.mp3";
    QTest::newRow("question 7") << 6 << "wrome.mp3";
}

// The pick is made straight on the engine, while the withdrawal comes from a real button click.
// This checks that No restores every bar to its rest fill and border, not only the bar that was
// picked.
void TestWholeGame::noWithdrawsThePick() {
    QFETCH(int, rightAnswers);
    QFETCH(QString, sound);
    WindowHarness h;
    h.soundOn();
    h.startGame();
    MainWindow& w = h.window();
    h.answerRight(rightAnswers);
    h.engine().pick(3);
    w.scene().noButton->click();
    QCOMPARE(h.sound.names().last(), sound);
    QCOMPARE(h.phase(), Phase::Asking);
    QVERIFY(w.scene().confirmPanel->isHidden());
    const QColor rest = SceneWidget::barColour(BarColour::Rest);
    for (Shape* bar : w.scene().answerBars) {
        QVERIFY(bar->isHidden());
        QCOMPARE(bar->fillColour(), rest);
        QCOMPARE(bar->borderColour(), rest);
    }
    // A second pick after the withdrawal must light its own bar and no other. Bar 3, the withdrawn
    // one, stays hidden.
    h.engine().pick(0);
    QVERIFY(!w.scene().answerBars[0]->isHidden());
    QCOMPARE(w.scene().answerBars[0]->fillColour(), SceneWidget::barColour(BarColour::Picked));
    QVERIFY(w.scene().answerBars[3]->isHidden());
}

// The first half loads a list file that does not exist. While the error message shows, the panel
// and its progress bar are still up and the phase is Loading, and a click on an answer in that
// moment must change nothing.
void TestWholeGame::answersAreDeafWhileThePanelShows() {
    WindowHarness h;
    h.startGame();
    MainWindow& w = h.window();
    w.show();
    h.answerRight();
    // A new list that cannot be read keeps the panel up while its error shows.
    h.prompts.lists = {h.folder.filePath(QStringLiteral("gone.dom"))};
    bool panelShown = false;
    // Starting from NoGame means a callback that never ran leaves a value that fails the Loading
    // comparison.
    Phase during = Phase::NoGame;
    h.prompts.onShown = [&](const ScriptedPrompts::Shown& s) {
        // The callback sees every prompt kind; only the error message marks the moment to test.
        if (s.kind != QLatin1String("message"))
            return;
        panelShown = !w.scene().confirmPanel->isHidden() && !w.scene().loadProgress->isHidden();
        QTest::mouseClick(w.scene().answerLabels[2], Qt::LeftButton);
        during = h.phase();
    };
    h.engine().loadList();
    // Cleared so the fifty-fifty's prompt below does not click an answer again.
    h.prompts.onShown = nullptr;
    QVERIFY(panelShown);
    QCOMPARE(during, Phase::Loading);
    QCOMPARE(h.phase(), Phase::Asking);
    QVERIFY(w.scene().confirmPanel->isHidden());
    for (Shape* bar : w.scene().answerBars)
        QVERIFY(bar->isHidden());

    // An answer removed by the fifty-fifty is disabled: a real click does nothing.
    h.prompts.yes = {true};
    // The queued yes confirms the lifeline that the real click starts.
    QTest::mouseClick(w.scene().lifelineButton(LifelineId::FiftyFifty), Qt::LeftButton);
    QList<int> removed, kept;
    // Sorts the four answers by whether the fifty-fifty left them enabled.
    for (int i = 0; i < 4; ++i)
        (h.board().answers[i].enabled ? kept : removed) << i;
    QCOMPARE(removed.size(), 2);
    // correctFor gives a one-based answer number, hence the minus one. The level is 1 here after
    // one right answer.
    QVERIFY(kept.contains(Harness::correctFor(1) - 1));
    QVERIFY(!w.scene().answerLabels[removed[0]]->isEnabled());
    QTest::mouseClick(w.scene().answerLabels[removed[0]], Qt::LeftButton);
    QCOMPARE(h.phase(), Phase::Asking);
    QVERIFY(w.scene().confirmPanel->isHidden());
    // A kept answer still responds to the same kind of click, so the refusal above comes from the
    // disabled state alone.
    QTest::mouseClick(w.scene().answerLabels[kept[0]], Qt::LeftButton);
    QCOMPARE(h.phase(), Phase::Confirming);
    QVERIFY(!w.scene().answerBars[kept[0]]->isHidden());
}

// The rows are the first and last question of each right-answer sound band: 1–4 corfa, 5–9 corme,
// 10–14 cordi. Question 15 leads to the top prize instead and is covered on its own.
void TestWholeGame::rightAnswerClimbsOneStep_data() {
    QTest::addColumn<int>("question");
    QTest::addColumn<QString>("sound");
    QTest::newRow("1") << 1 << "corfa.mp3";
    QTest::newRow("4") << 4 << "corfa.mp3";
    QTest::newRow("5") << 5 << "corme.mp3";
    QTest::newRow("9") << 9 << "corme.mp3";
    QTest::newRow("10") << 10 << "cordi.mp3";
    QTest::newRow("14") << 14 << "cordi.mp3";
}

void TestWholeGame::rightAnswerClimbsOneStep() {
    QFETCH(int, question);
    QFETCH(QString, sound);
    WindowHarness h;
    h.soundOn();
    h.startGame();
    MainWindow& w = h.window();
    // After question − 1 right answers the game stands at question `question`; for example, row 5
    // plays four answers and uses the lifelines on question 5.
    h.answerRight(question - 1);
    // The fifty-fifty and a phone call on this question; what they changed must go with it.
    h.prompts.yes = {true, true};
    // The two yes answers and the name are used in order by the prompts that the fifty-fifty and
    // the phone call raise.
    h.prompts.inputs = {QStringLiteral("Bea")};
    h.engine().fiftyFifty();
    h.engine().phone();
    h.engine().phoneTimer.stop(); // the call's own sounds stay out of the verdict's
    // At least one label must be disabled, so that the check after the right answer proves they
    // were all enabled again.
    QVERIFY(!w.scene().answerLabels[0]->isEnabled() || !w.scene().answerLabels[1]->isEnabled() ||
            !w.scene().answerLabels[2]->isEnabled() || !w.scene().answerLabels[3]->isEnabled());
    QVERIFY(!w.scene().phoneLabel->isHidden());
    QVERIFY(h.film().widget()->isHidden());
    // Cleared so the first recorded sound is the verdict's own.
    h.sound.played.clear();
    h.answerRight();
    QCOMPARE(h.engine().level(), question);
    QCOMPARE(h.phase(), Phase::Asking);
    QCOMPARE(h.sound.names().first(), sound);
    for (Label* answer : w.scene().answerLabels)
        QVERIFY(answer->isEnabled());
    QVERIFY(w.scene().phoneLabel->isHidden());
    QVERIFY(!h.film().widget()->isHidden());
    // The level now equals the question just answered, so the caption names the next one, e.g.
    // question 5 answered shows "Domanda 6".
    QCOMPARE(w.scene().questionLabel->caption(), QStringLiteral("Domanda %1").arg(question + 1));
    // Ladder lights are zero-based, so the step just won is at question − 1.
    QVERIFY(!w.scene().ladderLights[question - 1]->isHidden());
    QVERIFY(w.scene().confirmPanel->isHidden());
    // After the blink the bars are green and the picked one ended hidden.
    for (Shape* bar : w.scene().answerBars) {
        QVERIFY(bar->isHidden());
        QCOMPARE(bar->fillColour(), SceneWidget::barColour(BarColour::Rest));
    }
}

// Each row gives the question where the wrong answer falls and the payout for it. The "6 lire" and
// "10 lire" rows pay the same sum, so the step reached after question 5 holds through question 10.
// A wrong answer at question 5 pays nothing.
void TestWholeGame::wrongAnswerPaysTheLastSafeStep_data() {
    QTest::addColumn<int>("question");
    QTest::addColumn<bool>("euro");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("sound");
    QTest::newRow("5 euro") << 5 << true << "Non hai vinto nulla!"
                            << "wrofa.mp3";
    QTest::newRow("6 euro") << 6 << true << "Hai vinto 500 Euro!"
                            << "wrofa.mp3";
    QTest::newRow("6 lire") << 6 << false << "Hai vinto 1.000.000 Lire!"
                            << "wrofa.mp3";
    QTest::newRow("10 lire") << 10 << false << "Hai vinto 1.000.000 Lire!"
                             << "wrome.mp3";
    QTest::newRow("11 euro") << 11 << true << "Hai vinto 16.000 Euro!"
                             << "wrome.mp3";
    QTest::newRow("15 lire") << 15 << false << "Hai vinto 32.000.000 Lire!"
                             << "wrome.mp3";
}

void TestWholeGame::wrongAnswerPaysTheLastSafeStep() {
    QFETCH(int, question);
    QFETCH(bool, euro);
    QFETCH(QString, message);
    QFETCH(QString, sound);
    WindowHarness h;
    h.soundOn();
    h.startGame();
    MainWindow& w = h.window();
    h.answerRight(question - 1);
    // The currency may change during the game: the message follows the ladder shown.
    (euro ? w.euroAction : w.lireAction)->trigger();
    h.sound.played.clear();
    const int correct = Harness::correctFor(question - 1) - 1;
    // The wrong pick is the answer after the correct one, wrapping round: a correct answer 4 gives
    // index 3 for the correct bar and 4 % 4 = 0 for the picked one.
    const int picked = Harness::correctFor(question - 1) % 4; // what answerWrong picks
    bool redAndCorrectShown = false;
    // The check runs while the payout message shows. At that moment the red picked bar, the
    // correct bar and the wrong label must all be visible together.
    h.prompts.onShown = [&](const ScriptedPrompts::Shown& s) {
        if (s.text != message)
            return;
        redAndCorrectShown = !w.scene().answerBars[picked]->isHidden() &&
                             !w.scene().answerBars[correct]->isHidden() &&
                             w.scene().answerBars[picked]->fillColour() ==
                                 SceneWidget::barColour(BarColour::Wrong) &&
                             !w.scene().wrongLabel->isHidden();
    };
    h.answerWrong();
    // The payout message is followed by the play-again question, which is the last message shown.
    const auto* shown = h.prompts.last(QStringLiteral("message"));
    QVERIFY(shown);
    QCOMPARE(shown->text, QStringLiteral("Desideri giocare ancora?"));
    QVERIFY(h.prompts.messageTexts().contains(message));
    QVERIFY(redAndCorrectShown);
    QCOMPARE(h.sound.names().first(), sound); // before the suspense
    // A finished game publishes the all-time list once.
    QCOMPARE(h.highAllTime.size(), 1);
    QCOMPARE(h.phase(), Phase::Ended);
    QVERIFY(w.scene().questionLabel->isHidden() && !w.scene().walkAwayButton->isEnabled());
    QVERIFY(!h.engine().clockTimer.isActive());
}

void TestWholeGame::topPrizeWaitsForTheChequeThenScores() {
    WindowHarness h;
    h.soundOn();
    h.startGame();
    MainWindow& w = h.window();
    h.answerRight(14);
    h.sound.played.clear();
    // Film log entries made before the last answer are skipped, so only commands from the winning
    // answer are searched.
    const qsizetype filmBefore = h.film().log.size();
    h.answerRight();
    QCOMPARE(h.engine().inPlay().number(), 15);
    QCOMPARE(h.phase(), Phase::TopPrizePending);
    QCOMPARE(h.sound.names().first(), QStringLiteral("cordi.mp3"));
    QVERIFY(!w.scene().ladderLights[14]->isHidden());
    QVERIFY(w.scene().questionLabel->isHidden() && w.scene().clockLabel->isHidden());
    QVERIFY(!h.engine().clockTimer.isActive());
    QVERIFY(w.scene().confirmPanel->isHidden());
    QVERIFY(h.film().movie.endsWith(QStringLiteral("vittoria.json")));
    // No sixteenth question: nothing went back to the studio frame, question 15 stays.
    QVERIFY(!h.film().log.mid(filmBefore).contains(QStringLiteral("goto 665")));
    QCOMPARE(w.scene().questionLabel->caption(), QStringLiteral("Domanda 15"));
    for (int i = 0; i < 4; ++i)
        QVERIFY(w.scene().answerLabels[i]->isHidden() && w.scene().answerLetters[i]->isHidden());
    // The score waits on the cheque timer, so the all-time list is still empty here. runUntil
    // below turns the loop until the timer's handler stores it.
    QVERIFY(h.engine().chequeTimer.isActive());
    QVERIFY(h.highAllTime.isEmpty());
    h.runUntil([&] { return !h.highAllTime.isEmpty(); });
    QCOMPARE(h.highAllTime.size(), 1);
    QVERIFY(!h.engine().chequeTimer.isActive());
    QCOMPARE(h.engine().level(), 14); // scored for question 15, the last one shown
    QCOMPARE(h.phase(), Phase::Ended);
    QCOMPARE(h.prompts.last(QStringLiteral("message"))->text,
             QStringLiteral("Desideri giocare ancora?"));
    QVERIFY(h.highAllTime.first().contains(QStringLiteral("1. Anna")));
}

// Here level is the number of right answers before walking away. Each row pairs the sum held with
// that band's farewell line and sound.
void TestWholeGame::walkingAway_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("euro");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("sound");
    QTest::newRow("1 lire") << 1 << false << "Te ne vai con 100.000 Lire. Ti dovresti vergognare..."
                            << "wrofa.mp3";
    QTest::newRow("5 euro") << 5 << true
                            << "Te ne vai con 500 Euro. Io riproverei a giocare fossi in te..."
                            << "wrofa.mp3";
    QTest::newRow("6 lire")
        << 6 << false
        << "Te ne vai con 2.000.000 Lire. Ti ricordo che per arrivare al miliardo "
           "ci vuole coraggio..."
        << "wrome.mp3";
    QTest::newRow("11 euro") << 11 << true
                             << "Te ne vai con 35.000 Euro. Non ti cambieranno la vita ma fanno "
                                "sempre comodo!!"
                             << "wrome.mp3";
}

void TestWholeGame::walkingAway() {
    QFETCH(int, level);
    QFETCH(bool, euro);
    QFETCH(QString, message);
    QFETCH(QString, sound);
    Harness h;
    h.soundOn();
    h.startGame();
    // Set on the engine directly, since this harness has no window and so no menu actions.
    h.engine().setCurrency(euro ? Currency::Euro : Currency::Lire);
    // At the first question the host refuses, after asking.
    h.prompts.yes = {true};
    // At level 0 the single yes is used up by the host's question, and the exclamation reply
    // follows without any walk-away.
    h.engine().walkAway();
    QCOMPARE(h.prompts.messageTexts().last(), QStringLiteral("Ma non scherzare! Gioca, gioca..."));
    QCOMPARE(h.prompts.last("message")->icon, Prompts::Icon::Exclamation);
    QCOMPARE(h.phase(), Phase::Asking);
    h.answerRight(level);
    // No keeps the game as it was.
    h.engine().walkAway();
    QCOMPARE(h.prompts.messageTexts().last(),
             QStringLiteral("Sei proprio sicuro di volerci lasciare a questo punto?"));
    QCOMPARE(h.phase(), Phase::Asking);
    h.sound.played.clear();
    h.prompts.yes = {true};
    h.engine().walkAway();
    const QStringList texts = h.prompts.messageTexts();
    // The farewell is followed by one more message, so the confirmation and the farewell are the
    // third and second texts from the end.
    QCOMPARE(texts[texts.size() - 3],
             QStringLiteral("Sei proprio sicuro di volerci lasciare a questo punto?"));
    QCOMPARE(texts[texts.size() - 2], message);
    // Exactly one sound plays for the walk-away, the band's own.
    QCOMPARE(h.sound.names(), QStringList{sound});
    QCOMPARE(h.phase(), Phase::Ended);
    QCOMPARE(h.highAllTime.size(), 1);
    QCOMPARE(h.engine().level(), level); // the question the player stopped on
}

void TestWholeGame::scoreCodeIsStoredForKnownClockTicks() {
    Harness h;
    h.startGame();
    // The clock is ticked by hand from here; a new game starts it at no tick.
    h.engine().clockTimer.stop();
    QCOMPARE(h.engine().clockTicks(), 0);
    h.answerRight(5);
    // One hundred hand ticks make t = 100 in the worked example above.
    for (int i = 0; i < 100; ++i)
        tick(h.engine().clockTimer);
    h.prompts.yes = {true};
    h.engine().walkAway();
    // Worked out by hand: q = 5, t = 100, r = 5 * (600 - 100) + 2 = 2502, and the code
    // 2502 * 13572461 + 81234567.
    const QString code = QStringLiteral("34039531989");
    // Today's table and the all-time table store the same code for the same game.
    QCOMPARE(h.settings.read("Score\\Oggi", "1score", {}), code);
    QCOMPARE(h.settings.read("Score\\Genera", "1score", {}), code);
    QCOMPARE(h.settings.read("Score\\Genera", "1name", {}), QStringLiteral("Anna"));
    QCOMPARE(h.settings.read("Score", "Data", {}), QStringLiteral("12-12-2026"));
    // The visible list shows r, 2502, rather than the stored code.
    QVERIFY(h.highToday.last().contains(QStringLiteral("1. Anna         2502")));
}

// The single yes answers the play-again question. The name prompt offers the previous player's
// name as its default, and the queued input accepts it.
void TestWholeGame::playAgainOffersThePreviousName() {
    Harness h;
    h.startGame(QStringLiteral("Anna"));
    h.prompts.yes = {true};
    h.prompts.inputs = {QStringLiteral("Anna")};
    h.answerWrong();
    const auto* prompt = h.prompts.last("input");
    QCOMPARE(prompt->text, QStringLiteral("Digita il tuo nome:"));
    QCOMPARE(prompt->defaultText, QStringLiteral("Anna"));
    QCOMPARE(h.phase(), Phase::Asking);
    QCOMPARE(h.engine().level(), 0);
    QCOMPARE(h.board().question, QStringLiteral("Domanda 1"));
    QVERIFY(h.board().questionShown);
    // The lost game's red bar does not carry over: the new game starts green.
    for (const Board::Bar& bar : h.board().bars)
        QVERIFY(!bar.shown && bar.colour == BarColour::Rest);
    QVERIFY(!h.board().panel.shown && !h.board().panel.wrong);
}

void TestWholeGame::cancellingTheNameAfterYesLeavesTheBoardIdle() {
    WindowHarness h;
    h.startGame();
    MainWindow& w = h.window();
    h.answerRight();
    h.prompts.yes = {true};
    h.engine().poll(); // a lifeline used during the game stays hidden
    QVERIFY(w.pollWindow() != nullptr);
    // With the input queue empty, the name prompt is cancelled. The board must then go idle rather
    // than start a game.
    h.prompts.yes = {true}; // play again, then the name prompt is cancelled
    h.answerWrong();
    QCOMPARE(h.prompts.last(QStringLiteral("input"))->text, QStringLiteral("Digita il tuo nome:"));
    QCOMPARE(h.engine().playerName(), QStringLiteral("Anna")); // a cancelled prompt keeps it
    QCOMPARE(h.phase(), Phase::Ended);
    QVERIFY(w.scene().questionLabel->isHidden() && !w.scene().creditLabel->isHidden() &&
            w.scene().clockLabel->isHidden());
    // The unused fifty-fifty stays visible but cannot be pressed; the poll button, already used,
    // is both hidden and disabled.
    QVERIFY(!w.scene().lifelineButton(LifelineId::FiftyFifty)->isEnabled() &&
            !w.scene().lifelineButton(LifelineId::FiftyFifty)->isHidden());
    QVERIFY(w.scene().lifelineButton(LifelineId::Poll)->isHidden() &&
            !w.scene().lifelineButton(LifelineId::Poll)->isEnabled());
    QVERIFY(w.pollWindow() == nullptr); // the ended game's poll went with it
    for (int i = 0; i < 4; ++i)
        QVERIFY(w.scene().answerLabels[i]->isHidden() && w.scene().answerLetters[i]->isHidden());
    for (PictureBox* light : w.scene().ladderLights)
        QVERIFY(light->isHidden());
}

void TestWholeGame::highScoreWindowClearsAfterConfirmation() {
    WindowHarness h;
    h.settings.write("Score\\Genera", "1name", "Bea");
    // scoreCode returns an optional; it is dereferenced as a valid code for 500.
    h.settings.write("Score\\Genera", "1score", QString::number(*scoreCode(500)));
    h.make();
    QString afterNo, afterYes;
    // The callback runs while the high-score window is open. The first clear finds the yes queue
    // empty and is refused; the second is confirmed.
    h.onHighWindow = [&](HighScoreWindow& high) {
        QCOMPARE(high.allTimeList->font().family(), QStringLiteral("Courier New"));
        QCOMPARE(high.clearButton->text(), QStringLiteral("Cancella tutti i punteggi"));
        QVERIFY(high.allTimeList->caption().startsWith(QStringLiteral("\r\n1. Bea")));
        high.clearButton->click(); // No
        afterNo = high.allTimeList->caption();
        h.prompts.yes = {true};
        high.clearButton->click();
        afterYes = high.allTimeList->caption();
    };
    h.window().highScoresAction->trigger();
    QCOMPARE(h.prompts.last("message")->text,
             QStringLiteral("Sei sicuro di voler cancellare tutti i punteggi??"));
    QCOMPARE(h.prompts.last("message")->title, QStringLiteral("Attenzione"));
    QVERIFY(afterNo.contains(QStringLiteral("Bea")));
    QStringList lines = afterYes.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.takeFirst(), QString());
    // After clearing, ten placeholder rows remain. Both rank 1 and rank 10 pad to 20 characters,
    // e.g. "1. Vuoto" plus 11 spaces plus "0".
    QCOMPARE(lines.size(), 10);
    QCOMPARE(lines[0], QStringLiteral("1. Vuoto           0"));
    QCOMPARE(lines[9], QStringLiteral("10. Vuoto          0"));
    QVERIFY(h.window().highScoreWindow() == nullptr);
}

void TestWholeGame::menuOnANewDayEmptiesTheDaysList() {
    Harness h;
    // The stored day differs from the harness clock's day, so opening the high scores counts as a
    // new day.
    h.settings.write("Score", "Data", "12-11-2026");
    h.settings.write("Score\\Oggi", "1name", "Ieri");
    h.settings.write("Score\\Oggi", "1score", QString::number(*scoreCode(7)));
    h.settings.write("Score\\Genera", "1name", "Sempre");
    h.settings.write("Score\\Genera", "1score", QString::number(*scoreCode(9)));
    h.make().highScores();
    QCOMPARE(h.highToday.size(), 1);
    QVERIFY(!h.highToday.first().contains(QStringLiteral("Ieri")));
    // Each list in its own place: the all-time entry stays, and only there.
    QVERIFY(h.highAllTime.first().contains(QStringLiteral("1. Sempre")));
    QVERIFY(!h.highToday.first().contains(QStringLiteral("Sempre")));
    // The day's entries are removed from the settings too, not only from the shown list.
    QVERIFY(!h.settings.has("Score\\Oggi", "1name"));
}

void TestWholeGame::aHandEditedCodeClearsEverything() {
    Harness h;
    h.settings.write("Score\\Genera", "1name", "Bea");
    // The stored code is off by one, so it no longer matches any score. Saving the next game then
    // finds the list invalid and rebuilds it with only Anna.
    h.settings.write("Score\\Genera", "1score", QString::number(*scoreCode(500) + 1));
    h.startGame();
    h.answerRight(3);
    h.prompts.yes = {true};
    h.engine().walkAway();
    QCOMPARE(h.settings.read("Score\\Genera", "1name", {}), QStringLiteral("Anna"));
    QCOMPARE(h.settings.read("Score\\Genera", "2name", {}), QStringLiteral("Vuoto"));
}

void TestWholeGame::namesLoseTheirDotsAndLongOnesAreCut() {
    Harness h;
    // The name is longer than a list line allows and contains dots.
    h.startGame(QStringLiteral("G.B. Vico, il filosofo napoletano"));
    h.answerRight();
    h.prompts.yes = {true};
    h.engine().walkAway();
    QCOMPARE(h.settings.read("Score\\Oggi", "1name", {}),
             QStringLiteral("GB Vico, il filosofo napoletano"));
    // Cut to its line, the score kept, the stored name whole.
    const QStringList lines = h.highToday.last().split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 11); // the empty first line and ranks 1 to 10
    QVERIFY(lines[1].startsWith(QStringLiteral("1. GB Vico, il ")));
    // The cut line keeps the same 20-character width as the empty rows in the high-score window.
    QCOMPARE(lines[1].size(), 20);
    QVERIFY(lines[1].contains(QRegularExpression(QStringLiteral("\\. \\d+$"))));
    QVERIFY(lines[2].startsWith(QStringLiteral("2. Vuoto")));
}

void TestWholeGame::walkingAwayDuringTheSuspenseIsRefused_data() {
    QTest::addColumn<bool>("right");
    QTest::newRow("right answer pending") << true;
    QTest::newRow("wrong answer pending") << false;
}

// The door does not open on a pending verdict: the verdict plays out and counts once.
void TestWholeGame::walkingAwayDuringTheSuspenseIsRefused() {
    QFETCH(bool, right);
    Harness h;
    h.startGame();
    h.answerRight(2);
    // The long suspense keeps the verdict pending while the walk-away is tried.
    h.random.values = {0.99}; // the longest suspense
    h.pickAndConfirm(right);
    QCOMPARE(h.phase(), Phase::VerdictPending);
    // If the walk-away were obeyed, its confirmation would add to this count.
    const qsizetype shownBefore = h.prompts.shown.size();
    h.prompts.yes = {true}; // would walk away, were it asked
    h.engine().walkAway();
    QCOMPARE(h.prompts.shown.size(), shownBefore); // not even asked
    h.prompts.yes.clear();                         // and no replay at the end
    h.runUntil([&] { return h.phase() != Phase::VerdictPending && h.phase() != Phase::Reveal; });
    QVERIFY(!h.prompts.messageTexts().contains(
        QStringLiteral("Sei proprio sicuro di volerci lasciare a questo punto?")));
    if (right) {
        QCOMPARE(h.phase(), Phase::Asking);
        // Two right answers plus the pending right one make level 3, so question 4 is asked next.
        QCOMPARE(h.engine().level(), 3);
        QCOMPARE(h.board().question, QStringLiteral("Domanda 4"));
        QVERIFY(h.highAllTime.isEmpty());
    } else {
        QCOMPARE(h.phase(), Phase::Ended);
        QVERIFY(h.prompts.messageTexts().contains(QStringLiteral("Non hai vinto nulla!")));
        // The lost game is stored once, for Anna, and nothing follows it at rank 2.
        QCOMPARE(h.highAllTime.size(), 1);
        QCOMPARE(h.settings.read("Score\\Genera", "1name", {}), QStringLiteral("Anna"));
        QCOMPARE(h.settings.read("Score\\Genera", "2name", {}), QStringLiteral("Vuoto"));
    }
    QVERIFY(!h.engine().suspenseTimer.isActive() && !h.engine().blinkTimer.isActive());
}

void TestWholeGame::newGameDuringTheRevealIsRefused() {
    WindowHarness h;
    h.startGame();
    MainWindow& w = h.window();
    h.answerRight();
    h.pickAndConfirm(false);
    endSuspense(h);
    QCOMPARE(h.phase(), Phase::Reveal);
    // The menu action is disabled, and a direct call on the engine must be ignored as well.
    QVERIFY(!w.newGameAction->isEnabled());
    h.prompts.inputs = {QStringLiteral("Nuovo")};
    h.engine().newGame();
    // The queued name is still unused, which shows that no name prompt appeared.
    QCOMPARE(h.prompts.inputs.size(), size_t(1)); // no name prompt
    QCOMPARE(h.phase(), Phase::Reveal);
    // The lost game ends and is scored once, for its own player.
    h.runUntil([&] { return h.phase() == Phase::Ended; });
    QVERIFY(h.prompts.messageTexts().contains(QStringLiteral("Non hai vinto nulla!")));
    QCOMPARE(h.highAllTime.size(), 1);
    QCOMPARE(h.settings.read("Score\\Genera", "1name", {}), QStringLiteral("Anna"));
    QVERIFY(w.newGameAction->isEnabled());
    // Once the game has ended, the same call takes the queued "Nuovo" and starts afresh. The
    // all-time list stays at one entry, since the new game has not been scored.
    h.engine().newGame();
    QCOMPARE(h.phase(), Phase::Asking);
    QCOMPARE(h.engine().level(), 0);
    QCOMPARE(w.scene().questionLabel->caption(), QStringLiteral("Domanda 1"));
    QCOMPARE(w.scene().nameLabel->caption(), QStringLiteral("Nuovo"));
    QVERIFY(w.scene().wrongLabel->isHidden() && w.scene().confirmPanel->isHidden());
    QCOMPARE(h.highAllTime.size(), 1);
}

void TestWholeGame::newListDuringTheBlinkIsRefused() {
    WindowHarness h;
    h.startGame();
    MainWindow& w = h.window();
    h.answerRight(2);
    h.pickAndConfirm(true);
    endSuspense(h);
    QCOMPARE(h.phase(), Phase::Reveal);
    QVERIFY(h.engine().blinkTimer.isActive());
    QVERIFY(!w.loadListAction->isEnabled());
    h.prompts.lists = {h.writeList(QStringLiteral("other.dom"), Harness::oneRecordPerLevel())};
    // Cleared so that any write by the refused load would be caught.
    h.settings.writes.clear();
    h.engine().loadList();
    // The queued list path is still unused, so the file dialog never opened.
    QCOMPARE(h.prompts.lists.size(), size_t(1)); // no list dialog
    QVERIFY(h.settings.writes.isEmpty());
    h.runUntil([&] { return h.phase() != Phase::Reveal; });
    QCOMPARE(h.phase(), Phase::Asking);
    // The right verdict still completes: level 3 and question 4, as if no load had been tried.
    QCOMPARE(h.engine().level(), 3);
    QCOMPARE(w.scene().questionLabel->caption(), QStringLiteral("Domanda 4"));
    QVERIFY(w.scene().rightLabel->isHidden());
    QVERIFY(w.loadListAction->isEnabled());
}

void TestWholeGame::nothingToDoWhileTheTopPrizeIsPending() {
    WindowHarness h;
    h.startGame();
    MainWindow& w = h.window();
    h.answerRight(14);
    // Every command of the player that could touch the game; each would show a prompt or
    // the final-answer panel, were it obeyed.
    const auto nothingHappens = [&] {
        const qsizetype before = h.prompts.shown.size();
        GameEngine& e = h.engine();
        e.walkAway();
        e.fiftyFifty();
        e.phone();
        e.poll();
        e.newGame();
        e.loadList();
        e.pick(0);
        e.withdraw();
        return h.prompts.shown.size() == before && !h.board().panel.finalAnswer;
    };
    // The same check is run at three stages: the suspense, the victory blink and the wait for the
    // cheque.
    h.pickAndConfirm(true);
    QVERIFY(nothingHappens()); // during the suspense
    endSuspense(h);
    QCOMPARE(h.phase(), Phase::TopPrizePending);
    QVERIFY(h.engine().blinkTimer.isActive());
    QVERIFY(nothingHappens()); // during the victory blink
    h.runUntil([&] { return h.engine().chequeTimer.isActive(); });
    QVERIFY(nothingHappens()); // waiting for the cheque
    QCOMPARE(h.engine().inPlay().number(), 15);
    QCOMPARE(h.phase(), Phase::TopPrizePending);
    // The lifeline buttons stay visible while they refuse to act, and no poll window opens.
    QVERIFY(!w.scene().lifelineButton(LifelineId::FiftyFifty)->isHidden() &&
            !w.scene().lifelineButton(LifelineId::Poll)->isHidden());
    QVERIFY(w.pollWindow() == nullptr);
    QVERIFY(!w.newGameAction->isEnabled() && !w.loadListAction->isEnabled());
    h.runUntil([&] { return !h.highAllTime.isEmpty(); });
    QCOMPARE(h.highAllTime.size(), 1);
    QCOMPARE(h.phase(), Phase::Ended);
}

void TestWholeGame::newGameDuringTheChequeIsRefused() {
    WindowHarness h;
    h.startGame();
    // Fifteen right answers reach the top prize, which leaves the cheque timer running.
    h.answerRight(15);
    QVERIFY(h.engine().chequeTimer.isActive());
    QVERIFY(!h.window().newGameAction->isEnabled());
    h.prompts.inputs = {QStringLiteral("Anna")};
    h.engine().newGame();
    // The queued name is still unused, so no name prompt appeared.
    QCOMPARE(h.prompts.inputs.size(), size_t(1)); // no name prompt
    QVERIFY(h.engine().chequeTimer.isActive());
    QCOMPARE(h.phase(), Phase::TopPrizePending);
    // The cheque still comes, and the won game is scored exactly once.
    h.runUntil([&] { return h.phase() == Phase::Ended; });
    QCOMPARE(h.highAllTime.size(), 1);
    // Only Anna's winning game is stored, and rank 2 stays empty.
    QCOMPARE(h.settings.read("Score\\Genera", "1name", {}), QStringLiteral("Anna"));
    QCOMPARE(h.settings.read("Score\\Genera", "2name", {}), QStringLiteral("Vuoto"));
}

QTEST_MAIN(TestWholeGame)
#include "test_whole_game.moc"
