#pragma once

struct Board;

// A game is in exactly one phase at a time; the command table below is the only place that
// decides which command acts in which phase.
enum class Phase {
    NoGame,          // before the first game
    Loading,         // a question list is being read and drawn
    Asking,          // a question is shown and waits for a pick
    Confirming,      // an answer is picked; the final-answer prompt shows
    VerdictPending,  // the suspense before the verdict
    Reveal,          // the blink of the answered question's bar
    TopPrizePending, // the fifteenth right answer: victory blink, then the cheque
    Ended,           // the game is over and scored; the board is idle
    Count
};
inline constexpr int phaseCount = static_cast<int>(Phase::Count);

// What the player does, then what the timers do. A command added here needs its row in the
// table (game_phases.cpp) and its name, or the build fails.
enum class Command {
    Pick,
    Confirm,
    Withdraw,
    FiftyFifty,
    Phone,
    Poll,
    WalkAway,
    NewGame,
    LoadList,
    Currency,
    SoundSwitch,
    Language,
    HighScores,
    Help,
    About,
    Quit,
    SuspenseTick,
    BlinkTick,
    ChequeTick,
    ClockTick,
    PhoneTick,
    RoomVote,
    RoomPollEnd,
    RoomAnswer,
    Count
};
inline constexpr int commandCount = static_cast<int>(Command::Count);

// Whether `command` acts in `phase`; a command that does not act does nothing at all.
bool commandActs(Command command, Phase phase);

// Within a phase where it acts, what on the board still refuses a command: an answer that is
// not there or was removed by the fifty-fifty, a lifeline used or not yet ready, a closed door.
// `answer` is the pick's answer, 0..3.
bool boardRefuses(Command command, const Board& board, int answer = -1);

const char* phaseName(Phase phase);
const char* commandName(Command command);
