// The main window: construction, the boards handed to the scene, and the side windows.
#include "ui/main_window.h"

#include "lifelines/poll_window.h"
#include "scores/high_window.h"
#include "ui/about_window.h"
#include "ui/help_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>

MainWindow::MainWindow(Platform platform, QWidget* parent)
    : QMainWindow(parent), platform_(std::move(platform)) {
    // Quitting tells the room's phones first: the process ends at once afterwards.
    if (platform_.quit)
        platform_.quit = [this, quit = platform_.quit] {
            // The room is ended before the platform's quit runs, because nothing after that call
            // gets a turn.
            endRoom();
            quit();
        };
    setObjectName(QStringLiteral("MainWindow"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/icon.svg")));
    // The order of these steps matters. The engine takes this window as its view and must exist
    // before connectScene. buildRoomMenu inserts before the last menu-bar entry, so it needs
    // buildMenus first. rewordMenus sets the room menu's title, and buildKeys puts shortcuts on
    // the menu actions, so both come after the menus.
    installAccessibleRoles();
    scene_ = new SceneWidget(SceneWidget::Mode::Host, platform_.makeFilm, this);
    setCentralWidget(scene_);
    engine_ = std::make_unique<GameEngine>(platform_, *this);
    connectScene();
    buildMenus();
    buildRoomMenu();
    rewordMenus();
    buildKeys();
    adjustSize();
    // The size adjustSize reaches becomes the floor, so the window can never be shrunk below its
    // first layout.
    setMinimumSize(size());
    render(engine_->board());
}

MainWindow::~MainWindow() {
    // The room is stopped while the engine still exists. The engine is destroyed here in the body,
    // before audience_ and the other members go.
    endRoom();
    // Deleting a QPointer that has gone null does nothing, so side windows already closed and
    // deleted are skipped.
    delete poll_;
    delete about_;
    delete help_;
    engine_.reset();
}

PollWindow* MainWindow::pollWindow() const {
    return poll_;
}
HighScoreWindow* MainWindow::highScoreWindow() const {
    return high_;
}
AboutWindow* MainWindow::aboutWindow() const {
    return about_;
}
HelpWindow* MainWindow::helpWindow() const {
    return help_;
}

void MainWindow::connectScene() {
    GameEngine& game = *engine_;
    // Each connection is made with this window as its context, so it is dropped when the window
    // goes. The engine reference is taken once here.
    connect(scene_, &SceneWidget::answerClicked, this, [&game](int i) { game.pick(i); });
    connect(scene_, &SceneWidget::finalAnswerClicked, this, [&game] { game.confirm(); });
    connect(scene_, &SceneWidget::withdrawClicked, this, [&game] { game.withdraw(); });
    connect(scene_, &SceneWidget::lifelineClicked, this,
            [&game](LifelineId id) { game.useLifeline(id); });
    connect(scene_, &SceneWidget::walkAwayClicked, this, [&game] { game.walkAway(); });
}

void MainWindow::render(const Board& board) {
    scene_->render(board);
    renderMenus(board);
}

void MainWindow::renderNow(const Board& board) {
    scene_->renderNow(board);
    renderMenus(board);
}

void MainWindow::renderMenus(const Board& board) {
    const bool inEuro = board.currency == Currency::Euro;
    euroAction->setChecked(inEuro);
    lireAction->setChecked(!inEuro);
    soundOnAction->setChecked(board.soundOn);
    soundOffAction->setChecked(!board.soundOn);
    italianAction->setChecked(board.language == Language::Italian);
    englishAction->setChecked(board.language == Language::English);
    newGameAction->setEnabled(board.newGameEnabled);
    loadListAction->setEnabled(board.loadListEnabled);
}

void MainWindow::pollOpened(const PollResult& result, int waitMs) {
    // Any poll window already open is closed first, so at most one exists.
    pollClosed();
    poll_ = new PollWindow(result, waitMs, scale());
    poll_->showOver(this);
}

void MainWindow::roomPollOpened(const RoomPollOpened& poll) {
    pollClosed();
    poll_ = new PollWindow(poll, scale());
    poll_->showOver(this);
}

void MainWindow::roomTallied(const RoomTally& tally) {
    if (poll_)
        poll_->showTally(tally);
}

void MainWindow::pollClosed() {
    if (poll_)
        poll_->close();
    // poll_ is a QPointer, so after this delete it reads null and later roomTallied or pollClosed
    // calls do nothing.
    delete poll_;
}

void MainWindow::showHighScores(const ScoreLists& lists,
                                const std::function<std::optional<ScoreLists>()>& clear) {
    // One high-score window at a time: a request while one is open brings it forward.
    if (high_) {
        high_->showLists(lists);
        high_->raise();
        return;
    }
    // The window blocks in exec() or showModal until it is closed and is deleted afterwards. A
    // request that arrives meanwhile takes the high_ branch above.
    high_ = new HighScoreWindow(clear, this, scale());
    high_->showLists(lists);
    if (platform_.showModal)
        platform_.showModal(*high_);
    else
        high_->exec();
    delete high_;
}

void MainWindow::openHelp() {
    // HelpWindow has no parent and deletes itself on close, which sets help_ to null, so the next
    // open builds a fresh one at the current scale.
    if (!help_)
        help_ = new HelpWindow(scale());
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void MainWindow::openAbout() {
    // The about window is built once and reused while it exists. Its callback shows the licence
    // through the engine's prompts.
    if (!about_)
        about_ = new AboutWindow(
            [this] {
                engine_->prompts().message(
                    QCoreApplication::translate("AboutWindow", licenceText),
                    QCoreApplication::translate("MainWindow", "Licenza d'uso"),
                    Prompts::Buttons::Ok, Prompts::Icon::Information);
            },
            scale());
    about_->show();
    about_->raise();
    about_->activateWindow();
}
