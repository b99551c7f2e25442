// What the main window draws of the engine's board.
#include "window_harness.h"

#include "lifelines/poll_window.h"
#include "ui/fonts.h"

#include <QAction>
#include <QPushButton>
#include <QtTest>

// Each slot makes its own WindowHarness, so no game, window or setting carries over from one test
// to the next.
class TestBoardDrawing : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontFallbacks(); }
    void fiftyFiftyGreysTheRemovedAnswers();
    void menuEntriesFollowThePhase();
    void thePollWindowClosesWithItsGame();
    void clicksReachTheEngine();
};

void TestBoardDrawing::fiftyFiftyGreysTheRemovedAnswers() {
    WindowHarness h;
    QStringList sameAnswers;
    // Fifteen records, one per level, whose four answers read the same and whose first answer is
    // the right one; the last field is the level.
    for (int level = 1; level <= 15; ++level)
        sameAnswers << QStringLiteral(
                           "\"domanda\",\"uguale\",\"uguale\",\"uguale\",\"uguale\",1,%1")
                           .arg(level);
    h.startGame(QStringLiteral("Anna"), sameAnswers);
    MainWindow& w = h.window();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The fifty-fifty asks before it acts, and this one yes lets it go ahead.
    h.prompts.yes = {true};
    h.engine().fiftyFifty();
    QList<int> removed, kept;
    // An answer the fifty-fifty removed is a disabled label, so the enabled state alone sorts the
    // four indices into kept and removed.
    for (int i = 0; i < 4; ++i)
        (w.scene().answerLabels[i]->isEnabled() ? kept : removed) << i;
    QCOMPARE(removed.size(), 2);
    QVERIFY(kept.contains(0)); // the right answer stays
    // Same text, same size: only the state draws them apart.
    const QImage keptImage = w.scene().answerLabels[kept[0]]->grab().toImage();
    const QImage removedImage = w.scene().answerLabels[removed[0]]->grab().toImage();
    QCOMPARE(keptImage.size(), removedImage.size());
    QVERIFY(keptImage != removedImage);
    // The removed label's disabled text colour must differ from a kept label's active one, or the
    // grey would not show.
    QVERIFY(
        w.scene().answerLabels[removed[0]]->palette().color(QPalette::Disabled,
                                                            QPalette::WindowText) !=
        w.scene().answerLabels[kept[0]]->palette().color(QPalette::Active, QPalette::WindowText));
}

void TestBoardDrawing::menuEntriesFollowThePhase() {
    WindowHarness h;
    h.startGame();
    MainWindow& w = h.window();
    QVERIFY(w.newGameAction->isEnabled() && w.loadListAction->isEnabled());
    // Confirming an answer starts the verdict, and while it runs, starting over or loading a list
    // is barred, but scores and exit stay open.
    h.engine().pick(Harness::correctFor(0) - 1);
    h.engine().confirm();
    QVERIFY(!w.newGameAction->isEnabled() && !w.loadListAction->isEnabled());
    QVERIFY(w.highScoresAction->isEnabled() && w.exitAction->isEnabled());
    // Once the next question is asked, both entries come back.
    h.runUntil([&] { return h.phase() == Phase::Asking; });
    QVERIFY(w.newGameAction->isEnabled() && w.loadListAction->isEnabled());
}

void TestBoardDrawing::thePollWindowClosesWithItsGame() {
    WindowHarness h;
    h.startGame();
    h.answerRight();
    h.prompts.yes = {true};
    h.engine().poll();
    // A QPointer turns null when its window is deleted, so the check below proves the window was
    // destroyed, not merely hidden.
    QPointer<PollWindow> poll = h.window().pollWindow();
    QVERIFY(poll && poll->isVisible());
    h.prompts.yes = {true}; // walk away; no replay
    h.engine().walkAway();
    QVERIFY(poll.isNull());
    QVERIFY(h.window().pollWindow() == nullptr);
}

void TestBoardDrawing::clicksReachTheEngine() {
    WindowHarness h;
    h.startGame();
    MainWindow& w = h.window();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Clicking an answer's text picks it, which shows its bar in the picked colour and waits for
    // YES or NO.
    QTest::mouseClick(w.scene().answerLabels[2], Qt::LeftButton);
    QCOMPARE(h.phase(), Phase::Confirming);
    QVERIFY(!w.scene().answerBars[2]->isHidden());
    QCOMPARE(w.scene().answerBars[2]->fillColour(), SceneWidget::barColour(BarColour::Picked));
    QTest::mouseClick(w.scene().noButton, Qt::LeftButton);
    QCOMPARE(h.phase(), Phase::Asking);
    QVERIFY(w.scene().confirmPanel->isHidden());
    // The right answer confirmed with YES shows the suspense text before the verdict.
    QTest::mouseClick(w.scene().answerLabels[Harness::correctFor(0) - 1], Qt::LeftButton);
    QTest::mouseClick(w.scene().yesButton, Qt::LeftButton);
    QCOMPARE(h.phase(), Phase::VerdictPending);
    QVERIFY(!w.scene().suspenseLabel->isHidden());
    // After the verdict and the second question, the ladder's first light is on.
    h.runUntil([&] { return h.phase() == Phase::Asking; });
    QCOMPARE(w.scene().questionLabel->caption(), QStringLiteral("Domanda 2"));
    QVERIFY(!w.scene().ladderLights[0]->isHidden());
}

QTEST_MAIN(TestBoardDrawing)
#include "test_board_drawing.moc"
