/*
 * Tests the game window's three lifelines (fifty-fifty, audience poll, phone call), the menu
 * actions for currency, exit, help and about, and the side windows those actions open, through a
 * WindowHarness that stands in for prompts, sound, settings, randomness and quitting. Each test
 * builds its own harness, usually starts a game, drives the window or the GameEngine directly, and
 * then checks widget state, the harness's recorded sounds, prompts and settings writes, and the
 * current Phase. Timer-driven steps are run with the harness's runUntil or QTest::qWaitFor.
 * Deferred deletions are flushed before a closed window is checked, because the test tells a
 * closed window by its QPointer turning null.
 */
#include "marking_translator.h"
#include "window_harness.h"

#include "lifelines/poll_window.h"
#include "ui/about_window.h"
#include "ui/fonts.h"
#include "ui/help_window.h"

#include <QAction>
#include <QDir>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

// A QtTest suite: every private slot runs as a test, and each slot ending in _data feeds rows to
// the slot of the same name without that suffix.
class TestLifelinesAndMenus : public QObject {
    Q_OBJECT
private slots:
    // Runs once before every test, so the font fallbacks are in place before any window is built.
    void initTestCase() { installFontFallbacks(); }
    void refusingALifelineChangesNothing_data();
    void refusingALifelineChangesNothing();
    void fiftyFiftyRemovesTwoWrongAnswersForOneQuestion_data();
    void fiftyFiftyRemovesTwoWrongAnswersForOneQuestion();
    void pollWindowShowsTheSharesAfterTheVote_data();
    void pollWindowShowsTheSharesAfterTheVote();
    void aNewGameClosesThePollWindowAndPollsAfresh();
    void phoneCallTypesOneCharacterPerTick();
    void endingAGameEndsItsLifelines_data();
    void endingAGameEndsItsLifelines();
    void currencySwitchWritesAllSettingsAndSurvivesARestart();
    void exitEndsTheProgramEvenInsideAWait();
    void helpWindowHoldsTheGuide();
    void aboutCardClosesOnKeysAndMostClicks_data();
    void aboutCardClosesOnKeysAndMostClicks();
    void sideWindowsAreNotModalAndReopenTheSameWindow();
    void sideWindowsRewordWhenTheLanguageChanges();
};

// Lets LifelineId be used as a QTest data column and fetched with QFETCH.
Q_DECLARE_METATYPE(LifelineId)

void TestLifelinesAndMenus::refusingALifelineChangesNothing_data() {
    QTest::addColumn<LifelineId>("lifeline");
    QTest::newRow("fifty-fifty") << LifelineId::FiftyFifty;
    QTest::newRow("poll") << LifelineId::Poll;
    QTest::newRow("phone") << LifelineId::Phone;
}

// Each row clicks one lifeline but queues no yes answer for the confirmation. The test then checks
// that the prompt was shown and that nothing else changed: no sound, no poll window, no phone
// timer, the film still shown, and the phase still Asking.
void TestLifelinesAndMenus::refusingALifelineChangesNothing() {
    QFETCH(LifelineId, lifeline);
    WindowHarness h;
    h.soundOn();
    h.startGame();
    MainWindow& w = h.window();
    // Cleared after the game starts, so only sounds caused by the lifeline click are counted.
    h.sound.played.clear();
    PictureBox* picture = w.scene().lifelineButton(lifeline);
    QVERIFY(picture && picture->isEnabled());
    // Shown before the mouse click, so QTest delivers the click to a visible widget.
    w.show();
    QTest::mouseClick(picture, Qt::LeftButton);
    // The harness records every prompt by kind; the last "message" prompt is the confirmation this
    // click raised.
    const auto* prompt = h.prompts.last("message");
    QVERIFY(prompt);
    QCOMPARE(prompt->text,
             QStringLiteral("ATTENZIONE:\r\nSei sicuro di voler utilizzare ora questo aiuto?"));
    QCOMPARE(prompt->title, QStringLiteral("Conferma"));
    QCOMPARE(prompt->buttons, Prompts::Buttons::YesNo);
    QCOMPARE(prompt->icon, Prompts::Icon::Question);
    QVERIFY(!picture->isHidden() && picture->isEnabled());
    for (Label* answer : w.scene().answerLabels)
        QVERIFY(answer->isEnabled());
    QVERIFY(h.sound.played.isEmpty());
    QVERIFY(w.pollWindow() == nullptr);
    QVERIFY(!h.engine().phoneTimer.isActive());
    // Either state counts as an idle phone label: hidden, or showing only its resting caption.
    QVERIFY(w.scene().phoneLabel->isHidden() ||
            w.scene().phoneLabel->caption() == QLatin1String("."));
    QVERIFY(!w.scene().film().widget()->isHidden());
    QCOMPARE(h.phase(), Phase::Asking);
}

// Levels are 0-based while row names count questions from 1. Rows 4, 5, 9 and 10 sit on both sides
// of the two points where the expected sound changes.
void TestLifelinesAndMenus::fiftyFiftyRemovesTwoWrongAnswersForOneQuestion_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("sound");
    QTest::newRow("question 5") << 4 << "pafa.mp3";
    QTest::newRow("question 6") << 5 << "pame.mp3";
    QTest::newRow("question 10") << 9 << "pame.mp3";
    QTest::newRow("question 11") << 10 << "padu.mp3";
}

void TestLifelinesAndMenus::fiftyFiftyRemovesTwoWrongAnswersForOneQuestion() {
    QFETCH(int, level);
    QFETCH(QString, sound);
    WindowHarness h;
    h.soundOn();
    h.startGame();
    MainWindow& w = h.window();
    h.answerRight(level);
    h.sound.played.clear();
    // Queues one yes answer, so the confirmation is accepted this time.
    h.prompts.yes = {true};
    w.scene().lifelineButton(LifelineId::FiftyFifty)->clicked();
    // correctFor gives a 1-based answer number, and the minus one makes it an index into the four
    // answer labels.
    const int correct = Harness::correctFor(level) - 1;
    int removed = 0;
    for (int i = 0; i < 4; ++i) {
        Label* answer = w.scene().answerLabels[i];
        // The label, its letter and the board's model must agree on every answer, whether it was
        // removed or kept.
        QCOMPARE(answer->isEnabled(), w.scene().answerLetters[i]->isEnabled());
        QCOMPARE(answer->isEnabled(), h.board().answers[i].enabled);
        QVERIFY(!answer->isHidden()); // greyed, still readable
        if (!answer->isEnabled()) {
            ++removed;
            // Drawn in the platform's disabled colour, not in the white of a live answer.
            QVERIFY(answer->palette().color(QPalette::Disabled, QPalette::WindowText) !=
                    answer->textColour());
        }
    }
    // Exactly two of the four answers are disabled, and the correct one is never among them.
    QCOMPARE(removed, 2);
    QVERIFY(w.scene().answerLabels[correct]->isEnabled());
    QVERIFY(w.scene().lifelineButton(LifelineId::FiftyFifty)->isHidden());
    QCOMPARE(h.sound.names(), QStringList{sound});
    // A removed answer cannot be picked.
    for (int i = 0; i < 4; ++i)
        if (!h.board().answers[i].enabled) {
            // A click on a disabled answer must not pick it, so the phase stays Asking after each
            // attempt.
            QTest::mouseClick(w.scene().answerLabels[i], Qt::LeftButton);
            QCOMPARE(h.phase(), Phase::Asking);
        }
    // Moving to the next question must re-enable all four answers, while the used lifeline stays
    // hidden for the rest of the game.
    h.answerRight();
    for (Label* answer : w.scene().answerLabels)
        QVERIFY(answer->isEnabled());
    QVERIFY(w.scene().lifelineButton(LifelineId::FiftyFifty)->isHidden());
}

// The first row plays with sound off, so no file is expected. The other rows again sit on both
// sides of the points where the expected poll sound changes.
void TestLifelinesAndMenus::pollWindowShowsTheSharesAfterTheVote_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("sound");
    QTest::addColumn<QString>("file");
    QTest::newRow("question 1, sound off") << 0 << false << "";
    QTest::newRow("question 5, sound on") << 4 << true << "pubfa.mp3";
    QTest::newRow("question 6, sound on") << 5 << true << "pubme.mp3";
    QTest::newRow("question 15, sound on") << 14 << true << "pubme.mp3";
}

void TestLifelinesAndMenus::pollWindowShowsTheSharesAfterTheVote() {
    QFETCH(int, level);
    QFETCH(bool, sound);
    QFETCH(QString, file);
    WindowHarness h;
    if (sound)
        h.soundOn();
    h.startGame();
    MainWindow& w = h.window();
    h.answerRight(level);
    h.sound.played.clear();
    h.prompts.yes = {true};
    w.scene().lifelineButton(LifelineId::Poll)->clicked();
    PollWindow* poll = w.pollWindow();
    // The poll opens as a visible, non-modal window, so the main window keeps working while it is
    // up.
    QVERIFY(poll && poll->isVisible() && !poll->isModal());
    QCOMPARE(poll->windowTitle(), QStringLiteral("Il pubblico..."));
    // The test expects the vote timer's interval to depend on whether sound is on.
    QCOMPARE(poll->voteTimer.interval(), sound ? 2 : 3);
    // Before the vote is revealed, the wait cover and wait label are up and the close button is
    // hidden.
    QVERIFY(!poll->waitCover->isHidden() && !poll->waitLabel->isHidden() &&
            poll->closeButton->isHidden());
    int sum = 0;
    for (int i = 0; i < 4; ++i) {
        const int share = poll->shareLabels[i]->caption().toInt();
        sum += share;
        // Each bar's mask height falls linearly with its share before the pixel conversion. For
        // example, a share of 50 gives 2220 - 50 * 22.2 = 1110, and a share of 100 gives 0.
        QCOMPARE(poll->barMasks[i]->height(), twipsToPixels(2220.0 - share * 22.2));
    }
    QCOMPARE(sum, 100);
    // The figures are those of the question on screen.
    const int correct = Harness::correctFor(level) - 1;
    // On the first question the correct answer takes 97. On later questions it takes whatever the
    // window's poll holds in p.
    QCOMPARE(poll->shareLabels[correct]->caption().toInt(), level == 0 ? 97 : poll->poll.p);
    QVERIFY(w.scene().lifelineButton(LifelineId::Poll)->isHidden());
    QCOMPARE(h.sound.names(), file.isEmpty() ? QStringList{} : QStringList{file});
    // The poll window's own timer reveals the votes.
    QVERIFY(QTest::qWaitFor([&] { return poll->waitCover->isHidden(); }));
    QVERIFY(poll->waitLabel->isHidden() && !poll->closeButton->isHidden());
    // Guards the window, because the close button deletes it later and a raw pointer would dangle.
    QPointer<PollWindow> guard(poll);
    poll->closeButton->click();
    // Runs pending deleteLater calls now, so the guard turns null at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull());
    QVERIFY(w.pollWindow() == nullptr);
}

// A poll window belongs to its game: a new game closes it, and the new game's poll opens a
// fresh window on its own question.
void TestLifelinesAndMenus::aNewGameClosesThePollWindowAndPollsAfresh() {
    WindowHarness h;
    h.startGame();
    MainWindow& w = h.window();
    h.answerRight(5);
    h.prompts.yes = {true};
    w.scene().lifelineButton(LifelineId::Poll)->clicked();
    QPointer<PollWindow> first = w.pollWindow();
    QVERIFY(first && first->isVisible());
    // Checked before the new game, so the later check on the second window is not just the same
    // window seen again.
    QCOMPARE(first->shareLabels[Harness::correctFor(5) - 1]->caption().toInt(), first->poll.p);
    // Queues the name asked for by the new-game prompt.
    h.prompts.inputs = {QStringLiteral("Bea")};
    w.newGameAction->trigger();
    QCOMPARE(h.phase(), Phase::Asking);
    QCOMPARE(h.engine().level(), 0);
    // The first window was destroyed and the main window's pointer cleared, not merely hidden.
    QVERIFY(first.isNull());
    QVERIFY(w.pollWindow() == nullptr);
    // The new game brings back an unused poll lifeline, visible and enabled.
    QVERIFY(!w.scene().lifelineButton(LifelineId::Poll)->isHidden() &&
            w.scene().lifelineButton(LifelineId::Poll)->isEnabled());
    h.prompts.yes = {true};
    w.scene().lifelineButton(LifelineId::Poll)->clicked();
    PollWindow* second = w.pollWindow();
    QVERIFY(second && second->isVisible());
    QVERIFY(!second->waitCover->isHidden()); // the audience votes again
    // The first question of the new game: the correct answer always takes 97 of 100.
    QCOMPARE(second->shareLabels[Harness::correctFor(0) - 1]->caption().toInt(), 97);
}

// The phone call types its text one character per phoneTimer tick. The test records the caption
// and the number of sounds played after each tick, and compares them to the finished call.
void TestLifelinesAndMenus::phoneCallTypesOneCharacterPerTick() {
    WindowHarness h;
    h.soundOn();
    h.startGame();
    MainWindow& w = h.window();
    GameEngine& game = h.engine();
    h.answerRight(7);
    h.sound.played.clear();
    h.prompts.yes = {true};
    // Queues the name of the person to call, which the finished call quotes before the answer.
    h.prompts.inputs = {QStringLiteral("Zia Pina")};
    // Connected after the engine's own tick: sees each tick's result.
    QStringList typed;
    QList<int> soundsHeard;
    // Qt calls slots in the order they were connected, so this lambda runs after the engine's slot
    // on every tick.
    connect(&game.phoneTimer, &QTimer::timeout, &game, [&] {
        typed << w.scene().phoneLabel->caption();
        soundsHeard << int(h.sound.played.size());
    });
    w.scene().lifelineButton(LifelineId::Phone)->clicked();
    QVERIFY(game.phoneTimer.isActive());
    const auto* prompt = h.prompts.last("input");
    QCOMPARE(prompt->text, QStringLiteral("Allora, chi vuoi chiamare?"));
    QCOMPARE(prompt->title, QStringLiteral("Telefonata:"));
    QCOMPARE(h.sound.names(), QStringList{"tele.mp3"});
    // The call takes the film's place on screen: the film is hidden and stopped while the call
    // runs.
    QVERIFY(w.scene().film().widget()->isHidden());
    QVERIFY(!h.film().playing);
    QVERIFY(!w.scene().phoneLabel->isHidden() &&
            w.scene().lifelineButton(LifelineId::Phone)->isHidden());
    // The label starts empty, so the first tick shows exactly one character.
    QCOMPARE(w.scene().phoneLabel->caption(), QString());
    h.runUntil([&] { return !game.phoneTimer.isActive(); });
    const QString call = w.scene().phoneLabel->caption();
    QVERIFY(call.startsWith(QStringLiteral("CI STIAMO CONNETTENDO...\r\n\r\nZia Pina: ")));
    QVERIFY(call.endsWith(QStringLiteral("\r\n\r\nFINE COMUNICAZIONE.")));
    const int length = int(call.size());
    // One tick per character: the number of recorded captions equals the length of the finished
    // call.
    QCOMPARE(typed.size(), length);
    for (int tick = 1; tick <= length; ++tick) {
        QCOMPARE(typed[tick - 1], call.left(tick));
        // The closing sound comes once, as the call's last line begins.
        QCOMPARE(soundsHeard[tick - 1], tick >= length - 19 ? 2 : 1);
    }
    QCOMPARE(h.sound.names().last(), QStringLiteral("finme.mp3"));
    // The next right answer brings the studio back.
    h.answerRight();
    QVERIFY(w.scene().phoneLabel->isHidden());
    QVERIFY(!w.scene().film().widget()->isHidden());
    QVERIFY(w.scene().lifelineButton(LifelineId::Phone)->isHidden());
}

// A game's end ends its phone call (still typing) and closes its poll window, and the next
// game starts with green bars.
void TestLifelinesAndMenus::endingAGameEndsItsLifelines_data() {
    // Each row names one of four ways the game can end while the phone call is still typing and
    // the poll window is open.
    QTest::addColumn<QString>("end");
    QTest::newRow("wrong answer") << "wrong";
    QTest::newRow("walking away") << "walk away";
    QTest::newRow("a new game") << "new game";
    QTest::newRow("a new list") << "new list";
}

void TestLifelinesAndMenus::endingAGameEndsItsLifelines() {
    QFETCH(QString, end);
    WindowHarness h;
    // Runs the call at its real pace, so it cannot finish before the game ends.
    h.pace = 1; // the call types at its real pace and is still typing when the game ends
    h.startGame();
    MainWindow& w = h.window();
    GameEngine& game = h.engine();
    // Two yes answers, for the poll's confirmation and then the phone's.
    h.prompts.yes = {true, true};
    h.prompts.inputs = {QStringLiteral("Zia Pina")};
    w.scene().lifelineButton(LifelineId::Poll)->clicked();
    w.scene().lifelineButton(LifelineId::Phone)->clicked();
    QPointer<PollWindow> poll = w.pollWindow();
    QVERIFY(poll && game.phoneTimer.isActive() && w.scene().film().widget()->isHidden());
    if (end == QLatin1String("wrong")) {
        // correctFor is 1-based, so taking it modulo 4 gives the 0-based index of another answer.
        // For example, correct answer 2 gives index 2, which is answer 3, and correct answer 4
        // gives index 0, which is answer 1.
        game.pick(Harness::correctFor(0) % 4);
        QCOMPARE(w.scene().answerBars[Harness::correctFor(0) % 4]->fillColour(),
                 SceneWidget::barColour(BarColour::Picked));
        game.confirm();
        // Zero intervals let the suspense and the blinking finish within runUntil without real
        // waiting.
        game.suspenseTimer.setInterval(0);
        game.blinkTimer.setInterval(0);
        h.runUntil([&] { return h.phase() == Phase::Ended; });
    } else if (end == QLatin1String("walk away")) {
        // Walking away needs an answered question; the call belongs to the game meanwhile.
        game.suspenseTimer.setInterval(0);
        game.blinkTimer.setInterval(0);
        h.answerRight();
        // The call must survive a right answer; only the end of the game stops it.
        QVERIFY(game.phoneTimer.isActive());
        h.prompts.yes = {true};
        w.scene().walkAwayButton->clicked();
        QCOMPARE(h.phase(), Phase::Ended);
    } else if (end == QLatin1String("new game")) {
        h.prompts.inputs = {QStringLiteral("Bea")};
        w.newGameAction->trigger();
        QCOMPARE(h.engine().playerName(), QStringLiteral("Bea"));
    } else {
        // Queues a new list file for the open-list prompt and a player name for the game it
        // starts.
        h.prompts.lists = {h.writeList(QStringLiteral("other.dom"), Harness::oneRecordPerLevel())};
        h.prompts.inputs = {QStringLiteral("Anna")};
        w.loadListAction->trigger();
        QCOMPARE(h.phase(), Phase::Asking);
    }
    // Whichever way the game ended, the call has stopped, its label is hidden, the film is back
    // and the poll window is gone.
    QVERIFY(!game.phoneTimer.isActive());
    QVERIFY(w.scene().phoneLabel->isHidden());
    QVERIFY(!w.scene().film().widget()->isHidden());
    QVERIFY(poll.isNull());
    // Every answer bar is back at its resting colour, including the one painted as picked in the
    // wrong-answer row.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(w.scene().answerBars[i]->fillColour(), SceneWidget::barColour(BarColour::Rest));
    // Only the wrong-answer and walk-away rows end in Ended; the other two rows have already
    // started a new game.
    if (h.phase() == Phase::Ended) {
        h.prompts.inputs = {QStringLiteral("Bea")};
        w.newGameAction->trigger();
        QCOMPARE(h.phase(), Phase::Asking);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(w.scene().answerBars[i]->fillColour(),
                     SceneWidget::barColour(BarColour::Rest));
        QVERIFY(w.scene().phoneLabel->isHidden() &&
                !w.scene().lifelineButton(LifelineId::Phone)->isHidden());
    }
}

// Choosing a currency rewrites the whole settings group in a fixed order, and the choice is read
// back when a new harness starts with only the list and currency settings.
void TestLifelinesAndMenus::currencySwitchWritesAllSettingsAndSurvivesARestart() {
    WindowHarness h;
    h.startGame();
    MainWindow& w = h.window();
    const QString list = h.folder.filePath(QStringLiteral("game.dom"));
    const QString studio = QDir(h.folder.path()).filePath(QStringLiteral("studio.json"));
    // Cleared after startup, so only writes caused by the menu action are compared.
    h.settings.writes.clear();
    w.lireAction->trigger();
    QCOMPARE(h.settings.writes, QStringList({"Krel/Ultima_lista_aperta=" + list, "Krel/Valuta=lire",
                                             "Krel/Sound=no", "Krel/Skin=" + studio}));
    QVERIFY(!w.scene().lireLadder->isHidden() && w.scene().euroLadder->isHidden());
    QVERIFY(w.lireAction->isChecked() && !w.euroAction->isChecked());
    QCOMPARE(h.board().currency, Currency::Lire);
    w.lireAction->trigger(); // the same currency again writes again and changes nothing seen
    // Choosing the same currency again appends another four writes, giving 4 + 4 = 8.
    QCOMPARE(h.settings.writes.size(), 8);
    QVERIFY(!w.scene().lireLadder->isHidden() && w.lireAction->isChecked());

    // A fresh harness with no sound or studio settings written, so only the stored currency can
    // put the lire ladder up.
    WindowHarness restarted;
    restarted.settings.write("Krel", "Ultima_lista_aperta", list);
    restarted.settings.write("Krel", "Valuta", h.settings.read("Krel", "Valuta", {}));
    restarted.make().start();
    MainWindow& again = restarted.window();
    QVERIFY(again.lireAction->isChecked() && !again.scene().lireLadder->isHidden());
    QVERIFY(again.scene().euroLadder->isHidden());
}

// Triggers exit from inside the verdict's suspense wait and checks that the program quits then,
// without waiting for the verdict.
void TestLifelinesAndMenus::exitEndsTheProgramEvenInsideAWait() {
    WindowHarness h;
    h.startGame();
    MainWindow& w = h.window();
    GameEngine& game = h.engine();
    // A random draw near 1 makes the suspense wait longest, which gives the timeout slot time to
    // run mid-wait.
    h.random.values = {0.99}; // the longest suspense
    Phase phaseAtExit = Phase::NoGame;
    int quitsAtOnce = -1;
    connect(&game.suspenseTimer, &QTimer::timeout, &game, [&] {
        // The slot may fire more than once, and only the first timeout triggers exit.
        if (quitsAtOnce >= 0)
            return;
        phaseAtExit = h.phase();
        QVERIFY(w.exitAction->isEnabled());
        w.exitAction->trigger();
        // Records the quit count right after the trigger, before the event loop can go on.
        quitsAtOnce = h.quits;
    });
    h.answerRight();
    QCOMPARE(phaseAtExit, Phase::VerdictPending);
    QCOMPARE(quitsAtOnce, 1); // at once, not after the verdict
    QCOMPARE(h.quits, 1);
}

void TestLifelinesAndMenus::helpWindowHoldsTheGuide() {
    const QStringList lines = helpText().split(QStringLiteral("\r\n"));
    // Splitting text that ends with CR LF leaves an empty string after the last separator, so 81
    // lines give 82 parts.
    QCOMPARE(lines.size(), 82); // 81 lines, each ended by CR LF
    QCOMPARE(lines.last(), QString());
    QCOMPARE(lines[1], QStringLiteral("      Krel: Aiuto in linea"));
    QCOMPARE(lines[5],
             QStringLiteral("Krel è un gioco-quiz il cui scopo è rispodere esattamente alle "));
    // These lines are compared as they stand, spelling and trailing spaces included.
    QCOMPARE(lines[26], QStringLiteral("o "));
    QCOMPARE(lines[62], QStringLiteral("Alcune informazioni e recapiti."));
    QCOMPARE(lines[65], QStringLiteral(".:: TASTIERA:"));
    // Every key that works with Ctrl or as a function key is told in the guide.
    WindowHarness h;
    h.make();
    int told = 0;
    for (const QAction* action : h.window().findChildren<QAction*>())
        for (const QKeySequence& key : action->shortcuts()) {
            const QString name = key.toString(QKeySequence::PortableText);
            // PortableText names Ctrl shortcuts with a "Ctrl+" prefix and function keys as F
            // followed by a number, so these two tests pick them out.
            if (name.startsWith(QLatin1String("Ctrl+")) || name.startsWith(QLatin1Char('F'))) {
                // Names the missing shortcut in the failure message.
                QVERIFY2(helpText().contains(name), qPrintable(name));
                ++told;
            }
        }
    QVERIFY(told >= 10); // the lifelines, the walk-away and the menu entries
    HelpWindow help;
    QCOMPARE(help.windowTitle(), QStringLiteral("Help:"));
    QVERIFY(help.guideText->isReadOnly());
    // The editor holds the guide with LF line ends and without the final line end, so one newline
    // is added before comparing with the CR LF text converted to LF.
    QCOMPARE(help.guideText->toPlainText() + QLatin1Char('\n'),
             QString(helpText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void TestLifelinesAndMenus::aboutCardClosesOnKeysAndMostClicks_data() {
    // A target is either a child widget's object name, or "key:" followed by a key word or a
    // single character.
    QTest::addColumn<QString>("target"); // an element name, or "key:" and a key
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("notices");
    for (const char* name :
         {"picturePanel", "picture", "creditsLabel", "sitesLabel", "contactLabel"})
        QTest::newRow(name) << name << true << 0;
    for (const char* name : {"versionLabel", "infoMailLabel", "siteLink", "helpMailLabel",
                             "gamesSiteLink", "textPanel"})
        QTest::newRow(name) << name << false << 0;
    // Clicking the licence link shows a notice instead of closing the card; the test clicks it
    // twice and expects two notices.
    QTest::newRow("licence") << "licenceLink" << false << 1;
    QTest::newRow("letter key") << "key:a" << true << 0;
    QTest::newRow("Enter") << "key:enter" << true << 0;
    QTest::newRow("Escape") << "key:escape" << true << 0;
    // A single space after "key:" sends the space bar.
    QTest::newRow("Space") << "key: " << true << 0;
    // A function key types no character, so the card stays open.
    QTest::newRow("F5 types nothing") << "key:f5" << false << 0;
}

void TestLifelinesAndMenus::aboutCardClosesOnKeysAndMostClicks() {
    QFETCH(QString, target);
    QFETCH(bool, closes);
    QFETCH(int, notices);
    WindowHarness h;
    h.make();
    h.window().aboutAction->trigger();
    QPointer<AboutWindow> card = h.window().aboutWindow();
    QVERIFY(card && card->isVisible());
    QCOMPARE(card->versionLabel->caption(), QStringLiteral("Versione 4.1"));
    QVERIFY(card->creditsLabel->caption().contains(QStringLiteral("example.org")));
    if (target.startsWith(QStringLiteral("key:"))) {
        const QString key = target.mid(4);
        if (key == QLatin1String("enter"))
            QTest::keyClick(card, Qt::Key_Return);
        else if (key == QLatin1String("escape"))
            QTest::keyClick(card, Qt::Key_Escape);
        else if (key == QLatin1String("f5"))
            QTest::keyClick(card, Qt::Key_F5);
        else
            QTest::keyClick(card, key.at(0).toLatin1());
    } else {
        QWidget* w = card->findChild<QWidget*>(target);
        QVERIFY(w);
        // Clicks two pixels in from the corner, so the point falls inside even a small widget.
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2));
        if (notices)
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2)); // as often as clicked
    }
    // Closing uses deferred deletion, so pending deletions run before the guard is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(card.isNull(), closes);
    int shown = 0;
    for (const auto& s : h.prompts.shown)
        shown += s.title == QLatin1String("Licenza d'uso") ? 1 : 0;
    // Counts only prompts with the licence title, so other prompts do not affect the expected
    // notices times two.
    QCOMPARE(shown, notices * 2);
}

void TestLifelinesAndMenus::sideWindowsAreNotModalAndReopenTheSameWindow() {
    WindowHarness h;
    h.startGame();
    MainWindow& w = h.window();
    w.helpAction->trigger();
    w.aboutAction->trigger();
    HelpWindow* help = w.helpWindow();
    AboutWindow* about = w.aboutWindow();
    QVERIFY(help && about && help->isVisible() && about->isVisible());
    QVERIFY(!help->isModal() && !about->isModal());
    // With no parent, both windows stand alone and are not owned by the main window.
    QVERIFY(help->parent() == nullptr && about->parent() == nullptr);
    w.helpAction->trigger();
    w.aboutAction->trigger();
    // Triggering again reuses the open window rather than making a second one.
    QCOMPARE(w.helpWindow(), help);
    QCOMPARE(w.aboutWindow(), about);
    // The clock keeps running with both windows open, which shows that neither blocks the game.
    QVERIFY(h.engine().clockTimer.isActive()); // the game goes on meanwhile
    QCOMPARE(h.phase(), Phase::Asking);
}

// Open side windows re-caption themselves at once in the new language and keep what they show;
// back in Italian they read exactly as before.
void TestLifelinesAndMenus::sideWindowsRewordWhenTheLanguageChanges() {
    HelpWindow help;
    AboutWindow about({});
    // Built without a game, so the test can give the window a final tally directly.
    PollWindow poll(RoomPollOpened{}, 1.0);
    RoomTally tally;
    // A consistent final tally: three votes, one for A and two for B, shown as shares of 33 and
    // 67.
    tally.votes = {1, 2, 0, 0};
    tally.voters = 3;
    tally.shares = {33, 67, 0, 0};
    tally.final = true;
    poll.showTally(tally);
    const auto shown = [&] {
        return QStringList{help.windowTitle(),
                           help.guideText->toPlainText(),
                           help.guideText->accessibleName(),
                           about.versionLabel->text(),
                           about.creditsLabel->text(),
                           about.sitesLabel->accessibleName(),
                           about.licenceLink->text(),
                           about.siteLink->text(),
                           poll.windowTitle(),
                           poll.unitLabel->text(),
                           poll.shareLabels[1]->text(),
                           poll.shareLabels[1]->accessibleName(),
                           poll.closeButton->text(),
                           poll.waitLabel->text()};
    };
    // The Italian captions are taken first, so that after the translator is removed they can be
    // compared exactly.
    const QStringList italian = shown();
    const QRect aboutPlace = about.geometry();

    // The translator marks every string of the three window contexts with the prefix, so each
    // translated string shows where it came from.
    MarkingTranslator english(QStringLiteral("EN "), {"HelpWindow", "AboutWindow", "PollWindow"});
    QCoreApplication::installTranslator(&english);
    // Delivers the pending language-change events, so the windows re-caption before they are read.
    QCoreApplication::sendPostedEvents();
    const QStringList marked = shown();
    QCOMPARE(marked[0], QStringLiteral("EN Help:"));
    // Each section of the guide is translated whole.
    QVERIFY(marked[1].startsWith(QStringLiteral("EN -=-=")));
    QVERIFY(marked[1].contains(QStringLiteral("\nEN .:: TASTIERA:\n")));
    // The guide gets one prefix per section, which shows that each section is translated as a
    // single string.
    QCOMPARE(marked[1].count(QStringLiteral("EN ")), qsizetype(helpSections.size()));
    QCOMPARE(marked[2], QStringLiteral("EN Aiuto"));
    QCOMPARE(marked[3], QStringLiteral("EN Versione 4.1"));
    QCOMPARE(marked[4], QStringLiteral("EN Krel è un gioco della Bottega Krel"));
    QCOMPARE(marked[5], QStringLiteral("EN Per informazioni visita i siti..."));
    QCOMPARE(marked[6], QStringLiteral("EN Leggi la licenza d'uso."));
    QCOMPARE(marked[7], QStringLiteral("www.krel.example.org")); // an address stays
    QCOMPARE(marked[8], QStringLiteral("EN Il pubblico..."));
    QCOMPARE(marked[9], QStringLiteral("EN Il pubblico in sala: 3 voti"));
    // The share figure itself is a number and stays as it is, while its accessible name is
    // translated.
    QCOMPARE(marked[10], QStringLiteral("67"));
    QCOMPARE(marked[11], QStringLiteral("EN B: 67 per cento"));
    QCOMPARE(marked[12], QStringLiteral("EN Chiudi"));
    QVERIFY(marked[13].startsWith(QStringLiteral("EN ATTENDERE")));
    // Nothing but the words changes.
    QVERIFY(!poll.closeButton->isHidden() && poll.waitCover->isHidden());
    // Re-captioning must not move or resize the card.
    QCOMPARE(about.geometry(), aboutPlace);

    QCoreApplication::removeTranslator(&english);
    // Delivers the language change back to Italian before comparing.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(shown(), italian);
    QCOMPARE(italian[9], QStringLiteral("Il pubblico in sala: 3 voti"));
}

QTEST_MAIN(TestLifelinesAndMenus)
#include "test_lifelines_and_menus.moc"
