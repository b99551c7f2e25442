// The room's phones as the audience of the poll: who is in the room, their votes, the countdown.
#include "engine/game_engine.h"

#include "lifelines/lifeline_rules.h"

#include <QDateTime>

#include <algorithm>

void GameEngine::phoneJoined(PhoneId phone) {
    phones_.insert(phone);
}

// The phone's vote stays: it was cast, and the room may still be waiting for the others.
void GameEngine::phoneLeft(PhoneId phone) {
    phones_.erase(phone);
    if (roomPoll_ == RoomPoll::Open && !phones_.empty() && everyPhoneVoted())
        finishRoomPoll();
}

void GameEngine::roomClosed() {
    phones_.clear();
    if (roomPoll_ == RoomPoll::Open)
        finishRoomPoll();
}

RoomVoteRefusal GameEngine::roomVote(PhoneId phone, int answer) {
    if (roomPoll_ == RoomPoll::Closed)
        return roomPollIndex_ == inPlay_.index ? RoomVoteRefusal::PollOver
                                               : RoomVoteRefusal::NoPoll;
    if (roomPoll_ == RoomPoll::None || !acts(Command::RoomVote))
        return RoomVoteRefusal::NoPoll;
    if (answer < 0 || answer > 3)
        return RoomVoteRefusal::NoSuchAnswer;
    if (inPlay_.removed[answer])
        return RoomVoteRefusal::RemovedAnswer;
    roomVotes_[phone] = answer;
    if (everyPhoneVoted())
        finishRoomPoll();
    else
        tell(&GameObserver::roomTallied, roomTally());
    return RoomVoteRefusal::None;
}

bool GameEngine::everyPhoneVoted() const {
    return std::all_of(phones_.begin(), phones_.end(),
                       [this](PhoneId p) { return roomVotes_.contains(p); });
}

// The poll lifeline with phones in the room: they vote for the countdown's length.
void GameEngine::openRoomPoll() {
    roomPoll_ = RoomPoll::Open;
    roomPollIndex_ = inPlay_.index;
    roomVotes_.clear();
    finalTally_.reset();
    roomPollTimer.start();
    roomPollEndsAtMs_ = QDateTime::currentMSecsSinceEpoch() + roomPollTimer.interval();
    tell(&GameObserver::roomPollOpened, roomPollOpenedEvent());
    tell(&GameObserver::roomTallied, roomTally());
}

void GameEngine::roomPollEnded() {
    if (acts(Command::RoomPollEnd) && roomPoll_ == RoomPoll::Open)
        finishRoomPoll();
}

// The final figures: the room's, or the built-in audience's when no phone voted.
void GameEngine::finishRoomPoll() {
    roomPollTimer.stop();
    RoomTally tally = roomTally();
    tally.final = true;
    if (tally.voters == 0) {
        tally.builtIn = true;
        tally.shares = computePoll(inPlay_.number(), inPlay_.correct, *platform_.random).shares;
    }
    roomPoll_ = RoomPoll::Closed;
    finalTally_ = tally;
    tell(&GameObserver::roomTallied, tally);
}

RoomTally GameEngine::roomTally() const {
    if (finalTally_)
        return *finalTally_;
    RoomTally tally;
    for (const auto& [phone, answer] : roomVotes_)
        ++tally.votes[answer];
    tally.voters = int(roomVotes_.size());
    tally.shares = roomShares(tally.votes);
    return tally;
}

RoomPollOpened GameEngine::roomPollOpenedEvent() const {
    const qint64 left = roomPollEndsAtMs_ - QDateTime::currentMSecsSinceEpoch();
    const QuestionShown shown = questionShownEvent();
    return RoomPollOpened{roomPollIndex_ + 1, shown.question, shown.answers, inPlay_.removed,
                          roomPoll_ == RoomPoll::Open ? int(qMax<qint64>(0, left)) : 0};
}
