// The room's phones as the audience of the poll: who is in the room, their votes, the countdown.
#include "engine/game_engine.h"

#include "lifelines/lifeline_rules.h"

#include <QDateTime>

#include <algorithm>

// The first join creates the player through operator[]; a phone that joins again only renews its
// nickname and keeps its score, time and answer.
void GameEngine::phoneJoined(PhoneId phone, const QString& nickname) {
    phones_.insert(phone);
    RoomPlayer& player = players_[phone];
    player.nickname = nickname;
    // A phone that joins mid-game plays from the question on screen.
    if (gameStarted_ && board_.questionShown)
        player.playing = true;
}

// The pointer points into players_ and lasts only until that map is cleared, as roomClosed does.
const GameEngine::RoomPlayer* GameEngine::roomPlayer(PhoneId phone) const {
    const auto found = players_.find(phone);
    return found == players_.end() ? nullptr : &found->second;
}

// The phone's vote stays: it was cast, and the room may still be waiting for the others.
void GameEngine::phoneLeft(PhoneId phone) {
    // The player entry stays in players_, so a phone already playing still counts in scoring and
    // ranking. An empty room does not finish the poll here, because all_of over no phones is true;
    // the timer or roomClosed ends it.
    phones_.erase(phone);
    if (roomPoll_ == RoomPoll::Open && !phones_.empty() && everyPhoneVoted())
        finishRoomPoll();
}

void GameEngine::roomClosed() {
    phones_.clear();
    players_.clear();
    if (roomPoll_ == RoomPoll::Open)
        finishRoomPoll();
}

// Closed is checked first so a finished poll of this question (PollOver) is told apart from one of
// an earlier question (NoPoll). A second vote from the same phone replaces its first.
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
    // Each accepted vote either closes the poll, once every phone in the room has voted, or sends
    // the running tally.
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
    // roomPollIndex_ lets roomVote recognise the closed poll later. Clearing finalTally_ makes
    // roomTally count the live votes again.
    roomPoll_ = RoomPoll::Open;
    roomPollIndex_ = inPlay_.index;
    roomVotes_.clear();
    finalTally_.reset();
    roomPollTimer.start();
    // The end time is kept so each opened event can report how many milliseconds are left.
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
    // When no phone voted, the shares come from the built-in audience and voters stays 0.
    if (tally.voters == 0) {
        tally.builtIn = true;
        tally.shares = computePoll(inPlay_.number(), inPlay_.correct, *platform_.random).shares;
    }
    roomPoll_ = RoomPoll::Closed;
    // From here on, roomTally returns this frozen tally.
    finalTally_ = tally;
    tell(&GameObserver::roomTallied, tally);
}

RoomTally GameEngine::roomTally() const {
    if (finalTally_)
        return *finalTally_;
    // Votes B, B and D give votes {0, 2, 0, 1} and voters 3, and roomShares turns those votes into
    // shares.
    RoomTally tally;
    for (const auto& [phone, answer] : roomVotes_)
        ++tally.votes[answer];
    tally.voters = int(roomVotes_.size());
    tally.shares = roomShares(tally.votes);
    return tally;
}

RoomPollOpened GameEngine::roomPollOpenedEvent() const {
    // The time left is clamped at 0, and it is 0 once the poll is no longer open.
    const qint64 left = roomPollEndsAtMs_ - QDateTime::currentMSecsSinceEpoch();
    const QuestionShown shown = questionShownEvent();
    return RoomPollOpened{roomPollIndex_ + 1, shown.question, shown.answers, inPlay_.removed,
                          roomPoll_ == RoomPoll::Open ? int(qMax<qint64>(0, left)) : 0};
}

// --- the room playing along -----------------------------------------------------------------

RoomAnswerRefusal GameEngine::roomAnswer(PhoneId phone, int answer, qint64 sinceShownMs) {
    // A locked room refuses first, even a phone it does not know. Otherwise the phone must be both
    // a known player and still in the room.
    if (roomLocked_)
        return RoomAnswerRefusal::Locked;
    const auto player = players_.find(phone);
    if (!acts(Command::RoomAnswer) || player == players_.end() || !phones_.contains(phone))
        return RoomAnswerRefusal::NoQuestion;
    if (answer < 0 || answer > 3)
        return RoomAnswerRefusal::NoSuchAnswer;
    if (inPlay_.removed[answer])
        return RoomAnswerRefusal::RemovedAnswer;
    // Answering makes the phone a player, and a negative time is clamped to 0.
    player->second.playing = true;
    player->second.answer = answer;
    player->second.sinceShownMs = qMax<qint64>(0, sinceShownMs);
    return RoomAnswerRefusal::None;
}

// Everyone starts at 0; the last game's leaderboard goes.
void GameEngine::newRoomGame() {
    leaderboard_.reset();
    // Each player is rebuilt keeping only its nickname, and it plays only if its phone is still in
    // the room.
    for (auto& [phone, player] : players_)
        player = RoomPlayer{player.nickname, phones_.contains(phone), 0, 0, -1, 0};
}

void GameEngine::roomQuestionShown() {
    roomLocked_ = false;
    for (auto& [phone, player] : players_) {
        player.answer = -1;
        // A phone that left after playing keeps playing, and it scores 0 with no answer.
        player.playing = player.playing || phones_.contains(phone);
    }
}

// The contestant's SI: the phones' answers are final.
void GameEngine::lockRoomAnswers() {
    roomLocked_ = true;
    // The event goes out only when some player is known.
    if (!players_.empty())
        tell(&GameObserver::roomAnswersLocked, RoomAnswersLocked{inPlay_.number()});
}

// A right answer at question q scores q; a walk-away scores nobody and shows no answer.
void GameEngine::scoreRoom(bool walkedAway) {
    RoomScored scored{inPlay_.number(), walkedAway ? -1 : inPlay_.correct - 1, walkedAway, {}};
    // A walk-away or an out-of-range correct answer gives -1. The answer >= 0 test then keeps an
    // unanswered -1 from matching it.
    if (scored.correct < 0 || scored.correct > 3)
        scored.correct = -1;
    for (auto& [phone, player] : players_) {
        if (!player.playing)
            continue;
        const bool right = !walkedAway && player.answer >= 0 && player.answer == scored.correct;
        // A right answer at question 7 adds 7 points, and that phone's time since the question was
        // shown adds to its rightMs.
        const int points = right ? inPlay_.number() : 0;
        player.score += points;
        if (right)
            player.rightMs += player.sinceShownMs;
        scored.phones.push_back({phone, player.answer, right, points, player.score});
    }
    if (!scored.phones.empty())
        tell(&GameObserver::roomScored, scored);
}

// Best first: the score, then the least time to the right answers, then the nickname.
void GameEngine::rankRoom() {
    RoomLeaderboard board;
    for (const auto& [phone, player] : players_)
        if (player.playing)
            board.entries.push_back({phone, player.nickname, player.score, player.rightMs, 0});
    // When nobody plays, leaderboard_ keeps whatever it held before.
    if (board.entries.empty())
        return;
    std::sort(board.entries.begin(), board.entries.end(),
              [](const RoomLeaderboard::Entry& a, const RoomLeaderboard::Entry& b) {
                  if (a.score != b.score)
                      return a.score > b.score;
                  if (a.rightMs != b.rightMs)
                      return a.rightMs < b.rightMs;
                  const int byName = a.nickname.compare(b.nickname, Qt::CaseInsensitive);
                  // The phone id breaks any last tie, so the order is total.
                  return byName != 0 ? byName < 0 : a.phone < b.phone;
              });
    // Ranks run 1 to n with no shared places, even for equal scores.
    for (std::size_t i = 0; i < board.entries.size(); ++i)
        board.entries[i].rank = int(i) + 1;
    leaderboard_ = board;
    tell(&GameObserver::roomLeaderboard, *leaderboard_);
}
