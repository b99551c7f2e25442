#pragma once

#include "engine/game_engine.h"
#include "engine/game_view.h"
#include "lifelines/poll_window.h"
#include "platform/platform.h"
#include "room/room_server.h"
#include "ui/audience_screen.h"
#include "ui/room_panel.h"
#include "ui/scene_widget.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>

class AboutWindow;
class HelpWindow;
class HighScoreWindow;
class PollWindow;
class QAction;
class QMenu;

// The host's window: the scene, the menus, the keys and the side windows. It has the scene draw
// what the engine shows, turns clicks and keys into the engine's commands and opens what the
// engine asks the host to open; it holds no rules.
class MainWindow final : public QMainWindow, public HostView {
    Q_OBJECT
public:
    explicit MainWindow(Platform platform, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Start-up: settings, menus, ladder, the first list, theme tune and opening movie.
    void start() { engine_->start(); }
    GameEngine& engine() { return *engine_; }

    // The game area: draws every board and sends the player's clicks here.
    SceneWidget& scene() { return *scene_; }

    QMenu* gameMenu = nullptr;
    QMenu* currencyMenu = nullptr;
    QMenu* languageMenu = nullptr;
    QMenu* aboutMenu = nullptr;
    QAction* italianAction = nullptr;
    QAction* englishAction = nullptr;
    QAction* newGameAction = nullptr;
    QAction* loadListAction = nullptr;
    QAction* lireAction = nullptr;
    QAction* euroAction = nullptr;
    QMenu* soundMenu = nullptr;
    QAction* soundOnAction = nullptr;
    QAction* soundOffAction = nullptr;
    QAction* highScoresAction = nullptr;
    QAction* exitAction = nullptr;
    QAction* helpAction = nullptr;
    QAction* aboutAction = nullptr;
    QAction* fullScreenAction = nullptr;
    QMenu* roomMenu = nullptr;
    QAction* audienceAction = nullptr;
    QAction* phonesAction = nullptr;

    PollWindow* pollWindow() const;
    HighScoreWindow* highScoreWindow() const;
    AboutWindow* aboutWindow() const;
    HelpWindow* helpWindow() const;
    AudienceScreen* audienceScreen() const { return audience_.get(); }
    RoomServer* roomServer() const { return room_.get(); }
    // Where the room's QR code shows: on the audience screen, or without it on this window.
    RoomPanel* roomPanel() const { return panel_; }

    // The scale the scene is drawn at; the side windows open at it.
    double scale() const { return scene_->scale(); }

    // HostView
    void render(const Board& board) override;
    void renderNow(const Board& board) override;
    void pollOpened(const PollResult& poll, int waitMs) override;
    void pollClosed() override;
    void roomPollOpened(const RoomPollOpened& poll) override;
    void roomTallied(const RoomTally& tally) override;
    void showHighScores(const ScoreLists& lists,
                        const std::function<std::optional<ScoreLists>()>& clear) override;
    void openHelp() override;
    void openAbout() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void connectScene();
    void buildMenus();
    void rewordMenus();
    void buildKeys();
    void renderMenus(const Board& board);
    void buildRoomMenu();
    void showAudienceScreen(bool on);
    void openRoom(bool on);
    void placeRoomPanel();
    void endRoom();

    Platform platform_;
    SceneWidget* scene_ = nullptr;
    std::unique_ptr<GameEngine> engine_;
    QPointer<PollWindow> poll_;
    QPointer<HighScoreWindow> high_;
    QPointer<AboutWindow> about_;
    QPointer<HelpWindow> help_;
    std::unique_ptr<AudienceScreen> audience_;
    std::unique_ptr<RoomServer> room_;
    QPointer<RoomPanel> panel_;
};
