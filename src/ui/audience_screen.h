#pragma once

#include "engine/game_view.h"
#include "lifelines/poll_window.h"
#include "ui/leaderboard_panel.h"
#include "ui/scene_widget.h"

#include <QPointer>
#include <QWidget>

// The audience's window, for a projector or a second monitor: the game's scene as the host
// sees it, scaled to the window, with the poll's bars over it while a poll runs. It has no
// menus and takes no clicks; its one key is F11 (full screen), and every other key pressed on
// it is ignored, so the game's keys work only on the host's window. Whoever makes it attaches
// it to the engine, and detaches it before it goes.
class AudienceScreen final : public QWidget, public GameObserver {
    Q_OBJECT
public:
    explicit AudienceScreen(const SceneWidget::FilmFactory& makeFilm, QWidget* parent = nullptr);
    ~AudienceScreen() override;

    SceneWidget& scene() { return *scene_; }
    PollWindow* pollWindow() const { return poll_; }
    // The room's leaderboard, from a game's end to the next game's first question.
    LeaderboardPanel* leaderboard() const { return leaderboard_; }

    // Opens on a screen `host` is not on, full screen, when there is one; otherwise as a
    // window of its own beside it.
    void openBeside(const QWidget& host);

    // GameObserver
    void render(const Board& board) override;
    void renderNow(const Board& board) override;
    void pollOpened(const PollResult& poll, int waitMs) override;
    void roomPollOpened(const RoomPollOpened& poll) override;
    void roomTallied(const RoomTally& tally) override;
    void pollClosed() override;
    void questionShown(const QuestionShown& event) override;
    void roomLeaderboard(const RoomLeaderboard& board) override;

signals:
    // The window was closed by its own title bar or the window manager.
    void closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void reword();
    void showPoll(PollWindow* poll);
    void placePoll();

    SceneWidget* scene_;
    QPointer<PollWindow> poll_;
    QPointer<LeaderboardPanel> leaderboard_;
};
