#pragma once

#include <QtGlobal>

// A phone in the room, as the room's server names it; it keeps its name across reconnections.
using PhoneId = quint64;

// Why the engine did not count a phone's vote.
enum class RoomVoteRefusal {
    None,          // counted
    NoPoll,        // no poll of the room is open
    PollOver,      // this question's poll has closed
    NoSuchAnswer,  // not one of A..D
    RemovedAnswer, // removed by the fifty-fifty
};

// What the room's phones may do to a game: be in the room, and vote in its poll. Nothing else
// of the game is reachable from a phone.
class RoomCommands {
public:
    virtual ~RoomCommands() = default;
    virtual void phoneJoined(PhoneId phone) = 0;
    // A phone that leaves mid-poll keeps its vote.
    virtual void phoneLeft(PhoneId phone) = 0;
    // Every phone left at once: the room was switched off.
    virtual void roomClosed() = 0;
    // `answer` is 0..3 for A..D; a counted vote replaces the phone's earlier one.
    virtual RoomVoteRefusal roomVote(PhoneId phone, int answer) = 0;
};
