#include "ui/audience_screen.h"

#include "lifelines/poll_window.h"
#include "ui/leaderboard_panel.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

AudienceScreen::AudienceScreen(const SceneWidget::FilmFactory& makeFilm, QWidget* parent)
    : QWidget(parent), scene_(new SceneWidget(SceneWidget::Mode::Mirror, makeFilm, this)) {
    setObjectName(QStringLiteral("AudienceScreen"));
    // Opening it leaves the keyboard with the host's window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scene_);
    resize(SceneWidget::designSize());
    reword();
}

void AudienceScreen::reword() {
    setWindowTitle(tr("Krel - Schermo del pubblico"));
}

void AudienceScreen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        reword();
}

AudienceScreen::~AudienceScreen() {
    delete poll_;
}

void AudienceScreen::openBeside(const QWidget& host) {
    const QScreen* hostScreen = host.screen();
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen != hostScreen) {
            setScreen(screen);
            setGeometry(screen->geometry());
            showFullScreen();
            return;
        }
    }
    resize(SceneWidget::designSize() * 1.5);
    show();
}

void AudienceScreen::render(const Board& board) {
    scene_->render(board);
}

void AudienceScreen::renderNow(const Board& board) {
    scene_->renderNow(board);
}

void AudienceScreen::pollOpened(const PollResult& poll, int waitMs) {
    showPoll(new PollWindow(poll, waitMs, scene_->scale()));
}

void AudienceScreen::roomPollOpened(const RoomPollOpened& poll) {
    showPoll(new PollWindow(poll, scene_->scale()));
}

void AudienceScreen::roomTallied(const RoomTally& tally) {
    if (poll_)
        poll_->showTally(tally);
}

void AudienceScreen::pollClosed() {
    delete poll_;
}

void AudienceScreen::questionShown(const QuestionShown&) {
    delete leaderboard_;
}

void AudienceScreen::roomLeaderboard(const RoomLeaderboard& board) {
    if (!leaderboard_)
        leaderboard_ = new LeaderboardPanel(*scene_);
    leaderboard_->show(board);
}

// The poll is part of this window, over the studio, never a window of its own here.
void AudienceScreen::showPoll(PollWindow* poll) {
    delete poll_;
    poll_ = poll;
    poll_->setParent(this, Qt::Widget);
    poll_->closeButton->setEnabled(false);
    poll_->closeButton->setFixedHeight(0);
    placePoll();
    poll_->show();
    poll_->raise();
}

// Over the studio, as tall as it is, so the question and the answers stay in sight.
void AudienceScreen::placePoll() {
    if (!poll_)
        return;
    const double scale = scene_->scale();
    const QRect studio = SceneWidget::filmPlace();
    poll_->setScale(scale * studio.height() / PollWindow::designSize().height());
    QRect place = poll_->rect();
    place.moveCenter(scene_->gameArea->mapTo(
        this, QPoint(qRound(studio.center().x() * scale), qRound(studio.center().y() * scale))));
    poll_->move(place.topLeft());
}

void AudienceScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F11 && event->modifiers() == Qt::NoModifier)
        setWindowState(windowState() ^ Qt::WindowFullScreen);
    event->accept();
}

void AudienceScreen::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    emit closed();
}

void AudienceScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placePoll();
}
