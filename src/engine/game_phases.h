#pragma once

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
};
inline constexpr int phaseCount = 8;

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
    HighScores,
    Help,
    About,
    Quit,
    SuspenseTick,
    BlinkTick,
    ChequeTick,
    ClockTick,
    PhoneTick,
};
inline constexpr int commandCount = 20;

// Whether `command` acts in `phase`; a command that does not act does nothing at all.
bool commandActs(Command command, Phase phase);

const char* phaseName(Phase phase);
const char* commandName(Command command);
