// A mirror scene in a window of its own shows the game the host's window shows, pixel for
// pixel, at any size, and takes nothing in.
#include "window_harness.h"

#include "ui/fonts.h"
#include "ui/mirror_window.h"

#include <QApplication>
#include <QMenuBar>
#include <QMetaMethod>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A mirror window with an animation player of its own, attached for as long as it lives.
class AttachedMirror {
public:
    explicit AttachedMirror(GameEngine& engine) : engine_(engine) { engine_.attach(window); }
    ~AttachedMirror() { engine_.detach(window); }
    SceneWidget& scene() { return window.scene(); }

    FakeFilm* film = nullptr;
    MirrorWindow window{[this](QWidget* parent) {
        auto made = std::make_unique<FakeFilm>(new QWidget(parent));
        film = made.get();
        return made;
    }};

private:
    GameEngine& engine_;
};

// Both windows shown, each scene `scale` times the design size.
void showAt(MainWindow& host, MirrorWindow& mirror, double scale) {
    const QSize design = SceneWidget::designSize();
    const QSize size(qCeil(design.width() * scale), qCeil(design.height() * scale));
    host.show();
    mirror.show();
    host.resize(size + QSize(0, host.menuBar()->height()));
    mirror.resize(size);
    QVERIFY(QTest::qWaitFor(
        [&] { return host.scene().size() == size && mirror.scene().size() == size; }));
    QCOMPARE(host.scene().scale(), scale);
    QCOMPARE(mirror.scene().scale(), scale);
}

// The question, each answer's box (bar, letter and text together) and the ladder, where the
// host's scene has them; a mirror drawn elsewhere or at another size differs there.
QList<QPair<QString, QRect>> comparedRegions(const SceneWidget& host) {
    QList<QPair<QString, QRect>> regions{
        {QStringLiteral("question"), host.questionLabel->geometry()}};
    for (int i = 0; i < 4; ++i)
        regions.append({QStringLiteral("answer %1").arg(i), host.answerBars[i]->geometry() |
                                                                host.answerLetters[i]->geometry() |
                                                                host.answerLabels[i]->geometry()});
    regions.append(
        {QStringLiteral("ladder"), host.euroLadder->geometry() | host.lireLadder->geometry()});
    return regions;
}

bool oneColour(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0))
                return false;
    return true;
}

// The regions the mirror draws otherwise than the host, and those drawn blank in the host.
QString differingRegions(SceneWidget& host, SceneWidget& mirror) {
    QStringList differing;
    for (const auto& [name, region] : comparedRegions(host)) {
        const QImage shown = host.gameArea->grab(region).toImage();
        if (oneColour(shown))
            differing << name + QStringLiteral(" (blank)");
        else if (mirror.gameArea->grab(region).toImage() != shown)
            differing << name;
    }
    return differing.join(QStringLiteral(", "));
}

} // namespace

class TestSceneMirror : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontFallbacks(); }
    void aMirrorShowsTheWholeGame_data();
    void aMirrorShowsTheWholeGame();
    void aMirrorTakesNoClicksAndNoKeys();
    void aMirrorAttachedLateShowsTheGameAtOnce();
};

void TestSceneMirror::aMirrorShowsTheWholeGame_data() {
    QTest::addColumn<double>("scale");
    QTest::newRow("design size") << 1.0;
    QTest::newRow("one and a half") << 1.5;
}

void TestSceneMirror::aMirrorShowsTheWholeGame() {
    QFETCH(double, scale);
    WindowHarness h;
    h.make();
    AttachedMirror mirror(h.engine());
    MainWindow& w = h.window();
    showAt(w, mirror.window, scale);
    if (QTest::currentTestFailed())
        return;
    SceneWidget& host = w.scene();

    h.startGame(); // question 1 shown
    QCOMPARE(differingRegions(host, mirror.scene()), QString());
    QTest::mouseClick(host.answerLabels[2], Qt::LeftButton);
    QCOMPARE(h.phase(), Phase::Confirming);
    QCOMPARE(differingRegions(host, mirror.scene()), QString());
    QTest::mouseClick(host.noButton, Qt::LeftButton);
    h.answerRight();

    // The verdict on question 2, as the suspense ends: the right bar lit, the first step won.
    h.pickAndConfirm(true);
    h.engine().suspenseTimer.stop();
    while (h.phase() == Phase::VerdictPending)
        tick(h.engine().suspenseTimer);
    QCOMPARE(h.phase(), Phase::Reveal);
    QCOMPARE(differingRegions(host, mirror.scene()), QString());
    h.runUntil([&] { return h.phase() == Phase::Asking; });

    h.prompts.yes = {true};
    QTest::mouseClick(host.lifelineButton(LifelineId::FiftyFifty), Qt::LeftButton);
    QVERIFY(h.board().lifeline(LifelineId::FiftyFifty).used); // two answers greyed
    QCOMPARE(differingRegions(host, mirror.scene()), QString());

    // A wrong answer the fifty-fifty left standing, and no replay.
    const int correct = Harness::correctFor(h.engine().level()) - 1;
    for (int i = 0; i < 4; ++i)
        if (i != correct && h.board().answers[i].enabled) {
            h.answer(i);
            break;
        }
    QCOMPARE(h.phase(), Phase::Ended);
    QCOMPARE(differingRegions(host, mirror.scene()), QString());
    QCOMPARE(mirror.film->movie, h.film().movie);
}

// Everything the player could click or press in the mirror, at the moments it would act in the
// host's window: the game stays as it was and the mirror's scene sends nothing.
void TestSceneMirror::aMirrorTakesNoClicksAndNoKeys() {
    WindowHarness h;
    h.make();
    AttachedMirror mirror(h.engine());
    MainWindow& w = h.window();
    showAt(w, mirror.window, 1.0);
    if (QTest::currentTestFailed())
        return;
    h.startGame();
    h.answerRight();
    SceneWidget& scene = mirror.scene();
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const QMetaMethod& signal : {QMetaMethod::fromSignal(&SceneWidget::answerClicked),
                                      QMetaMethod::fromSignal(&SceneWidget::finalAnswerClicked),
                                      QMetaMethod::fromSignal(&SceneWidget::withdrawClicked),
                                      QMetaMethod::fromSignal(&SceneWidget::lifelineClicked),
                                      QMetaMethod::fromSignal(&SceneWidget::walkAwayClicked)})
        spies.push_back(std::make_unique<QSignalSpy>(&scene, signal));
    // Were a click to get through, its prompt would be answered yes and the command would act.
    const qsizetype prompts = h.prompts.shown.size();
    h.prompts.yes = {true, true, true, true, true};
    const auto click = [&](QWidget* target) {
        QTest::mouseClick(target, Qt::LeftButton);
        const QPoint inWindow = target->mapTo(&mirror.window, target->rect().center());
        QTest::mouseClick(mirror.window.windowHandle(), Qt::LeftButton, {}, inWindow);
    };

    for (Label* answer : scene.answerLabels)
        click(answer);
    for (PictureBox* lifeline : scene.lifelineButtons)
        click(lifeline);
    click(scene.walkAwayButton);
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_1, Qt::Key_Return})
        QTest::keyClick(&mirror.window, key);
    QTest::keyClick(&mirror.window, Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(h.phase(), Phase::Asking);
    for (const Board::Bar& bar : h.board().bars)
        QVERIFY(!bar.shown);
    for (const Board::Lifeline& lifeline : h.board().lifelines)
        QVERIFY(!lifeline.used && lifeline.enabled);

    // SI and NO while the host's window asks for the final answer.
    h.engine().pick(0);
    QVERIFY(!scene.yesButton->isHidden() && !scene.noButton->isHidden());
    click(scene.yesButton);
    click(scene.noButton);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape})
        QTest::keyClick(&mirror.window, key);
    QCOMPARE(h.phase(), Phase::Confirming);
    QVERIFY(h.board().bars[0].shown);

    QCOMPARE(h.prompts.shown.size(), prompts);
    QCOMPARE(h.engine().level(), 1);
    for (const auto& spy : spies)
        QCOMPARE(spy->count(), 0);
    QVERIFY(!mirror.window.isAncestorOf(QApplication::focusWidget()));
}

// A mirror attached in the middle of a game, with an answer picked after the fifty-fifty, draws
// the present at once.
void TestSceneMirror::aMirrorAttachedLateShowsTheGameAtOnce() {
    WindowHarness h;
    h.startGame();
    h.answerRight(6);
    h.prompts.yes = {true};
    h.engine().fiftyFifty();
    const int kept = Harness::correctFor(6) - 1;
    h.engine().pick(kept);
    QCOMPARE(h.phase(), Phase::Confirming);
    MainWindow& w = h.window();
    w.show();

    AttachedMirror mirror(h.engine());
    mirror.window.show();
    QCOMPARE(mirror.scene().scale(), 1.0);
    QCOMPARE(differingRegions(w.scene(), mirror.scene()), QString());
    QCOMPARE(mirror.film->movie, h.film().movie);
    QCOMPARE(mirror.film->playing, h.film().playing);
}

QTEST_MAIN(TestSceneMirror)
#include "test_scene_mirror.moc"
