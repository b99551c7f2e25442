#pragma once

#include <QString>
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

// Why the engine did not take a phone's answer to the question on screen.
enum class RoomAnswerRefusal {
    None,          // taken; it replaces the phone's earlier answer to this question
    Locked,        // the contestant's answer is final: the phones' answers are locked
    NoQuestion,    // no question is on screen
    NoSuchAnswer,  // not one of A..D
    RemovedAnswer, // removed by the fifty-fifty
};

// What the room's phones may do to a game: be in the room, vote in its poll and answer along
// with the contestant. Nothing else of the game is reachable from a phone.
class RoomCommands {
public:
    virtual ~RoomCommands() = default;
    // `nickname` is the phone's name in the room's leaderboard; a phone that comes back keeps
    // its score.
    virtual void phoneJoined(PhoneId phone, const QString& nickname) = 0;
    // A phone that leaves mid-poll keeps its vote.
    virtual void phoneLeft(PhoneId phone) = 0;
    // Every phone left at once: the room was switched off.
    virtual void roomClosed() = 0;
    // `answer` is 0..3 for A..D; a counted vote replaces the phone's earlier one.
    virtual RoomVoteRefusal roomVote(PhoneId phone, int answer) = 0;
    // The phone's answer to the question on screen, tapped `sinceShownMs` after the question
    // was shown (by the room's clock); the last one before the contestant's SI counts.
    virtual RoomAnswerRefusal roomAnswer(PhoneId phone, int answer, qint64 sinceShownMs) = 0;
};
