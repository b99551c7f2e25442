#pragma once

#include "engine/board.h"
#include "lifelines/lifeline_rules.h"
#include "scores/score_store.h"

#include <QString>

#include <functional>
#include <optional>

// What the engine asks of the window that shows a game. The main window implements it;
// tests implement it as a recorder.
class GameView {
public:
    virtual ~GameView() = default;
    // Draws the board as it now stands.
    virtual void render(const Board& board) = 0;
    // Draws the board at once, from inside a step that does not return to the event loop
    // (the progress of a load).
    virtual void renderNow(const Board& board) = 0;
    // Opens a fresh poll window with these figures; the votes show after `waitMs`.
    virtual void openPoll(const PollResult& poll, int waitMs) = 0;
    virtual void closePoll() = 0;
    // Shows the high-score window modally; returns when the player closes it. `clear` asks
    // and clears every score, returning the new lists, or nothing when the player declined.
    virtual void showHighScores(const ScoreLists& lists,
                                const std::function<std::optional<ScoreLists>()>& clear) = 0;
    virtual void openHelp() = 0;
    virtual void openAbout() = 0;
};
