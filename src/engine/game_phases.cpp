/*
 * Decides whether a command acts in the current phase, using one constexpr table: rows are indexed
 * by the Command value, columns by the Phase value. Static asserts check at build time that each
 * row stands at its command's index. commandActs only reads the table. boardRefuses then narrows a
 * command by the board's state, and the header places it within a phase where the command acts.
 * phaseName and commandName give the text for each value.
 */
#include "game_phases.h"

#include "engine/board.h"

#include <array>

namespace {
using Row = std::array<bool, phaseCount>;
// The two one-letter constants keep every Row readable as a grid: X marks a phase where the
// command acts.
constexpr bool o = false, X = true;

// The command field is there so the build can check that the row sits at that command's index;
// name is what commandName returns.
struct CommandRow {
    Command command;
    const char* name;
    // Indexed by the Phase value, so the columns must follow the order of Phase, and the Columns
    // header above is the only guide to that order.
    Row acts;
};

// clang-format off
// Columns:                                  NoGame Loading Asking Confirming Verdict Reveal TopPrize Ended
constexpr std::array<CommandRow, commandCount> table{{
    {Command::Pick,         "Pick",         Row{o,     o,      X,     o,         o,      o,     o,       o}},
    {Command::Confirm,      "Confirm",      Row{o,     o,      o,     X,         o,      o,     o,       o}},
    {Command::Withdraw,     "Withdraw",     Row{o,     o,      o,     X,         o,      o,     o,       o}},
    {Command::FiftyFifty,   "FiftyFifty",   Row{o,     o,      X,     X,         o,      o,     o,       o}},
    {Command::Phone,        "Phone",        Row{o,     o,      X,     X,         o,      o,     o,       o}},
    {Command::Poll,         "Poll",         Row{o,     o,      X,     X,         o,      o,     o,       o}},
    {Command::WalkAway,     "WalkAway",     Row{o,     o,      X,     X,         o,      o,     o,       o}},
    {Command::NewGame,      "NewGame",      Row{X,     o,      X,     X,         o,      o,     o,       X}},
    {Command::LoadList,     "LoadList",     Row{X,     o,      X,     X,         o,      o,     o,       X}},
    {Command::Currency,     "Currency",     Row{X,     o,      X,     X,         X,      X,     X,       X}},
    {Command::SoundSwitch,  "SoundSwitch",  Row{X,     o,      X,     X,         X,      X,     X,       X}},
    {Command::Language,     "Language",     Row{X,     o,      X,     X,         X,      X,     X,       X}},
    {Command::HighScores,   "HighScores",   Row{X,     o,      X,     X,         X,      X,     X,       X}},
    {Command::Help,         "Help",         Row{X,     o,      X,     X,         X,      X,     X,       X}},
    {Command::About,        "About",        Row{X,     o,      X,     X,         X,      X,     X,       X}},
    {Command::Quit,         "Quit",         Row{X,     X,      X,     X,         X,      X,     X,       X}},
    {Command::SuspenseTick, "SuspenseTick", Row{o,     o,      o,     o,         X,      o,     o,       o}},
    {Command::BlinkTick,    "BlinkTick",    Row{o,     o,      o,     o,         o,      X,     X,       o}},
    {Command::ChequeTick,   "ChequeTick",   Row{o,     o,      o,     o,         o,      o,     X,       o}},
    // The clock and a phone call run on through every phase until their game ends.
    {Command::ClockTick,    "ClockTick",    Row{X,     X,      X,     X,         X,      X,     X,       X}},
    {Command::PhoneTick,    "PhoneTick",    Row{X,     X,      X,     X,         X,      X,     X,       X}},
    // The room votes while the question is open to an answer.
    {Command::RoomVote,     "RoomVote",     Row{o,     o,      X,     X,         o,      o,     o,       o}},
    {Command::RoomPollEnd,  "RoomPollEnd",  Row{o,     o,      X,     X,         o,      o,     o,       o}},
    // The room answers along until the contestant's SI.
    {Command::RoomAnswer,   "RoomAnswer",   Row{o,     o,      X,     X,         o,      o,     o,       o}},
}};
// clang-format on

// A row left out leaves an empty one at the end; rows out of order read another command's.
constexpr bool everyCommandInItsRow() {
    // An empty trailing row has command value 0 and a null name, so for any index above 0 both
    // tests catch it.
    for (int i = 0; i < commandCount; ++i)
        if (table[i].command != Command(i) || table[i].name == nullptr)
            return false;
    return true;
}
// This is evaluated at compile time, so a Command added to the enum without a matching row here
// stops the build.
static_assert(everyCommandInItsRow(), "one row per command, in the order of the enum");

// Indexed by the Phase value, in the same order as the table's columns.
constexpr std::array<const char*, phaseCount> phaseNames{
    "NoGame",         "Loading", "Asking",          "Confirming",
    "VerdictPending", "Reveal",  "TopPrizePending", "Ended"};
// Too few initialisers leave trailing null pointers, so checking the last entry is enough to catch
// a missing name; too many fail to compile.
static_assert(phaseNames.back() != nullptr, "one name per phase");
} // namespace

bool commandActs(Command command, Phase phase) {
    // Both values must lie below their Count; the casts index the arrays directly.
    return table[static_cast<int>(command)].acts[static_cast<int>(phase)];
}

// Returns true to refuse the command. The default answer of -1 is outside 0..3, so a Pick without
// an answer is refused before board.answers is ever indexed.
bool boardRefuses(Command command, const Board& board, int answer) {
    switch (command) {
    case Command::Pick:
        return answer < 0 || answer > 3 || !board.answers[answer].enabled;
    case Command::FiftyFifty:
    case Command::Phone:
    case Command::Poll:
        // Finds the lifeline's row by its command and refuses it once used or while not enabled; a
        // lifeline command with no row is refused.
        for (const LifelineRow& row : lifelineTable)
            if (row.command == command)
                return board.lifeline(row.id).used || !board.lifeline(row.id).enabled;
        return true;
    case Command::WalkAway:
        return !board.walkAwayEnabled;
    // Every other command is gated only by the phase table.
    default:
        return false;
    }
}

// Same precondition as commandActs; the returned pointer is to a static string.
const char* phaseName(Phase phase) {
    return phaseNames[static_cast<int>(phase)];
}

// Returns the row's static name, so the pointer stays valid for the whole run.
const char* commandName(Command command) {
    return table[static_cast<int>(command)].name;
}
