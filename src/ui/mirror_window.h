#pragma once

#include "engine/game_view.h"
#include "ui/scene_widget.h"

#include <QWidget>

// A window of its own showing the game as the host's window does, scaled to its size: a mirror
// scene that follows every board. It takes no clicks and no keys and opens nothing. Whoever
// makes it attaches it to the engine, and detaches it before it goes.
class MirrorWindow final : public QWidget, public GameObserver {
    Q_OBJECT
public:
    explicit MirrorWindow(const SceneWidget::FilmFactory& makeFilm, QWidget* parent = nullptr);

    SceneWidget& scene() { return *scene_; }

    // GameObserver
    void render(const Board& board) override;
    void renderNow(const Board& board) override;

private:
    SceneWidget* scene_;
};
