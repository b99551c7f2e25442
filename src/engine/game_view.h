#pragma once

#include "engine/board.h"
#include "engine/room_commands.h"
#include "lifelines/lifeline_rules.h"
#include "scores/score_store.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

// What the views of a game are told, beside the board.
//
// The board is the whole state: a view that draws every board it gets shows the game exactly.
// The events say what happened between two boards, for views that follow a game rather than
// draw it (the room's phones, a commentary): each comes before the board that shows it, and a
// view attached late gets, at once, the board and the events that describe the present (the
// question on screen, an open poll).

// A question is on screen. It never says which answer is right.
struct QuestionShown {
    int number = 0; // 1..15
    QString question;
    std::array<QString, 4> answers;
    std::array<bool, 4> removed{}; // by the fifty-fifty
};

// The verdict on the answer given, with the colour its bar now has.
struct VerdictGiven {
    enum class Kind { Right, Wrong, TopPrize } kind = Kind::Right;
    int number = 0;  // the question judged, 1..15
    int picked = -1; // 0..3
    int correct = 0; // 1..4, or anything else when the list named no answer
    BarColour pickedColour = BarColour::Rest;
};

// The room's own audience poll: the phones in the room vote on the question on screen. It never
// says which answer is right.
struct RoomPollOpened {
    int number = 0; // 1..15
    QString question;
    std::array<QString, 4> answers;
    std::array<bool, 4> removed{}; // by the fifty-fifty: no phone may vote for these
    int countdownMs = 0;           // left until the poll closes
};

// The room's votes so far, or the final figures once the poll closed.
struct RoomTally {
    std::array<int, 4> votes{};  // phones by answer, A to D
    int voters = 0;              // phones that voted
    std::array<int, 4> shares{}; // percentages; they sum to 100 once anyone voted
    bool final = false;          // the countdown ended, or every phone in the room voted
    bool builtIn = false;        // no phone voted: the built-in audience answered instead
};

// The fifty-fifty removed two answers of the question on screen.
struct AnswersRemoved {
    int number = 0;
    std::array<bool, 4> removed{};
};

// The phones' answers to the question on screen are final: the contestant said SI.
struct RoomAnswersLocked {
    int number = 0;
};

// The phones' answers judged: after the verdict with its right answer, or after a walk-away,
// which scores nobody and shows no answer.
struct RoomScored {
    struct Phone {
        PhoneId phone = 0;
        int answer = -1; // 0..3, or -1 for no answer
        bool right = false;
        int points = 0; // won at this question
        int score = 0;  // in this game so far
    };
    int number = 0;   // the question judged, 1..15
    int correct = -1; // 0..3, or -1 when no answer is shown
    bool walkedAway = false;
    std::vector<Phone> phones; // every phone playing this game
};

// The room's leaderboard at the end of the contestant's game: every phone that played, best
// first (score, then the least time to lock the right answers, then the nickname).
struct RoomLeaderboard {
    struct Entry {
        PhoneId phone = 0;
        QString nickname;
        int score = 0;
        qint64 rightMs = 0; // summed time to the last tap of each right answer
        int rank = 0;       // 1..players
    };
    std::vector<Entry> entries;
};

// The game is decided and scored.
struct GameEnded {
    enum class How { Lost, WalkedAway, Won } how = How::Lost;
    int question = 0; // the question the score is taken for, 1..15
    qint64 code = 0;  // the stored score code
};

class GameObserver {
public:
    virtual ~GameObserver() = default;
    // Every board the engine publishes; every attached observer gets the same sequence.
    virtual void render(const Board& board) = 0;
    // A board to draw at once, from inside a step that does not return to the event loop
    // (the progress of a load).
    virtual void renderNow(const Board& board) { render(board); }
    virtual void questionShown(const QuestionShown&) {}
    // The audience poll opens with these figures; its votes show after `waitMs` (a view
    // attached during the wait gets the time still left).
    virtual void pollOpened(const PollResult&, int /*waitMs*/) {}
    virtual void pollClosed() {}
    // The poll is the room's: its figures follow as the phones vote, then the final ones.
    virtual void roomPollOpened(const RoomPollOpened&) {}
    virtual void roomTallied(const RoomTally&) {}
    virtual void answersRemoved(const AnswersRemoved&) {}
    // The room playing along: its answers locked, judged, and its leaderboard at the game's end
    // (it stands until the next game's first question is shown).
    virtual void roomAnswersLocked(const RoomAnswersLocked&) {}
    virtual void roomScored(const RoomScored&) {}
    virtual void roomLeaderboard(const RoomLeaderboard&) {}
    virtual void verdictGiven(const VerdictGiven&) {}
    virtual void gameEnded(const GameEnded&) {}
};

// The host's view, the main window: the only one that opens modal windows. Observers never
// block and never prompt.
class HostView : public GameObserver {
public:
    // Shows the high-score window modally; returns when the player closes it. `clear` asks
    // and clears every score, returning the new lists, or nothing when the player declined.
    virtual void showHighScores(const ScoreLists& lists,
                                const std::function<std::optional<ScoreLists>()>& clear) = 0;
    virtual void openHelp() = 0;
    virtual void openAbout() = 0;
};
