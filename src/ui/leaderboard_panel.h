#pragma once

#include "engine/game_view.h"

#include <QWidget>

class SceneWidget;

// "Classifica della sala": the room's ten best at the end of a game, over the studio of the
// audience screen. Nicknames are drawn as plain text, whatever a phone typed.
class LeaderboardPanel final : public QWidget {
    Q_OBJECT
public:
    explicit LeaderboardPanel(SceneWidget& scene);

    void show(const RoomLeaderboard& board);
    // The lines drawn, for tests and screen readers: "1. Anna 36".
    const QStringList& lines() const { return lines_; }

    static constexpr int shownEntries = 10;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void reword();

    RoomLeaderboard board_;
    QStringList lines_;
};
