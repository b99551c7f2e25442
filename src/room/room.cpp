/*
 * Runs the room: it tracks connections, the phones joined on them, and what the game has on
 * screen. It turns phone frames into game commands and game events into JSON frames for each
 * phone. received() rate-limits a connection, parses its frame and dispatches to a handle()
 * overload. Game events update present_, so that sendPresent() can replay the current state to a
 * phone that joins late. Output goes through send() and closeConnection(), which queue in held_
 * while a Hold is alive and otherwise go straight to the RoomLink. phones_, byToken_, byNickname_
 * and byConnection_ must change together with each Phone's connection and each Connection's phone.
 */
#include "room/room.h"

#include "room/page_texts.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include <algorithm>
#include <chrono>
#include <type_traits>

namespace {

constexpr qint64 minuteMs = 60000;
constexpr qint64 secondMs = 1000;
// Phones that left are remembered, with their nickname, so that they can come back; beyond
// this many phones in all, the one that left first is forgotten.
constexpr int rememberedPerPlace = 4;
// Addresses with recent wrong codes, beyond which the stale ones are swept.
constexpr qsizetype sweepWrongCodesAbove = 4096;

QString json(const QJsonObject& o) {
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

QString message(const char* type) {
    return json({{QStringLiteral("type"), QLatin1StringView(type)}});
}

// Carries both the refusal's code and its text, so the page can go by either.
QString errorMessage(Refusal refusal) {
    return json({{QStringLiteral("type"), QStringLiteral("error")},
                 {QStringLiteral("code"), refusalCode(refusal)},
                 {QStringLiteral("text"), refusalText(refusal)}});
}

// `reason` lets the page tell the room switched off ("off") from the same phone gone on in
// another page ("elsewhere") in any language.
QString closedMessage(const char* reason, const char* text) {
    // Translated here, at send time, in the "Room" context; QT_TRANSLATE_NOOP at the call sites
    // only marks the source text for extraction.
    return json({{QStringLiteral("type"), QStringLiteral("closed")},
                 {QStringLiteral("reason"), QLatin1StringView(reason)},
                 {QStringLiteral("text"), QCoreApplication::translate("Room", text)}});
}

QString answeredMessage(int number, int answer) {
    return json({{QStringLiteral("type"), QStringLiteral("answered")},
                 {QStringLiteral("number"), number},
                 {QStringLiteral("answer"), answer}});
}

QString votedMessage(int answer) {
    return json(
        {{QStringLiteral("type"), QStringLiteral("voted")}, {QStringLiteral("answer"), answer}});
}

// Four random 32-bit words are 16 bytes, which toHex turns into 32 lowercase hex characters.
QString newToken() {
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(words), sizeof(words)).toHex());
}

} // namespace

qint64 SteadyRoomClock::nowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Sends wait while the game is told something; a reply goes before what the game said back.
class Room::Hold {
public:
    // mark_ is the length of held_ when this Hold began. Whatever was queued before it stays ahead
    // of the replies, and whatever the game sends during the hold goes after them. holdDepth_
    // counts nested holds, and only the outermost one flushes.
    explicit Hold(Room& room) : room_(room), mark_(room.held_.size()) { ++room_.holdDepth_; }
    ~Hold() {
        if (--room_.holdDepth_ == 0)
            room_.flush();
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    void reply(ConnectionId id, const QString& text) {
        // Example: held_ is [A] and a Hold starts with mark 1. The game then sends B and C, giving
        // [A,B,C]. reply(R) gives [A,R,B,C] and moves mark to 2, so a second reply lands after R.
        room_.held_.insert(room_.held_.begin() + qsizetype(mark_), Held{id, text, {}});
        ++mark_;
    }

private:
    Room& room_;
    std::size_t mark_;
};

// clock_ binds to the caller's clock when one is given, otherwise to the room's own steady_.
// bounded(1000, 10000) excludes its upper end, so the code has four digits.
Room::Room(RoomCommands& commands, RoomLink& link, RoomLimits limits, const RoomClock* clock)
    : commands_(commands), link_(link), limits_(limits), clock_(clock ? *clock : steady_),
      code_(QString::number(QRandomGenerator::system()->bounded(1000, 10000))) {}

Room::~Room() = default;

// --- connections ---

void Room::connected(ConnectionId connection, const QString& address) {
    // operator[] creates the entry; the connection has no phone until a join succeeds.
    connections_[connection].address = address;
}

void Room::received(ConnectionId id, QByteArrayView frame, FrameKind kind) {
    // A connection the room no longer knows, such as one forgotten by close() or
    // closeConnection(), is ignored.
    const auto it = connections_.find(id);
    if (it == connections_.end())
        return;
    Connection& c = it->second;
    // Checked before parsing, so even an unreadable frame counts. The flooding connection is
    // refused, then closed with the policy code, which also takes its phone out of the room.
    if (flooding(c)) {
        refuse(id, Refusal::Flood);
        closeConnection(id, CloseCode::policy);
        return;
    }
    // The result is a variant; std::visit picks the handle overload by its type, and a Refusal
    // from parsing goes straight back to the phone.
    const PhoneMessage m = parsePhoneMessage(frame, kind, limits_.frameBytes);
    std::visit([&](const auto& request) { handle(id, c, request); }, m);
}

void Room::disconnected(ConnectionId id) {
    const auto it = connections_.find(id);
    if (it == connections_.end())
        return;
    // leave() runs before the entry is erased, so the phone is marked absent and the game hears
    // phoneLeft.
    leave(id, it->second);
    connections_.erase(it);
}

void Room::close() {
    const QString closed = closedMessage("off", QT_TRANSLATE_NOOP("Room", "La sala è chiusa"));
    // Forgotten first: a connection that reports its end while being closed is no longer ours.
    std::unordered_map<ConnectionId, Connection> connections;
    connections.swap(connections_);
    // Taken before the maps are cleared, so phonesChanged is reported only if some phone was in.
    const bool hadPhones = !byConnection_.empty();
    // Each connection is told and closed directly on the link. The game is not told of each phone
    // leaving; it hears only roomClosed.
    for (const auto& [id, c] : connections) {
        link_.send(id, closed);
        link_.close(id, CloseCode::normal);
    }
    phones_.clear();
    byToken_.clear();
    byNickname_.clear();
    byConnection_.clear();
    wrongCodes_.clear();
    // Frames still queued for the old connections are dropped.
    held_.clear();
    present_ = {};
    places_.clear();
    placesOf_ = 0;
    {
        Hold hold(*this);
        commands_.roomClosed();
    }
    if (hadPhones)
        link_.phonesChanged();
}

// Sliding one-second window: times at least 1000 ms old are dropped, then the message is flooding
// if the window is already full. With the default of 20, the 21st message within one second is
// flooding. A flooding message is not recorded.
bool Room::flooding(Connection& c) {
    const qint64 now = clock_.nowMs();
    while (!c.recentMs.empty() && now - c.recentMs.front() >= secondMs)
        c.recentMs.pop_front();
    if (qsizetype(c.recentMs.size()) >= limits_.messagesPerSecond)
        return true;
    c.recentMs.push_back(now);
    return false;
}

// --- joining ---

bool Room::lockedOut(const QString& address) {
    // Prunes the address's wrong-code times that are a minute old and drops the entry once none
    // remain. With the default of 10, ten wrong codes within a minute refuse every join from that
    // address, even with the right code, until the oldest is a minute old. Refused joins add no
    // more wrong codes.
    const auto it = wrongCodes_.find(address);
    if (it == wrongCodes_.end())
        return false;
    const qint64 now = clock_.nowMs();
    std::deque<qint64>& times = it.value();
    while (!times.empty() && now - times.front() >= minuteMs)
        times.pop_front();
    if (times.empty()) {
        wrongCodes_.erase(it);
        return false;
    }
    return qsizetype(times.size()) >= limits_.wrongCodesPerMinute;
}

void Room::countWrongCode(const QString& address) {
    // Only above 4096 addresses, on each new wrong code: it drops every address whose newest wrong
    // code is already a minute old.
    if (wrongCodes_.size() > sweepWrongCodesAbove) {
        const qint64 now = clock_.nowMs();
        for (auto it = wrongCodes_.begin(); it != wrongCodes_.end();) {
            if (it.value().empty() || now - it.value().back() >= minuteMs)
                it = wrongCodes_.erase(it);
            else
                ++it;
        }
    }
    wrongCodes_[address].push_back(clock_.nowMs());
}

Room::Phone* Room::phoneByToken(const QString& token) {
    const auto it = byToken_.constFind(token);
    // byToken_ only holds ids of phones in phones_, so at() finds the phone.
    return it == byToken_.cend() ? nullptr : &phones_.at(it.value());
}

Room::Phone* Room::newPhone(const QString& nickname, const QString& key) {
    // The limit counts every phone, whether present or absent: with a capacity of 1000, the 4000th
    // phone makes room by forgetting one.
    if (qsizetype(phones_.size()) >= qsizetype(limits_.capacity) * rememberedPerPlace)
        forgetOldestAbsent();
    Phone phone;
    phone.id = nextPhone_++;
    phone.nickname = nickname;
    phone.nicknameKey = key;
    // A new token is drawn until it matches no phone the room knows.
    do
        phone.token = newToken();
    while (byToken_.contains(phone.token));
    byToken_.insert(phone.token, phone.id);
    byNickname_.insert(key, phone.id);
    // Elements of an unordered_map keep their address across rehashing, so the pointer stays good
    // until this phone is erased.
    return &phones_.emplace(phone.id, std::move(phone)).first->second;
}

void Room::forgetOldestAbsent() {
    // Absent phones sort first, ordered by when they left, so the minimum is the absent phone that
    // left earliest.
    const auto oldest =
        std::min_element(phones_.begin(), phones_.end(), [](const auto& a, const auto& b) {
            // Phones in the room sort last: they are never forgotten.
            const bool aIn = a.second.connection.has_value();
            const bool bIn = b.second.connection.has_value();
            if (aIn != bIn)
                return bIn;
            return a.second.leftAtMs < b.second.leftAtMs;
        });
    // The minimum is present only when every phone is present, and then nothing is forgotten.
    if (oldest == phones_.end() || oldest->second.connection)
        return;
    byToken_.remove(oldest->second.token);
    byNickname_.remove(oldest->second.nicknameKey);
    phones_.erase(oldest);
}

// The order of the checks matters. A locked-out address is refused before its code is compared, so
// it cannot keep guessing. Only a wrong code counts toward the lockout.
void Room::handle(ConnectionId id, Connection& c, const JoinRequest& join) {
    if (c.phone) {
        refuse(id, Refusal::AlreadyJoined);
        return;
    }
    if (lockedOut(c.address)) {
        refuse(id, Refusal::LockedOut);
        return;
    }
    if (join.code != code_) {
        countWrongCode(c.address);
        refuse(id, Refusal::BadCode);
        return;
    }
    Phone* phone = nullptr;
    // A token brings back a remembered phone with its own nickname; join.nickname is then not
    // used.
    if (join.token) {
        phone = phoneByToken(*join.token);
        if (!phone) {
            refuse(id, Refusal::BadToken);
            return;
        }
        if (phone->connection) {
            // The same phone on a new connection (a reloaded page, a dropped network): the
            // old connection is told, and closed; the phone stays in the room throughout.
            const ConnectionId old = *phone->connection;
            send(old, closedMessage("elsewhere",
                                    QT_TRANSLATE_NOOP("Room", "Questo telefono è entrato in sala "
                                                              "da un'altra pagina.")));
            // The old connection is unlinked first, so the leave() inside closeConnection finds no
            // phone. The game hears no phoneLeft, and the phone's connection is not reset.
            connections_.at(old).phone.reset();
            byConnection_.erase(old);
            closeConnection(old, CloseCode::normal);
            // The phone count does not change here, so the game gets no phoneJoined and the link
            // gets no phonesChanged.
            phone->connection = id;
            c.phone = phone->id;
            byConnection_[id] = phone->id;
            send(id, json({{QStringLiteral("type"), QStringLiteral("welcome")},
                           {QStringLiteral("nickname"), phone->nickname},
                           {QStringLiteral("token"), phone->token}}));
            if (speaksAnother(join))
                send(id, textsMessage());
            sendPresent(id, *phone);
            return;
        }
    }
    // Checked after the reconnect path, so a phone taking over its own connection gets in even
    // when the room is full, while a returning absent phone does not. Only this refusal also
    // closes the connection.
    if (phones() >= limits_.capacity) {
        refuse(id, Refusal::RoomFull);
        closeConnection(id, CloseCode::normal);
        return;
    }
    if (!phone) {
        // The key check also covers absent phones still remembered, so a nickname stays taken
        // until its phone is forgotten.
        const QString key = nicknameKey(join.nickname);
        if (byNickname_.contains(key)) {
            refuse(id, Refusal::NicknameTaken);
            return;
        }
        phone = newPhone(join.nickname, key);
    }
    enter(id, c, *phone, speaksAnother(join));
}

// A page served before the game changed its language: it is told its texts anew.
bool Room::speaksAnother(const JoinRequest& join) {
    // An empty lang means the page did not say which language it has, so no texts are sent.
    return !join.lang.isEmpty() && join.lang != pageLanguage();
}

// phoneJoined is called before the connection is linked, so anything the game broadcasts during
// the call skips this phone. The welcome and texts go in as replies ahead of those broadcasts.
// sendPresent's frames queue after them, so this phone gets welcome, texts, then the present
// state.
void Room::enter(ConnectionId id, Connection& c, Phone& phone, bool sendTexts) {
    const PhoneId phoneId = phone.id;
    {
        Hold hold(*this);
        // What the game says back goes to the phones already in; this one learns the present
        // from what the room knows once the game has answered.
        commands_.phoneJoined(phoneId, phone.nickname);
        Phone& p = phones_.at(phoneId);
        p.connection = id;
        c.phone = phoneId;
        byConnection_[id] = phoneId;
        hold.reply(id, json({{QStringLiteral("type"), QStringLiteral("welcome")},
                             {QStringLiteral("nickname"), p.nickname},
                             {QStringLiteral("token"), p.token}}));
        if (sendTexts)
            hold.reply(id, textsMessage());
        sendPresent(id, p);
    }
    // Raised after the Hold has flushed, once the phone counts.
    link_.phonesChanged();
}

// The phone is unlinked before the game is told, so the game's broadcasts in reaction skip the
// leaving connection. leftAtMs decides which absent phone forgetOldestAbsent drops first.
void Room::leave(ConnectionId id, Connection& c) {
    if (!c.phone)
        return;
    const PhoneId phoneId = *c.phone;
    c.phone.reset();
    byConnection_.erase(id);
    Phone& p = phones_.at(phoneId);
    p.connection.reset();
    p.leftAtMs = clock_.nowMs();
    {
        Hold hold(*this);
        commands_.phoneLeft(phoneId);
    }
    link_.phonesChanged();
}

// --- voting ---

void Room::handle(ConnectionId id, Connection& c, const VoteRequest& vote) {
    if (!c.phone) {
        refuse(id, Refusal::NotJoined);
        return;
    }
    const PhoneId phoneId = *c.phone;
    Hold hold(*this);
    const RoomVoteRefusal result = commands_.roomVote(phoneId, vote.answer);
    // The phone hears of its vote before whatever the vote brought about (the poll closing
    // when it was the last one).
    switch (result) {
    // pollSerial_ tags the vote, so sendPresent repeats it only while this same poll is open.
    case RoomVoteRefusal::None: {
        Phone& p = phones_.at(phoneId);
        p.votedPoll = pollSerial_;
        p.vote = vote.answer;
        hold.reply(id, votedMessage(vote.answer));
        break;
    }
    case RoomVoteRefusal::NoPoll:
        hold.reply(id, errorMessage(Refusal::NoPoll));
        break;
    case RoomVoteRefusal::PollOver:
        hold.reply(id, errorMessage(Refusal::PollOver));
        break;
    case RoomVoteRefusal::NoSuchAnswer:
    case RoomVoteRefusal::RemovedAnswer:
        hold.reply(id, errorMessage(Refusal::BadAnswer));
        break;
    }
}

// --- answering along ---

void Room::handle(ConnectionId id, Connection& c, const AnswerRequest& answer) {
    if (!c.phone) {
        refuse(id, Refusal::NotJoined);
        return;
    }
    // Only the question on screen takes answers; a tap carrying an earlier question's number is
    // stale.
    if (!present_.question) {
        refuse(id, Refusal::NoQuestion);
        return;
    }
    if (answer.number != present_.question->number) {
        refuse(id, Refusal::StaleQuestion);
        return;
    }
    const PhoneId phoneId = *c.phone;
    Hold hold(*this);
    // The tap is timed by the room's clock, from when the room showed the question.
    const RoomAnswerRefusal result =
        commands_.roomAnswer(phoneId, answer.answer, clock_.nowMs() - present_.shownAtMs);
    switch (result) {
    case RoomAnswerRefusal::None:
        break;
    case RoomAnswerRefusal::Locked:
        hold.reply(id, errorMessage(Refusal::Locked));
        return;
    case RoomAnswerRefusal::NoQuestion:
        hold.reply(id, errorMessage(Refusal::NoQuestion));
        return;
    case RoomAnswerRefusal::NoSuchAnswer:
    case RoomAnswerRefusal::RemovedAnswer:
        hold.reply(id, errorMessage(Refusal::BadAnswer));
        return;
    }
    // Recorded only once the game accepts it; answering again overwrites the earlier answer.
    present_.answers[phoneId] = answer.answer;
    hold.reply(id, answeredMessage(answer.number, answer.answer));
    // While the room's poll is open the answer is the phone's vote too; a vote the poll does
    // not take leaves the answer as it is, and is not worth an error.
    if (!present_.pollOpen)
        return;
    // Only a vote the game accepts is recorded and told to the phone.
    if (commands_.roomVote(phoneId, answer.answer) == RoomVoteRefusal::None) {
        Phone& p = phones_.at(phoneId);
        p.votedPoll = pollSerial_;
        p.vote = answer.answer;
        hold.reply(id, votedMessage(answer.answer));
    }
}

void Room::handle(ConnectionId id, Connection&, Refusal refusal) {
    refuse(id, refusal);
}

// --- the game ---

namespace {

// The four answers as the phones see them: one the fifty-fifty removed is null.
QJsonArray answersArray(const std::array<QString, 4>& texts, const std::array<bool, 4>& removed) {
    // A removed answer stays in its slot as null, so indexes 0..3 keep their meaning on the page.
    QJsonArray answers;
    for (std::size_t i = 0; i < 4; ++i)
        answers.append(removed[i] ? QJsonValue(QJsonValue::Null) : QJsonValue(texts[i]));
    return answers;
}

QString questionMessage(const QuestionShown& q) {
    return json({{QStringLiteral("type"), QStringLiteral("question")},
                 {QStringLiteral("number"), q.number},
                 {QStringLiteral("question"), q.question},
                 {QStringLiteral("answers"), answersArray(q.answers, q.removed)}});
}

QString removedMessage(const QuestionShown& q) {
    return json({{QStringLiteral("type"), QStringLiteral("removed")},
                 {QStringLiteral("number"), q.number},
                 {QStringLiteral("answers"), answersArray(q.answers, q.removed)}});
}

QString lockedMessage(int number) {
    return json(
        {{QStringLiteral("type"), QStringLiteral("locked")}, {QStringLiteral("number"), number}});
}

// One phone's own line of the judgement: nothing of any other phone.
QString resultMessage(const RoomScored& scored, const RoomScored::Phone& line) {
    return json({{QStringLiteral("type"), QStringLiteral("result")},
                 {QStringLiteral("number"), scored.number},
                 {QStringLiteral("correct"), scored.correct},
                 {QStringLiteral("answer"), line.answer},
                 {QStringLiteral("right"), line.right},
                 {QStringLiteral("points"), line.points},
                 {QStringLiteral("score"), line.score},
                 {QStringLiteral("walkedAway"), scored.walkedAway}});
}

QString rankMessage(int rank, int of, int score) {
    return json({{QStringLiteral("type"), QStringLiteral("rank")},
                 {QStringLiteral("rank"), rank},
                 {QStringLiteral("of"), of},
                 {QStringLiteral("score"), score}});
}

QString pollMessage(const RoomPollOpened& p, qint64 leftMs) {
    const QJsonArray answers = answersArray(p.answers, p.removed);
    // Seconds left, rounded up and never below zero: 1500 ms gives 2, 1000 gives 1, and -300 gives
    // 0.
    const qint64 seconds = std::max<qint64>(0, (leftMs + secondMs - 1) / secondMs);
    return json({{QStringLiteral("type"), QStringLiteral("poll")},
                 {QStringLiteral("number"), p.number},
                 {QStringLiteral("question"), p.question},
                 {QStringLiteral("answers"), answers},
                 {QStringLiteral("seconds"), seconds}});
}

QString verdictMessage(int number, int correct) {
    return json({{QStringLiteral("type"), QStringLiteral("verdict")},
                 {QStringLiteral("number"), number},
                 {QStringLiteral("correct"), correct}});
}

} // namespace

// Replays the state in the order the events came: question, the open poll with its remaining time,
// this phone's vote, its answer, locked, verdict and its result. Only this phone's own vote,
// answer and result are sent.
void Room::sendPresent(ConnectionId id, const Phone& phone) {
    if (!present_.question) {
        send(id, message("waiting"));
        // The last game's leaderboard stands until the next game's first question.
        if (const auto place = places_.find(phone.id); place != places_.end())
            send(id, rankMessage(place->second.rank, placesOf_, place->second.score));
        return;
    }
    const int number = present_.question->number;
    send(id, questionMessage(*present_.question));
    if (present_.poll && present_.pollOpen) {
        send(id, pollMessage(*present_.poll, present_.pollEndsAtMs - clock_.nowMs()));
        // A vote counts only if it was cast in the current poll; -1 means no vote.
        if (phone.votedPoll == pollSerial_ && phone.vote >= 0)
            send(id, votedMessage(phone.vote));
    }
    if (const auto own = present_.answers.find(phone.id); own != present_.answers.end())
        send(id, answeredMessage(number, own->second));
    if (present_.locked)
        send(id, lockedMessage(number));
    if (present_.verdict)
        send(id, verdictMessage(number, *present_.verdict));
    if (present_.scored) {
        if (const auto line = present_.results.find(phone.id); line != present_.results.end())
            send(id, resultMessage(*present_.scored, line->second));
    }
}

// endPoll comes first, so phones hear pollClosed before the new question, and then present_ is
// rebuilt from the event.
void Room::questionShown(const QuestionShown& event) {
    endPoll();
    present_ = {};
    present_.question = event;
    present_.shownAtMs = clock_.nowMs();
    // A new question ends the last game's leaderboard: a new game is under way.
    places_.clear();
    placesOf_ = 0;
    sendToPhones(questionMessage(event));
}

void Room::answersRemoved(const AnswersRemoved& event) {
    // Removals for another question are dropped. Flags are OR-ed in, so a removed answer never
    // comes back.
    if (!present_.question || present_.question->number != event.number)
        return;
    for (std::size_t i = 0; i < 4; ++i)
        present_.question->removed[i] = present_.question->removed[i] || event.removed[i];
    sendToPhones(removedMessage(*present_.question));
}

void Room::roomPollOpened(const RoomPollOpened& event) {
    // The serial rises on every poll, so votes from an earlier poll are not replayed. A poll for a
    // question not on screen replaces present_ with that question.
    ++pollSerial_;
    if (!present_.question || present_.question->number != event.number) {
        present_ = {};
        present_.question =
            QuestionShown{event.number, event.question, event.answers, event.removed};
        present_.shownAtMs = clock_.nowMs();
    }
    present_.poll = event;
    present_.pollOpen = true;
    present_.pollEndsAtMs = clock_.nowMs() + event.countdownMs;
    sendToPhones(pollMessage(event, event.countdownMs));
}

void Room::roomTallied(const RoomTally& tally) {
    // Only the final tally closes the poll for the phones.
    if (tally.final)
        endPoll();
}

void Room::pollClosed() {
    endPoll();
}

void Room::roomAnswersLocked(const RoomAnswersLocked& event) {
    // The locked state is recorded only for the question on screen, but every phone is told.
    if (present_.question && present_.question->number == event.number)
        present_.locked = true;
    sendToPhones(lockedMessage(event.number));
}

void Room::verdictGiven(const VerdictGiven& event) {
    endPoll();
    // Turns the game's 1..4 into an answer index 0..3; any other value becomes -1. A correct of 3
    // gives 2.
    const int correct = event.correct >= 1 && event.correct <= 4 ? event.correct - 1 : -1;
    if (present_.question && present_.question->number == event.number)
        present_.verdict = correct;
    sendToPhones(verdictMessage(event.number, correct));
}

void Room::roomScored(const RoomScored& event) {
    const bool onScreen = present_.question && present_.question->number == event.number;
    if (onScreen) {
        // Stored without its lines, which go to results by phone. A phone that is absent now still
        // gets its own line when it returns.
        present_.scored = RoomScored{event.number, event.correct, event.walkedAway, {}};
        present_.results.clear();
    }
    // Each phone in the room hears its own line, and only its own.
    for (const RoomScored::Phone& line : event.phones) {
        if (onScreen)
            present_.results[line.phone] = line;
        // Only phones connected now are sent their line.
        const auto phone = phones_.find(line.phone);
        if (phone != phones_.end() && phone->second.connection)
            send(*phone->second.connection, resultMessage(event, line));
    }
}

void Room::roomLeaderboard(const RoomLeaderboard& event) {
    // The old standings are replaced whole. placesOf_ is the number of entries, sent as "of" with
    // each rank, and the standings last until questionShown clears them.
    places_.clear();
    placesOf_ = int(event.entries.size());
    for (const RoomLeaderboard::Entry& entry : event.entries) {
        places_[entry.phone] = Place{entry.rank, entry.score};
        const auto phone = phones_.find(entry.phone);
        if (phone != phones_.end() && phone->second.connection)
            send(*phone->second.connection, rankMessage(entry.rank, placesOf_, entry.score));
    }
}

void Room::gameEnded(const GameEnded&) {
    endPoll();
    present_ = {};
    sendToPhones(message("waiting"));
}

void Room::languageChanged() {
    // Skips building the texts when no phone would get them.
    if (!byConnection_.empty())
        sendToPhones(textsMessage());
}

void Room::endPoll() {
    // Returns at once if the poll is not open, so phones hear pollClosed once per poll however
    // many events end it.
    if (!present_.pollOpen)
        return;
    present_.pollOpen = false;
    sendToPhones(message("pollClosed"));
}

// --- sending ---

void Room::send(ConnectionId id, const QString& text) {
    // Inside a Hold the frame waits in held_, in order; otherwise it goes to the link at once.
    if (holdDepth_ > 0)
        held_.push_back(Held{id, text, {}});
    else
        link_.send(id, text);
}

void Room::sendToPhones(const QString& text) {
    for (const auto& [connection, phone] : byConnection_)
        send(connection, text);
}

// The phone leaves and the connection is forgotten at once. While a Hold is alive, the close is
// queued behind frames already waiting, so they reach the connection before it closes.
void Room::closeConnection(ConnectionId id, quint16 closeCode) {
    const auto it = connections_.find(id);
    if (it != connections_.end()) {
        leave(id, it->second);
        connections_.erase(id);
    }
    if (holdDepth_ > 0)
        held_.push_back(Held{id, {}, closeCode});
    else
        link_.close(id, closeCode);
}

void Room::refuse(ConnectionId id, Refusal refusal) {
    send(id, errorMessage(refusal));
}

// held_ is swapped out before the loop, so it is empty when the loop runs. Each entry becomes a
// close if it has a close code, otherwise a text frame, in queued order.
void Room::flush() {
    std::vector<Held> held;
    held.swap(held_);
    for (const Held& h : held) {
        if (h.closeCode)
            link_.close(h.to, *h.closeCode);
        else
            link_.send(h.to, h.text);
    }
}
