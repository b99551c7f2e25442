#include "game_phases.h"

#include <array>

namespace {
using Row = std::array<bool, phaseCount>;
constexpr bool o = false, X = true;

// clang-format off
// Columns:                   NoGame Loading Asking Confirming Verdict Reveal TopPrize Ended
constexpr std::array<Row, commandCount> table{{
    /* Pick         */ Row{o,     o,      X,     o,         o,      o,     o,       o},
    /* Confirm      */ Row{o,     o,      o,     X,         o,      o,     o,       o},
    /* Withdraw     */ Row{o,     o,      o,     X,         o,      o,     o,       o},
    /* FiftyFifty   */ Row{o,     o,      X,     X,         o,      o,     o,       o},
    /* Phone        */ Row{o,     o,      X,     X,         o,      o,     o,       o},
    /* Poll         */ Row{o,     o,      X,     X,         o,      o,     o,       o},
    /* WalkAway     */ Row{o,     o,      X,     X,         o,      o,     o,       o},
    /* NewGame      */ Row{X,     o,      X,     X,         o,      o,     o,       X},
    /* LoadList     */ Row{X,     o,      X,     X,         o,      o,     o,       X},
    /* Currency     */ Row{X,     o,      X,     X,         X,      X,     X,       X},
    /* SoundSwitch  */ Row{X,     o,      X,     X,         X,      X,     X,       X},
    /* HighScores   */ Row{X,     o,      X,     X,         X,      X,     X,       X},
    /* Help         */ Row{X,     o,      X,     X,         X,      X,     X,       X},
    /* About        */ Row{X,     o,      X,     X,         X,      X,     X,       X},
    /* Quit         */ Row{X,     X,      X,     X,         X,      X,     X,       X},
    /* SuspenseTick */ Row{o,     o,      o,     o,         X,      o,     o,       o},
    /* BlinkTick    */ Row{o,     o,      o,     o,         o,      X,     X,       o},
    /* ChequeTick   */ Row{o,     o,      o,     o,         o,      o,     X,       o},
    // The clock and a phone call run on through every phase until their game ends.
    /* ClockTick    */ Row{X,     X,      X,     X,         X,      X,     X,       X},
    /* PhoneTick    */ Row{X,     X,      X,     X,         X,      X,     X,       X},
}};
// clang-format on

constexpr std::array<const char*, phaseCount> phaseNames{
    "NoGame",         "Loading", "Asking",          "Confirming",
    "VerdictPending", "Reveal",  "TopPrizePending", "Ended"};
constexpr std::array<const char*, commandCount> commandNames{
    "Pick",    "Confirm",      "Withdraw",  "FiftyFifty",  "Phone",      "Poll",     "WalkAway",
    "NewGame", "LoadList",     "Currency",  "SoundSwitch", "HighScores", "Help",     "About",
    "Quit",    "SuspenseTick", "BlinkTick", "ChequeTick",  "ClockTick",  "PhoneTick"};
} // namespace

bool commandActs(Command command, Phase phase) {
    return table[static_cast<int>(command)][static_cast<int>(phase)];
}

const char* phaseName(Phase phase) {
    return phaseNames[static_cast<int>(phase)];
}

const char* commandName(Command command) {
    return commandNames[static_cast<int>(command)];
}
