// Playing as on a desktop of today: keys, readable bars, a lit ladder, screen readers.
#include "window_harness.h"

#include "lifelines/poll_window.h"
#include "ui/fonts.h"

#include <QAccessible>
#include <QAction>
#include <QtTest>

namespace {
// WCAG relative luminance and contrast ratio.
double channel(double c) {
    // Linearises one sRGB channel in 0..1: values up to 0.03928 are scaled linearly, and higher
    // ones go through the 2.4 power curve.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double luminance(const QColor& c) {
    // Weights the linear channels, so white gives 1 and black gives 0.
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    // Puts the lighter over the darker, each plus 0.05, so the ratio runs from 1 for equal colours
    // to 21 for black on white (1.05 / 0.05). WCAG sets 4.5 as the level for normal text.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Indexed by the zero-based answer index, so index 2 gives Key_C.
const Qt::Key letterKeys[] = {Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_D};

// Key clicks go to the active window. This shows the window and records a failure if it is never
// activated.
void showActive(MainWindow& w) {
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// The index is zero-based; row 0 is the step that is current when a game starts.
LadderRow::State rowState(MainWindow& w, int i) {
    return w.scene().ladderRows[i]->state();
}
} // namespace

class TestPlayExperience : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontFallbacks(); }
    void aWholeGameByKeyboardAlone();
    void keysAreRefusedWhereClicksAre_data();
    void keysAreRefusedWhereClicksAre();
    void menusShowTheirKeys();
    void barTextIsReadable_data();
    void barTextIsReadable();
    void theLadderLightsFollowTheGame();
    void screenReadersSeeNamesRolesAndPlaces();
};

void TestPlayExperience::aWholeGameByKeyboardAlone() {
    WindowHarness h;
    // The list is written and stored before start(), so no dialog opens and Ctrl+N can begin a
    // game at once.
    h.settings.write("Krel", "Ultima_lista_aperta",
                     h.writeList(QStringLiteral("game.dom"), Harness::oneRecordPerLevel()));
    h.make().start();
    MainWindow& w = h.window();
    showActive(w);
    h.prompts.inputs = {QStringLiteral("Anna")};
    // Ctrl+N starts the game, and the queued "Anna" answers the name prompt.
    QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(h.phase(), Phase::Asking);
    // Three yes answers and one name are queued for the prompts the three lifelines raise.
    h.prompts.yes = {true, true, true};
    h.prompts.inputs = {QStringLiteral("Bruno")};
    // Ctrl+1, Ctrl+2 and Ctrl+3 use the fifty-fifty, phone and poll lifelines, and all three must
    // be marked used.
    QTest::keyClick(&w, Qt::Key_1, Qt::ControlModifier);
    QTest::keyClick(&w, Qt::Key_2, Qt::ControlModifier);
    QTest::keyClick(&w, Qt::Key_3, Qt::ControlModifier);
    QVERIFY(h.board().lifeline(LifelineId::FiftyFifty).used &&
            h.board().lifeline(LifelineId::Phone).used &&
            h.board().lifeline(LifelineId::Poll).used);
    // The poll window never takes the keys; the offscreen platform activates every window
    // shown, as a window manager would not.
    QVERIFY(w.pollWindow()->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    QVERIFY(w.pollWindow()->testAttribute(Qt::WA_ShowWithoutActivating));
    // Showing the poll window took activation, so the main window is activated again before the
    // answer keys.
    showActive(w);
    for (int level = 0; level < 15; ++level) {
        // correctFor gives a one-based answer number; subtracting one indexes the keys. For
        // example, 3 gives right = 2, so Key_3 and then Key_C.
        const int right = Harness::correctFor(level) - 1;
        // Digits and letters both pick; Escape takes the pick back.
        QTest::keyClick(&w, Qt::Key(Qt::Key_1 + right));
        QCOMPARE(h.phase(), Phase::Confirming);
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(h.phase(), Phase::Asking);
        QTest::keyClick(&w, letterKeys[right]);
        // Odd levels confirm with Return and even ones with the keypad Enter, so both keys are
        // exercised over the game.
        QTest::keyClick(&w, level % 2 ? Qt::Key_Return : Qt::Key_Enter);
        QCOMPARE(h.phase(), Phase::VerdictPending);
        // First waits until the next question is up or the blink timer has stopped, then until the
        // phase has left both Reveal and VerdictPending.
        h.runUntil([&] { return h.phase() == Phase::Asking || !h.engine().blinkTimer.isActive(); });
        h.runUntil(
            [&] { return h.phase() != Phase::Reveal && h.phase() != Phase::VerdictPending; });
    }
    // After the fifteenth right answer the top prize is pending; the game then ends and one
    // all-time high-score line for Anna is recorded.
    QCOMPARE(h.phase(), Phase::TopPrizePending);
    h.runUntil([&] { return h.phase() == Phase::Ended; });
    QCOMPARE(h.highAllTime.size(), 1);
    QVERIFY(h.highAllTime.first().contains(QStringLiteral("1. Anna")));
}

void TestPlayExperience::keysAreRefusedWhereClicksAre_data() {
    QTest::addColumn<QString>("when");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // The key and the modifiers travel as int columns and are cast back in the body.
    const int none = Qt::NoModifier, ctrl = Qt::ControlModifier;
    // Each row names a state and a key that must change nothing there; the body compares phase,
    // prompt count and level before and after.
    QTest::newRow("SI with nothing picked") << "asking" << int(Qt::Key_Return) << none;
    QTest::newRow("a pick during the suspense") << "suspense" << int(Qt::Key_A) << none;
    QTest::newRow("fifty-fifty during the suspense") << "suspense" << int(Qt::Key_1) << ctrl;
    QTest::newRow("walking away during the suspense") << "suspense" << int(Qt::Key_R) << ctrl;
    QTest::newRow("a new game during the suspense") << "suspense" << int(Qt::Key_N) << ctrl;
    QTest::newRow("a new list during the suspense") << "suspense" << int(Qt::Key_O) << ctrl;
    QTest::newRow("a removed answer") << "fifty" << int(Qt::Key_B) << none;
    QTest::newRow("a removed answer by its number") << "fifty" << int(Qt::Key_2) << none;
    QTest::newRow("walking away before a game") << "idle" << int(Qt::Key_R) << ctrl;
    QTest::newRow("a pick before a game") << "idle" << int(Qt::Key_A) << none;
}

void TestPlayExperience::keysAreRefusedWhereClicksAre() {
    QFETCH(QString, when);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    WindowHarness h;
    // "idle" loads a list without starting a game; every other state begins from startGame.
    if (when == QLatin1String("idle")) {
        h.settings.write("Krel", "Ultima_lista_aperta",
                         h.writeList(QStringLiteral("game.dom"), Harness::oneRecordPerLevel()));
        h.make().start();
    } else {
        h.startGame();
    }
    MainWindow& w = h.window();
    showActive(w);
    if (when == QLatin1String("suspense")) {
        // Picking the right answer and confirming enters the suspense. Stopping its timer holds
        // the game there while the key is tried.
        h.engine().pick(Harness::correctFor(0) - 1);
        h.engine().confirm();
        h.engine().suspenseTimer.stop(); // the verdict waits while the key is tried
    } else if (when == QLatin1String("fifty")) {
        // A list whose answer A is right: the fifty-fifty removes two of B, C and D.
        h.random.values = {0.0, 0.0};
        h.prompts.yes = {true};
        h.engine().fiftyFifty();
        QVERIFY(!h.board().answers[1].enabled);
    }
    // Snapshots taken before the key, each of which must be unchanged afterwards.
    const Phase phase = h.phase();
    const qsizetype prompts = h.prompts.shown.size();
    const int level = h.engine().level();
    QTest::keyClick(&w, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(h.phase(), phase);
    QCOMPARE(h.prompts.shown.size(), prompts);
    QCOMPARE(h.engine().level(), level);
    // The final-answer panel must not have appeared, except in the suspense rows, which are exempt
    // from this check.
    QVERIFY(!h.board().panel.finalAnswer || when == QLatin1String("suspense"));
}

void TestPlayExperience::menusShowTheirKeys() {
    WindowHarness h;
    h.make();
    MainWindow& w = h.window();
    // Each action's shortcut must equal the listed sequence exactly, window entries such as Ctrl+Q
    // and F11 included.
    const QList<QPair<QAction*, QKeySequence>> keys{
        {w.newGameAction, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {w.loadListAction, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {w.highScoresAction, QKeySequence(Qt::CTRL | Qt::Key_H)},
        {w.helpAction, QKeySequence(Qt::Key_F1)},
        {w.exitAction, QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {w.fullScreenAction, QKeySequence(Qt::Key_F11)}};
    for (const auto& [action, key] : keys)
        QCOMPARE(action->shortcut(), key);
}

void TestPlayExperience::barTextIsReadable_data() {
    QTest::addColumn<bool>("right");
    QTest::newRow("picked, then right") << true;
    QTest::newRow("picked, then wrong") << false;
}

// The colours in use on screen, at every moment a bar is lit.
void TestPlayExperience::barTextIsReadable() {
    QFETCH(bool, right);
    WindowHarness h;
    h.startGame();
    MainWindow& w = h.window();
    const int correct = Harness::correctFor(0) - 1;
    // A wrong pick takes the next answer round the four; for example, a correct 3 picks 0.
    const int picked = right ? correct : (correct + 1) % 4;
    // Starts above 21, the largest possible ratio, so the first measurement always lowers it.
    double worst = 100;
    QSet<QRgb> coloursSeen;
    // Samples every visible bar, recording its fill colour and the contrast of both its answer
    // text and its letter against that fill.
    const auto look = [&] {
        for (int i = 0; i < 4; ++i) {
            if (w.scene().answerBars[i]->isHidden())
                continue;
            coloursSeen << w.scene().answerBars[i]->fillColour().rgb();
            worst = std::min(worst, contrast(w.scene().answerLabels[i]->textColour(),
                                             w.scene().answerBars[i]->fillColour()));
            worst = std::min(worst, contrast(w.scene().answerLetters[i]->textColour(),
                                             w.scene().answerBars[i]->fillColour()));
        }
    };
    // Samples once after the pick and again on every step of the wait through the verdict and
    // reveal, so each fill shown is checked.
    h.engine().pick(picked);
    look();
    h.engine().confirm();
    h.runUntil([&] {
        look();
        return h.phase() != Phase::VerdictPending && h.phase() != Phase::Reveal;
    });
    QCOMPARE(coloursSeen.size(), right ? 2 : 3); // yellow, green (and red)
    // The lowest ratio seen must reach 4.5, and a failure reports it in the message.
    QVERIFY2(worst >= 4.5, qPrintable(QString::number(worst)));
    // On the dark boxes the text is light again.
    QVERIFY(contrast(w.scene().answerLabels[0]->textColour(), QColor(0x0b, 0x16, 0x40)) >= 4.5);
}

void TestPlayExperience::theLadderLightsFollowTheGame() {
    WindowHarness h;
    h.startGame();
    MainWindow& w = h.window();
    // Row 0 is current at the start. answerRight(2) wins two steps, makes row 2 current and leaves
    // the rest idle.
    QCOMPARE(rowState(w, 0), LadderRow::State::Current);
    h.answerRight(2);
    QCOMPARE(rowState(w, 0), LadderRow::State::Won);
    QCOMPARE(rowState(w, 1), LadderRow::State::Won);
    QCOMPARE(rowState(w, 2), LadderRow::State::Current);
    QCOMPARE(rowState(w, 3), LadderRow::State::Idle);
    // A loss puts the lights out; the new game lights its first step.
    h.prompts.yes = {true};
    h.prompts.inputs = {QStringLiteral("Anna")};
    h.answerWrong();
    QCOMPARE(h.phase(), Phase::Asking);
    QCOMPARE(rowState(w, 0), LadderRow::State::Current);
    for (int i = 1; i < 15; ++i)
        QCOMPARE(rowState(w, i), LadderRow::State::Idle);
    h.answerRight();
    h.prompts.yes = {true}; // walk away; no replay
    // After one right answer, walking away puts every light out, row 0 included.
    h.engine().walkAway();
    for (int i = 0; i < 15; ++i)
        QCOMPARE(rowState(w, i), LadderRow::State::Idle);
}

void TestPlayExperience::screenReadersSeeNamesRolesAndPlaces() {
    WindowHarness h;
    // The list is stored before start() so that no dialog opens and a game can begin from the
    // engine.
    h.settings.write("Krel", "Ultima_lista_aperta",
                     h.writeList(QStringLiteral("game.dom"), Harness::oneRecordPerLevel()));
    h.make().start();
    MainWindow& w = h.window();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    SceneWidget& scene = w.scene();
    PictureBox* fiftyIcon = scene.lifelineButton(LifelineId::FiftyFifty);
    // Each lifeline icon and the walk-away button must read as a Button with its Italian name, and
    // must be disabled before any game.
    const QList<QPair<QWidget*, QString>> buttons{
        {fiftyIcon, "Aiuto 50:50"},
        {scene.lifelineButton(LifelineId::Phone), "Aiuto telefonata"},
        {scene.lifelineButton(LifelineId::Poll), "Aiuto del pubblico"},
        {scene.walkAwayButton, "Ritirati"}};
    for (const auto& [widget, name] : buttons) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::Button);
        QCOMPARE(a->text(QAccessible::Name), name);
        QVERIFY(a->state().disabled); // no game yet
    }
    h.prompts.inputs = {QStringLiteral("Anna")};
    h.engine().newGame();
    // Bigger than the design: places are the true ones on screen.
    w.resize(1400, 1000);
    QVERIFY(QTest::qWaitFor([&] { return w.scale() > 1.5; }));
    QAccessibleInterface* fifty = QAccessible::queryAccessibleInterface(fiftyIcon);
    QVERIFY(!fifty->state().disabled);
    // The accessible rect must be the icon's real global place and scaled size, not its design
    // geometry.
    QCOMPARE(fifty->rect(), QRect(fiftyIcon->mapToGlobal(QPoint(0, 0)), fiftyIcon->size()));
    // Answer labels expose the Button role and a name ending in the lower-case letter; the press
    // action picks that answer and moves to Confirming.
    QAccessibleInterface* answer = QAccessible::queryAccessibleInterface(scene.answerLabels[1]);
    QCOMPARE(answer->role(), QAccessible::Button);
    QCOMPARE(answer->text(QAccessible::Name), QStringLiteral("Risposta b"));
    // Pressing it through the screen reader picks it.
    answer->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(h.phase(), Phase::Confirming);
    // Ladder rows are static text named with the question number and prize, and the name follows a
    // currency change at once.
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(scene.ladderRows[4]);
    QCOMPARE(row->role(), QAccessible::StaticText);
    QCOMPARE(row->text(QAccessible::Name), QStringLiteral("Domanda 5: 500 Euro"));
    h.engine().setCurrency(Currency::Lire);
    QCOMPARE(row->text(QAccessible::Name), QStringLiteral("Domanda 5: 1.000.000 Lire"));
    QAccessibleInterface* question = QAccessible::queryAccessibleInterface(scene.questionLabel);
    // The question label's accessible name matches its visible caption.
    QCOMPARE(question->text(QAccessible::Name), QStringLiteral("Domanda 1"));
}

QTEST_MAIN(TestPlayExperience)
#include "test_play_experience.moc"
