// A mirror scene in a window of its own shows the game the host's window shows, pixel for
// pixel, at any size, and takes nothing in.
#include "marking_translator.h"
#include "window_harness.h"

#include "ui/audience_screen.h"
#include "ui/fonts.h"

#include "lifelines/poll_window.h"
#include "ui/leaderboard_panel.h"
#include "ui/room_panel.h"

#include <QApplication>
#include <QMenuBar>
#include <QMetaMethod>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTranslator>
#include <QtTest>

namespace {

// A mirror window with an animation player of its own, attached for as long as it lives.
class AttachedMirror {
public:
    explicit AttachedMirror(GameEngine& engine) : engine_(engine) { engine_.attach(window); }
    ~AttachedMirror() { engine_.detach(window); }
    SceneWidget& scene() { return window.scene(); }

    FakeFilm* film = nullptr;
    AudienceScreen window{[this](QWidget* parent) {
        auto made = std::make_unique<FakeFilm>(new QWidget(parent));
        film = made.get();
        return made;
    }};

private:
    GameEngine& engine_;
};

// Both windows shown, each scene `scale` times the design size.
void showAt(MainWindow& host, AudienceScreen& mirror, double scale) {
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

class TestAudienceScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontFallbacks(); }
    void aMirrorShowsTheWholeGame_data();
    void aMirrorShowsTheWholeGame();
    void aMirrorTakesNoClicksAndNoKeys();
    void aMirrorAttachedLateShowsTheGameAtOnce();
    void theRoomMenuChangesNothingInTheGame();
    void f11IsTheAudienceScreensOneKey();
    void theRoomsPollShowsOnBothScreens();
    void theRoomPanelGoesWhereTheAudienceLooks();
    void theRoomsLeaderboardStaysUntilTheNextGame();
    void theAudienceScreenRewordsWhenTheLanguageChanges();
};

void TestAudienceScreen::aMirrorShowsTheWholeGame_data() {
    QTest::addColumn<double>("scale");
    QTest::newRow("design size") << 1.0;
    QTest::newRow("one and a half") << 1.5;
}

void TestAudienceScreen::aMirrorShowsTheWholeGame() {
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
void TestAudienceScreen::aMirrorTakesNoClicksAndNoKeys() {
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
void TestAudienceScreen::aMirrorAttachedLateShowsTheGameAtOnce() {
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

namespace {
// A game started, its window shown and the audience screen switched on from the menu.
MainWindow& gameOnTheAudienceScreen(WindowHarness& h) {
    h.startGame();
    MainWindow& w = h.window();
    w.show();
    w.audienceAction->trigger();
    return w;
}

// Everything of the game the room's windows could disturb.
QString gameState(WindowHarness& h) {
    return QStringList{boardText(h.board()), QLatin1String(phaseName(h.phase())),
                       QString::number(h.engine().level()), QString::number(h.prompts.shown.size()),
                       h.view.events.join(u',')}
        .join(u'#');
}

Label* unitLabel(PollWindow* poll) {
    return poll ? poll->unitLabel : nullptr;
}
} // namespace

// Both entries start off; switching either on and off mid-game, by menu or key, leaves the
// game exactly as it was.
void TestAudienceScreen::theRoomMenuChangesNothingInTheGame() {
    WindowHarness h;
    h.settings.write(QStringLiteral("Krel"), QStringLiteral("PortaSala"), QStringLiteral("28765"));
    h.startGame();
    MainWindow& w = h.window();
    w.show();
    QVERIFY(!w.audienceAction->isChecked() && !w.phonesAction->isChecked());
    QCOMPARE(w.audienceAction->shortcut(), QKeySequence(Qt::Key_F10));
    QCOMPARE(w.phonesAction->shortcut(), QKeySequence(Qt::Key_F9));
    h.answerRight(2);
    h.engine().pick(1);
    const QString before = gameState(h);
    const auto writes = h.settings.writes;

    w.audienceAction->trigger();
    QVERIFY(w.audienceScreen() && w.audienceScreen()->isVisible());
    w.phonesAction->trigger();
    QVERIFY(w.roomServer() && w.roomServer()->isRunning());
    QCOMPARE(gameState(h), before);
    w.audienceScreen()->close(); // by its own title bar
    QTRY_VERIFY(!w.audienceAction->isChecked());
    QVERIFY(!w.audienceScreen());
    w.phonesAction->trigger();
    QVERIFY(!w.roomServer());
    QCOMPARE(gameState(h), before);
    // Nothing of the room was stored.
    QCOMPARE(h.settings.writes, writes);
}

void TestAudienceScreen::f11IsTheAudienceScreensOneKey() {
    WindowHarness h;
    MainWindow& w = gameOnTheAudienceScreen(h);
    AudienceScreen* screen = w.audienceScreen();
    QVERIFY(screen);
    const bool fullAtFirst = screen->isFullScreen();
    QTest::keyClick(screen, Qt::Key_F11);
    QTRY_COMPARE(screen->isFullScreen(), !fullAtFirst);
    QTest::keyClick(screen, Qt::Key_F11);
    QTRY_COMPARE(screen->isFullScreen(), fullAtFirst);
    // The host's keys stay on the host's window.
    QTest::keyClick(screen, Qt::Key_F10);
    QTest::keyClick(screen, Qt::Key_N, Qt::ControlModifier);
    QVERIFY(w.audienceAction->isChecked());
    QCOMPARE(h.phase(), Phase::Asking);
    QVERIFY(!w.isFullScreen());
}

// The poll window on the host's screen and the audience's follows the room's votes, then shows
// the final shares and how many phones voted.
void TestAudienceScreen::theRoomsPollShowsOnBothScreens() {
    WindowHarness h;
    MainWindow& w = gameOnTheAudienceScreen(h);
    GameEngine& g = h.engine();
    for (PhoneId p : {1, 2, 3, 4})
        g.phoneJoined(p, QString::number(p));
    h.prompts.yes = {true};
    g.poll();
    PollWindow* hostPoll = w.pollWindow();
    PollWindow* roomPoll = w.audienceScreen()->pollWindow();
    QVERIFY(hostPoll && roomPoll);
    QVERIFY(w.audienceScreen()->isAncestorOf(roomPoll));
    g.roomVote(1, 2);
    for (PollWindow* poll : {hostPoll, roomPoll}) {
        QCOMPARE(unitLabel(poll)->text(), QStringLiteral("Il pubblico in sala: 1 voto"));
        QCOMPARE(poll->shareLabels[2]->text(), QStringLiteral("100"));
        QVERIFY(poll->closeButton->isHidden());
    }
    g.roomVote(2, 2);
    g.roomVote(3, 0);
    g.roomVote(4, 2);
    for (PollWindow* poll : {hostPoll, roomPoll}) {
        QCOMPARE(unitLabel(poll)->text(), QStringLiteral("Il pubblico in sala: 4 voti"));
        QCOMPARE(poll->shareLabels[0]->text(), QStringLiteral("25"));
        QCOMPARE(poll->shareLabels[2]->text(), QStringLiteral("75"));
    }
    QVERIFY(!hostPoll->closeButton->isHidden());
    // The game's end closes both.
    h.answerWrong();
    QTRY_VERIFY(!w.pollWindow() && !w.audienceScreen()->pollWindow());
}

// The room's code and address show over the host's scene, move to the audience screen while it
// is open, and go with the room, whose ports close.
void TestAudienceScreen::theRoomPanelGoesWhereTheAudienceLooks() {
    WindowHarness h;
    h.settings.write(QStringLiteral("Krel"), QStringLiteral("PortaSala"), QStringLiteral("28865"));
    h.startGame();
    MainWindow& w = h.window();
    w.show();
    w.phonesAction->trigger();
    RoomServer* room = w.roomServer();
    QVERIFY(room && room->isRunning());
    QVERIFY(room->httpPort() >= 28865);
    QCOMPARE(room->url(), QStringLiteral("http://127.0.0.1:%1/").arg(room->httpPort()));
    QVERIFY(w.roomPanel() && w.scene().isAncestorOf(w.roomPanel()));
    QCOMPARE(w.roomPanel()->code(), room->code());
    QCOMPARE(w.roomPanel()->url(), room->url());
    QCOMPARE(w.roomPanel()->qr().size, room->qr().size);
    QVERIFY(room->qr().size >= 21);

    w.audienceAction->trigger();
    QVERIFY(w.roomPanel() && w.audienceScreen()->isAncestorOf(w.roomPanel()));
    w.audienceAction->trigger();
    QVERIFY(w.roomPanel() && w.scene().isAncestorOf(w.roomPanel()));

    const quint16 port = room->httpPort();
    w.phonesAction->trigger();
    QVERIFY(!w.roomPanel());
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(!probe.waitForConnected(2000));
}

// The ten best of the room at the game's end, best first, nicknames as plain text; gone when
// the next game's first question shows.
void TestAudienceScreen::theRoomsLeaderboardStaysUntilTheNextGame() {
    WindowHarness h;
    MainWindow& w = gameOnTheAudienceScreen(h);
    GameEngine& g = h.engine();
    for (PhoneId p = 1; p <= 12; ++p)
        g.phoneJoined(p, p == 12 ? QStringLiteral("<b>Ugo</b>") : QStringLiteral("P%1").arg(p));
    // Question 1 (A): phones 1..11 right, the later the tap the lower the place; 12 right first.
    for (PhoneId p = 1; p <= 12; ++p)
        g.roomAnswer(p, 0, p == 12 ? 1 : qint64(p) * 100);
    h.answerRight();
    h.answerWrong(); // question 2: the game ends
    LeaderboardPanel* panel = w.audienceScreen()->leaderboard();
    QVERIFY(panel && panel->isVisible());
    QCOMPARE(panel->lines(),
             (QStringList{"1. <b>Ugo</b> 1", "2. P1 1", "3. P2 1", "4. P3 1", "5. P4 1", "6. P5 1",
                          "7. P6 1", "8. P7 1", "9. P8 1", "10. P9 1"}));
    QVERIFY(!w.scene().findChild<LeaderboardPanel*>());
    h.prompts.inputs.push_back(QStringLiteral("Anna"));
    g.newGame();
    QVERIFY(!w.audienceScreen()->leaderboard());
}

// The audience's screen, the room's panel and its leaderboard re-word themselves at once in the
// new language, keeping the room's code, count and places; back in Italian they are as before.
void TestAudienceScreen::theAudienceScreenRewordsWhenTheLanguageChanges() {
    WindowHarness h;
    MainWindow& w = gameOnTheAudienceScreen(h);
    AudienceScreen& screen = *w.audienceScreen();
    GameEngine& g = h.engine();
    g.phoneJoined(1, QStringLiteral("Anna"));
    g.phoneJoined(2, QStringLiteral("%1 50%"));
    g.roomAnswer(1, 0, 200);
    g.roomAnswer(2, 0, 100);
    h.answerRight();
    h.answerWrong();
    LeaderboardPanel* board = screen.leaderboard();
    QVERIFY(board && board->isVisible());
    const QStringList places{"1. %1 50% 1", "2. Anna 1"};
    QCOMPARE(board->lines(), places);
    auto* panel = new RoomPanel(screen.scene());
    panel->show(QrMatrix{}, QStringLiteral("http://127.0.0.1:8765/"), QStringLiteral("4321"), 1234);
    const auto shown = [&] {
        return QStringList{screen.windowTitle(), panel->accessibleName(), board->accessibleName()};
    };
    const QStringList italian = shown();
    QCOMPARE(italian, (QStringList{"Krel - Schermo del pubblico",
                                   "Sala: http://127.0.0.1:8765/, codice 4321, telefoni 1.234",
                                   "Classifica della sala: 1. %1 50% 1, 2. Anna 1"}));
    const QImage panelPainted = panel->grab().toImage();
    const QImage boardPainted = board->grab().toImage();

    MarkingTranslator english(QStringLiteral("EN "),
                              {"AudienceScreen", "RoomPanel", "LeaderboardPanel"});
    QCoreApplication::installTranslator(&english);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(shown(), (QStringList{"EN Krel - Schermo del pubblico",
                                   "EN Sala: http://127.0.0.1:8765/, codice 4321, telefoni 1.234",
                                   "EN Classifica della sala: 1. %1 50% 1, 2. Anna 1"}));
    // The drawn words change; the places and the room stay.
    QVERIFY(panel->grab().toImage() != panelPainted);
    QVERIFY(board->grab().toImage() != boardPainted);
    QCOMPARE(board->lines(), places);
    QCOMPARE(panel->code(), QStringLiteral("4321"));
    QCOMPARE(panel->phones(), 1234);
    QVERIFY(board->isVisible());

    QCoreApplication::removeTranslator(&english);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(shown(), italian);
    QCOMPARE(panel->grab().toImage(), panelPainted);
    QCOMPARE(board->grab().toImage(), boardPainted);
}

QTEST_MAIN(TestAudienceScreen)
#include "test_audience_screen.moc"
