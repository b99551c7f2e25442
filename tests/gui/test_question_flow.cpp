/*
 * Tests the quiz game's question flow: starting a game and asking the name, how question and
 * answer texts are shown, the ladder lights and sound for each level, lists that fail or succeed
 * to load, the play clock, and the timed suspense and blink after a confirmed answer. Each test
 * builds a fresh Harness, or a WindowHarness when real widgets are checked. It scripts the prompt
 * replies (inputs, lists, yes) before the call that would show a dialog, then drives the
 * GameEngine directly or through MainWindow actions. It then compares the engine phase, the
 * recorded board and the scene widgets. Timers are often stopped and advanced with tick(), so tick
 * counts are exact rather than time-dependent.
 */
#include "window_harness.h"

#include "core/game_clock.h"
#include "ui/fonts.h"

#include <QAction>
#include <QDir>
#include <QProgressBar>
#include <QtTest>

namespace {
// Path of the studio movie inside the harness folder; the film state must name exactly this file
// while a question is asked.
QString studioMovie(const Harness& h) {
    return QDir(h.folder.path()).filePath(QStringLiteral("studio.json"));
}
} // namespace

// QTest runs the private slots in declaration order, and each slot ending in _data supplies the
// rows for the slot of the same name without that suffix.
class TestQuestionFlow : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test, so every caption and font check below sees the same font
    // setup.
    void initTestCase() { installFontFallbacks(); }
    void newGameShowsQuestionOne();
    void welcomePromptUntilANameIsGiven();
    void answerTextsFollowTheDisplayRules_data();
    void answerTextsFollowTheDisplayRules();
    void laterQuestionsLightTheLadderAndPickTheirSound_data();
    void laterQuestionsLightTheLadderAndPickTheirSound();
    void theTopPrizeShowsNoSixteenthQuestion();
    void aNewGameTurnsTheLightsOff();
    void aListThatCannotBeLoadedOffersAnother_data();
    void aListThatCannotBeLoadedOffersAnother();
    void aLevelWithoutQuestionsOffersAnotherList();
    void aListWithQuotedNumbersPlays();
    void loadingLeavesNoPlainTextOnDisk();
    void loadNewListAtTheFirstQuestionAsksTheName();
    void loadNewListMidGameKeepsTheClockAndRestartsAtQuestionOne();
    void cancellingTheListCommandChangesNothing();
    void clockShowsElapsedTimeAndRestartsWithEachGame();
    void suspenseLastsTargetPlusTwoTicks_data();
    void suspenseLastsTargetPlusTwoTicks();
    void blinkRunsFiftyTicks_data();
    void blinkRunsFiftyTicks();
};

// startGame answers the name prompt. This checks that the first prompt is the long welcome form,
// and that question 1 is then fully laid out: four answers captioned "Risposta a" to "d", three
// lifelines and walk-away enabled, clock running, credit hidden.
void TestQuestionFlow::newGameShowsQuestionOne() {
    WindowHarness h;
    // With sound on, every sound the game plays is recorded by name in h.sound, so the last one
    // can be compared.
    h.soundOn();
    h.startGame(QStringLiteral("Anna"));
    MainWindow& w = h.window();
    const auto* prompt = h.prompts.last(QStringLiteral("input"));
    QCOMPARE(prompt->title, QStringLiteral("Inserisci il tuo nome:"));
    QCOMPARE(prompt->text,
             QStringLiteral("Benvenuto/a su Krel!\r\nConosci le regole? Puoi sempre e "
                            "comunque consultare l'help. Ora sei pronto per giocare. "
                            "\r\n\r\nDigita il tuo nome:"));
    QCOMPARE(h.phase(), Phase::Asking);
    QCOMPARE(h.engine().level(), 0);
    QCOMPARE(w.scene().questionLabel->caption(), QStringLiteral("Domanda 1"));
    QVERIFY(!w.scene().questionLabel->isHidden());
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(w.scene().answerLabels[i]->caption(),
                 QStringLiteral("Risposta %1").arg(QChar('a' + i)));
        QVERIFY(w.scene().answerLabels[i]->isEnabled() && !w.scene().answerLabels[i]->isHidden());
        QVERIFY(w.scene().answerLetters[i]->isEnabled() && !w.scene().answerLetters[i]->isHidden());
    }
    for (QWidget* lifeline :
         {w.scene().lifelineButton(LifelineId::FiftyFifty),
          w.scene().lifelineButton(LifelineId::Poll), w.scene().lifelineButton(LifelineId::Phone),
          w.scene().walkAwayButton})
        QVERIFY(lifeline->isEnabled() && !lifeline->isHidden());
    QVERIFY(w.scene().confirmPanel->isHidden());
    QVERIFY(h.engine().clockTimer.isActive());
    QVERIFY(!w.scene().clockLabel->isHidden() && w.scene().creditLabel->isHidden());
    QVERIFY(w.loadListAction->isEnabled());
    QCOMPARE(w.scene().nameLabel->caption(), QStringLiteral("Anna"));
    // The loaded list must hand level 0 the correct answer number that the harness generated for
    // it.
    QCOMPARE(h.engine().questions().correct[0], Harness::correctFor(0));
    for (PictureBox* light : w.scene().ladderLights)
        QVERIFY(light->isHidden());
    // The first question has its own sound; later levels are checked in
    // laterQuestionsLightTheLadderAndPickTheirSound.
    QCOMPARE(h.sound.names().last(), QStringLiteral("domfa.mp3"));
    QCOMPARE(h.film().movie, studioMovie(h));
    QVERIFY(h.film().playing);
    QCOMPARE(w.scene().loadProgress->value(), 14);
}

// Three newGame calls: the first has no scripted name and is cancelled, the second answers the
// long welcome prompt, and the third must show only the short prompt with the previous name as its
// default.
void TestQuestionFlow::welcomePromptUntilANameIsGiven() {
    Harness h;
    // Points the stored last-list setting at a freshly written list, so start() has a readable
    // list to use.
    h.settings.write("Krel", "Ultima_lista_aperta",
                     h.writeList(QStringLiteral("l.dom"), Harness::oneRecordPerLevel()));
    h.make().start();
    // No input is scripted, so the name prompt returns as cancelled and no game begins.
    h.engine().newGame(); // cancelled
    QCOMPARE(h.phase(), Phase::NoGame);
    h.prompts.inputs = {QStringLiteral("Bruno")};
    h.engine().newGame();
    QVERIFY(
        h.prompts.last(QStringLiteral("input"))->text.startsWith(QStringLiteral("Benvenuto/a")));
    QCOMPARE(h.phase(), Phase::Asking);
    h.prompts.inputs = {QStringLiteral("Carla")};
    h.engine().newGame();
    // Once a name has been given, the prompt keeps only its last line and offers the earlier name,
    // "Bruno", as the default.
    const auto* shortForm = h.prompts.last(QStringLiteral("input"));
    QCOMPARE(shortForm->text, QStringLiteral("Digita il tuo nome:"));
    QCOMPARE(shortForm->defaultText, QStringLiteral("Bruno"));
    QCOMPARE(h.board().name, QStringLiteral("Carla"));
    QCOMPARE(h.engine().playerName(), QStringLiteral("Carla"));
}

// Each row gives the text placed in answer c, the caption expected for it and the expected point
// size. A 26-character text stays at 9 points, while 27 characters drop to 8. The first letter is
// upper-cased, accented ones too, and an empty text stays empty at 9 points.
void TestQuestionFlow::answerTextsFollowTheDisplayRules_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("points");
    QTest::newRow("26 characters") << QString(26, 'x') << "X" + QString(25, 'x') << 9.0;
    QTest::newRow("27 characters") << QString(27, 'x') << "X" + QString(26, 'x') << 8.0;
    QTest::newRow("accented first letter") << "èlite"
                                           << "Èlite" << 9.0;
    QTest::newRow("empty") << ""
                           << "" << 9.0;
}

void TestQuestionFlow::answerTextsFollowTheDisplayRules() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(double, points);
    QStringList lines = Harness::oneRecordPerLevel();
    // Fields are question, answers a to d, then two numbers, so the fourth field is answer c,
    // shown in answerLabels[2]. The question starts with an accented lower-case letter to check
    // its capitalisation as well.
    lines[0] = QStringLiteral("\"àncora?\",\"risposta a\",\"risposta b\",\"%1\",\"risposta d\",1,1")
                   .arg(text);
    WindowHarness h;
    h.startGame(QStringLiteral("Anna"), lines);
    MainWindow& w = h.window();
    QCOMPARE(w.scene().answerLabels[2]->caption(), shown);
    // pointSizeF is compared exactly, so the 9.0 and 8.0 in the rows must be the sizes set, not
    // approximations.
    QCOMPARE(w.scene().answerLabels[2]->font().pointSizeF(), points);
    QVERIFY(!w.scene().answerLetters[2]->isHidden());
    QCOMPARE(w.scene().questionLabel->caption(), QStringLiteral("Àncora?"));
}

// level is zero-based, so question n is level n - 1. Questions 6 to 10 share one sound and
// questions 11 to 15 another; the rows test both ends of each range.
void TestQuestionFlow::laterQuestionsLightTheLadderAndPickTheirSound_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("sound");
    QTest::newRow("question 6") << 5 << "domme.mp3";
    QTest::newRow("question 10") << 9 << "domme.mp3";
    QTest::newRow("question 11") << 10 << "domdu.mp3";
    QTest::newRow("question 15") << 14 << "domdu.mp3";
}

void TestQuestionFlow::laterQuestionsLightTheLadderAndPickTheirSound() {
    QFETCH(int, level);
    QFETCH(QString, sound);
    WindowHarness h;
    h.soundOn();
    h.startGame();
    MainWindow& w = h.window();
    // answerRight(level) answers that many questions right in a row, leaving question level + 1 on
    // the board.
    h.answerRight(level); // each question after the first follows the blink of the one before
    for (int i = 0; i < 15; ++i)
        QCOMPARE(!w.scene().ladderLights[i]->isHidden(), i < level);
    QCOMPARE(w.scene().questionLabel->caption(), QStringLiteral("Domanda %1").arg(level + 1));
    QCOMPARE(h.engine().level(), level);
    QCOMPARE(h.sound.names().last(), sound);
    QCOMPARE(h.film().frame, 665);
}

// Answering all 15 questions must reach TopPrizePending while the board still reads "Domanda 15".
// The film must not jump to the question frame again, and all 15 ladder lights must be lit.
void TestQuestionFlow::theTopPrizeShowsNoSixteenthQuestion() {
    Harness h;
    h.startGame();
    h.answerRight(14);
    // Snapshot of the film log, so only the entries added by the fifteenth answer are searched
    // below.
    const QStringList before = h.film().log;
    h.answerRight();
    QCOMPARE(h.phase(), Phase::TopPrizePending);
    QCOMPARE(h.board().question, QStringLiteral("Domanda 15"));
    QVERIFY(!h.film().log.mid(before.size()).contains(QStringLiteral("goto 665")));
    for (int i = 0; i < 14; ++i)
        QVERIFY(h.board().ladderLights[i]);
    QVERIFY(h.board().ladderLights[14]); // lit by the top prize itself
}

// A new game from the menu action must put out every light and return to level 0 and "Domanda 1".
void TestQuestionFlow::aNewGameTurnsTheLightsOff() {
    WindowHarness h;
    h.startGame();
    MainWindow& w = h.window();
    h.answerRight(2);
    QVERIFY(!w.scene().ladderLights[1]->isHidden());
    // A name is scripted, so the new-game prompt is answered rather than cancelled.
    h.prompts.inputs = {QStringLiteral("Anna")};
    w.newGameAction->trigger();
    for (PictureBox* light : w.scene().ladderLights)
        QVERIFY(light->isHidden());
    QCOMPARE(h.engine().level(), 0);
    QCOMPARE(w.scene().questionLabel->caption(), QStringLiteral("Domanda 1"));
}

// Each row gives the bytes written and whether the file exists at all; every case must lead to the
// same error message and list dialog.
void TestQuestionFlow::aListThatCannotBeLoadedOffersAnother_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("exists");
    QTest::newRow("missing file") << QByteArray() << false;
    QTest::newRow("empty file") << QByteArray() << true;
    // Only three fields, where a record needs seven.
    QTest::newRow("record cut short") << QByteArray("\"q\",\"a\",\"b\"\r\n") << true;
    QTest::newRow("cut inside a quoted field")
        << QByteArray("\"q\",\"a\",\"b\",\"c\",\"d\",1,1\r\n\"q2") << true;
    QTest::newRow("only blank lines") << QByteArray("\r\n\r\n") << true;
}

// The failed load shows the error, then the open-list dialog, which is cancelled because no list
// is scripted, so nothing starts. Then a good list is scripted and newGame retries, the game
// starts, and the chosen path becomes the stored last list.
void TestQuestionFlow::aListThatCannotBeLoadedOffersAnother() {
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    Harness h;
    const QString bad = exists ? h.writeList(QStringLiteral("bad.dom"), content)
                               : h.folder.filePath(QStringLiteral("gone.dom"));
    h.settings.write("Krel", "Ultima_lista_aperta", bad);
    h.make().start();
    h.prompts.inputs = {QStringLiteral("Anna")};
    h.engine().newGame(); // the dialog is cancelled: no game
    const auto* error = h.prompts.last(QStringLiteral("message"));
    QVERIFY(error);
    QCOMPARE(error->text, QStringLiteral("Si è verificato un errore, l'ultima lista caricata ora "
                                         "non esiste più o è stata spostata. Selezionare "
                                         "un'altra lista."));
    QCOMPARE(error->title, QStringLiteral("Errore"));
    QCOMPARE(error->icon, Prompts::Icon::Critical);
    // The open-list dialog's recorded text is its starting folder, which must be the home folder.
    QCOMPARE(h.prompts.last(QStringLiteral("openList"))->text, h.homeFolder());
    // Nothing of the game that was not started shows.
    QCOMPARE(h.phase(), Phase::NoGame);
    QVERIFY(!h.engine().clockTimer.isActive());
    QVERIFY(h.board().name.isEmpty());
    QVERIFY(!h.board().panel.shown);

    // Choosing a good list retries and the game starts.
    h.prompts.inputs = {QStringLiteral("Anna")};
    h.prompts.lists = {h.writeList(QStringLiteral("good.dom"), Harness::oneRecordPerLevel())};
    h.engine().newGame();
    QCOMPARE(h.phase(), Phase::Asking);
    QCOMPARE(h.board().question, QStringLiteral("Domanda 1"));
    QCOMPARE(h.settings.read("Krel", "Ultima_lista_aperta", {}), h.folder.filePath("good.dom"));
}

// Removing the record at index 6 leaves level 7 (one-based) without a question, which is the level
// the message must name.
void TestQuestionFlow::aLevelWithoutQuestionsOffersAnotherList() {
    QStringList lines = Harness::oneRecordPerLevel();
    lines.removeAt(6);
    Harness h;
    h.startGame(QStringLiteral("Anna"), lines);
    const auto* error = h.prompts.last(QStringLiteral("message"));
    QCOMPARE(error->text, QStringLiteral("Non esiste nel database selezionato una domanda per il "
                                         "livello 7. Provare a aprire un altro database."));
    QCOMPARE(error->icon, Prompts::Icon::Critical);
    QCOMPARE(h.quits, 0); // cancelled: the game simply does not start
    QCOMPARE(h.phase(), Phase::NoGame);
    // The levels drawn before the gap are not taken: a load keeps only a full set.
    QVERIFY(h.engine().questions().questions[5].isEmpty());

    // The list chosen after the message is stored and loaded at once, and checked like any:
    // one that cannot be read gives its own message, and the game goes on without ending.
    h.prompts.inputs = {QStringLiteral("Anna")};
    // A path that does not exist: it is still stored as the last list, and the load that follows
    // fails with the unreadable-list message while quits stays 0.
    h.prompts.lists = {QStringLiteral("/altre/liste/nuova.dom")};
    h.engine().newGame();
    QCOMPARE(h.quits, 0);
    QCOMPARE(h.settings.read("Krel", "Ultima_lista_aperta", {}),
             QStringLiteral("/altre/liste/nuova.dom"));
    QVERIFY(h.prompts.messageTexts().last().startsWith(QStringLiteral("Si è verificato")));
    QCOMPARE(h.phase(), Phase::NoGame);
}

// Spreadsheets quote every field: numbers in quotes are numbers.
void TestQuestionFlow::aListWithQuotedNumbersPlays() {
    QStringList lines = Harness::oneRecordPerLevel();
    for (QString& line : lines)
        line.replace(QRegularExpression(QStringLiteral(",(\\d+),(\\d+)$")),
                     QStringLiteral(",\"\\1\",\"\\2\""));
    QVERIFY(lines[6].endsWith(QStringLiteral(",\"3\",\"7\"")));
    Harness h;
    h.startGame(QStringLiteral("Anna"), lines);
    // No message at all, so quoted numbers were taken as valid numbers.
    QCOMPARE(h.prompts.messageTexts(), QStringList{});
    QCOMPARE(h.phase(), Phase::Asking);
    h.answerRight(6);
    QCOMPARE(h.board().question, QStringLiteral("Domanda 7"));
    // The seventh question's correct answer comes through from the quoted field unchanged.
    QCOMPARE(h.engine().inPlay().correct, Harness::correctFor(6));
}

// Compares the folder's files before and after a start. Only game.dom may appear, and the named
// temporary file must not remain after loading.
void TestQuestionFlow::loadingLeavesNoPlainTextOnDisk() {
    Harness h;
    const QStringList before = QDir(h.folder.path()).entryList(QDir::Files);
    h.startGame();
    QStringList after = QDir(h.folder.path()).entryList(QDir::Files);
    after.removeAll(QStringLiteral("game.dom"));
    QCOMPARE(after, before);
    QVERIFY(!QFile::exists(QDir(h.folder.path()).filePath(QStringLiteral("78978.tmp"))));
}

// Loading a new list while question 1 is asked repeats the name prompt, with the current name as
// the default. The new name then shows in its decorated form, and the new list's first question is
// shown capitalised.
void TestQuestionFlow::loadNewListAtTheFirstQuestionAsksTheName() {
    WindowHarness h;
    h.soundOn();
    h.startGame(QStringLiteral("Anna"));
    MainWindow& w = h.window();
    QStringList other = Harness::oneRecordPerLevel();
    // Only the first record's question text changes, so the caption shows which list is in play.
    other[0].replace(QStringLiteral("domanda 1"), QStringLiteral("nuova 1"));
    h.prompts.lists = {h.writeList(QStringLiteral("other.dom"), other)};
    h.prompts.inputs = {QStringLiteral("Dario")};
    w.loadListAction->trigger();
    QCOMPARE(h.prompts.last(QStringLiteral("input"))->defaultText, QStringLiteral("Anna"));
    QCOMPARE(w.scene().nameLabel->caption(), QStringLiteral("...Dario..."));
    QCOMPARE(w.scene().questionLabel->caption(), QStringLiteral("Nuova 1"));
    QCOMPARE(h.phase(), Phase::Asking);
    QVERIFY(w.scene().confirmPanel->isHidden());
    QVERIFY(w.scene().lifelineButton(LifelineId::Poll)->isEnabled());
    QCOMPARE(h.film().movie, studioMovie(h));
}

// Loading a list mid-game returns to question 1 and lights none of the ladder. It asks no name,
// keeps the clock's tick count, and shows exactly one prompt, the open-list dialog.
void TestQuestionFlow::loadNewListMidGameKeepsTheClockAndRestartsAtQuestionOne() {
    WindowHarness h;
    h.startGame();
    MainWindow& w = h.window();
    h.answerRight(2);
    h.engine().clockTimer.stop(); // ticked by hand, to see that the load keeps the count
    // One manual tick, so the kept count is distinguishable from a reset to zero.
    tick(h.engine().clockTimer);
    const qint64 ticks = h.engine().clockTicks();
    const qsizetype shownBefore = h.prompts.shown.size();
    h.prompts.lists = {h.writeList(QStringLiteral("other.dom"), Harness::oneRecordPerLevel())};
    w.loadListAction->trigger();
    QCOMPARE(h.phase(), Phase::Asking);
    QCOMPARE(h.engine().level(), 0);
    QCOMPARE(w.scene().questionLabel->caption(), QStringLiteral("Domanda 1"));
    QCOMPARE(h.engine().clockTicks(), ticks);
    QVERIFY(!w.scene().clockLabel->isHidden());
    QCOMPARE(w.scene().nameLabel->caption(), QStringLiteral("Anna"));
    QCOMPARE(h.prompts.shown.size(), shownBefore + 1); // only the dialog
    // The game starts over from question 1: the lights of the questions before go out.
    for (PictureBox* light : w.scene().ladderLights)
        QVERIFY(light->isHidden());
}

// A cancelled open-list dialog must write no setting and leave the game at question 1 with the
// same name.
void TestQuestionFlow::cancellingTheListCommandChangesNothing() {
    Harness h;
    h.startGame();
    const QString list = h.settings.read("Krel", "Ultima_lista_aperta", {});
    // Writes recorded by the start are cleared, so any write by loadList would make writes
    // non-empty.
    h.settings.writes.clear();
    h.engine().loadList();
    QVERIFY(h.prompts.last(QStringLiteral("openList")) != nullptr); // the dialog, cancelled
    QVERIFY(h.settings.writes.isEmpty());
    QCOMPARE(h.settings.read("Krel", "Ultima_lista_aperta", {}), list);
    QCOMPARE(h.phase(), Phase::Asking);
    QCOMPARE(h.board().question, QStringLiteral("Domanda 1"));
    QCOMPARE(h.board().name, QStringLiteral("Anna"));
}

// The fake clock starts at 10:59:50, and a tick at 11:00:10 must show 00:00:20, since the elapsed
// time is measured across the hour change. After newGame the start becomes 11:00:10, so a tick at
// that same time shows zero again.
void TestQuestionFlow::clockShowsElapsedTimeAndRestartsWithEachGame() {
    WindowHarness h;
    h.clock.time = QTime(10, 59, 50);
    h.startGame();
    MainWindow& w = h.window();
    h.engine().clockTimer.stop();
    // The separator comes from the locale, so the expected text matches whatever separator the
    // clock caption uses.
    const QChar sep = timeSeparator(QLocale());
    const QString zero = QStringLiteral("00") + sep + QStringLiteral("00") + sep + "00";
    QCOMPARE(w.scene().clockLabel->caption(), zero);
    QCOMPARE(h.engine().clockTicks(), 0);
    h.clock.time = QTime(11, 0, 10);
    tick(h.engine().clockTimer);
    QCOMPARE(w.scene().clockLabel->caption(), QStringLiteral("00") + sep + "00" + sep + "20");
    QCOMPARE(h.engine().clockTicks(), 1);
    // A new game starts its own clock, from no tick and no time played.
    h.prompts.inputs = {QStringLiteral("Anna")};
    h.engine().newGame();
    h.engine().clockTimer.stop();
    QCOMPARE(h.engine().clockTicks(), 0);
    QCOMPARE(w.scene().clockLabel->caption(), zero);
    tick(h.engine().clockTimer);
    QCOMPARE(h.engine().clockTicks(), 1);
    QCOMPARE(w.scene().clockLabel->caption(), zero);
}

// draw is the random value scripted for the suspense length. Per the row names, 0.0 gives target 0
// and 2 ticks, and 0.99 gives target 7 and 9 ticks, so ticks equal target plus two.
void TestQuestionFlow::suspenseLastsTargetPlusTwoTicks_data() {
    QTest::addColumn<double>("draw");
    QTest::addColumn<int>("ticks");
    QTest::newRow("target 0") << 0.0 << 2;
    QTest::newRow("target 7") << 0.99 << 9;
}

void TestQuestionFlow::suspenseLastsTargetPlusTwoTicks() {
    QFETCH(double, draw);
    QFETCH(int, ticks);
    Harness h;
    h.startGame();
    h.random.values = {draw};
    // correctFor returns the one-based answer number, while pick takes a zero-based index, so
    // subtracting one picks the right answer.
    h.engine().pick(Harness::correctFor(0) - 1);
    h.engine().confirm();
    // Drive the suspense by hand: stop the timer the confirmation started and tick it ourselves.
    h.engine().suspenseTimer.stop();
    int n = 0;
    // The cap of 100 ticks makes a suspense that never ends fail the comparison instead of looping
    // forever.
    while (h.phase() == Phase::VerdictPending && n < 100) {
        tick(h.engine().suspenseTimer);
        ++n;
    }
    QCOMPARE(n, ticks);
    QCOMPARE(h.phase(), Phase::Reveal);
    QVERIFY(h.board().panel.right);
    // After the reveal, the real timers run the blink until the next question is asked, which must
    // be level 1.
    h.runUntil([&] { return h.phase() == Phase::Asking; });
    QCOMPARE(h.engine().level(), 1);
}

// Each row gives the correct answer number written into the record, the picked index, the bar
// visibility expected after 49 blink ticks, and the phase expected after the fiftieth tick.
void TestQuestionFlow::blinkRunsFiftyTicks_data() {
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("pick");
    QTest::addColumn<QList<bool>>("shownAfter49"); // the bars shown after 49 ticks
    QTest::addColumn<Phase>("after");
    // The correct bar starts shown (it is the pick) and ends hidden.
    QTest::newRow("right answer B")
        << 2 << 1 << QList<bool>{false, false, false, false} << Phase::Asking;
    // The correct bar starts hidden and ends shown beside the red pick.
    QTest::newRow("wrong answer, B right")
        << 2 << 0 << QList<bool>{true, true, false, false} << Phase::Ended;
    // An answer number outside 1..4 names no bar: only the red pick shows, 50 ticks still run.
    QTest::newRow("answer number 7 names no bar")
        << 7 << 0 << QList<bool>{true, false, false, false} << Phase::Ended;
}

void TestQuestionFlow::blinkRunsFiftyTicks() {
    QFETCH(int, correct);
    QFETCH(int, pick);
    QFETCH(QList<bool>, shownAfter49);
    QFETCH(Phase, after);
    QStringList lines = Harness::oneRecordPerLevel();
    // Only the first record's answer number changes; its second number stays 1.
    lines[0] = QStringLiteral("\"domanda 1\",\"a\",\"b\",\"c\",\"d\",%1,1").arg(correct);
    Harness h;
    h.startGame(QStringLiteral("Anna"), lines);
    GameEngine& e = h.engine();
    e.pick(pick);
    e.confirm();
    e.suspenseTimer.stop();
    // The suspense is ticked until it ends; the number of ticks is covered by
    // suspenseLastsTargetPlusTwoTicks.
    while (h.phase() == Phase::VerdictPending)
        tick(e.suspenseTimer);
    QCOMPARE(h.phase(), Phase::Reveal);
    e.blinkTimer.stop();
    for (int i = 0; i < 49; ++i)
        tick(e.blinkTimer);
    QCOMPARE(h.phase(), Phase::Reveal);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(h.board().bars[i].shown, shownAfter49[i]);
        // Only a wrong pick's bar is coloured Wrong; every other bar, including a right pick's,
        // stays at Rest.
        const BarColour colour =
            i == pick && after == Phase::Ended ? BarColour::Wrong : BarColour::Rest;
        QCOMPARE(h.board().bars[i].colour, colour);
    }
    tick(e.blinkTimer); // the fiftieth ends the blink
    QCOMPARE(h.phase(), after);
    // The blink timer must have stopped itself after the fiftieth tick.
    QVERIFY(!e.blinkTimer.isActive());
}

QTEST_MAIN(TestQuestionFlow)
#include "test_question_flow.moc"
