// Any bytes as a script of what happens to a room: phones connect from a few addresses, send
// frames (any bytes, or joins, votes and answers made to get far), leave; time passes; the game
// shows questions, removes answers, opens and closes its poll, locks the phones' answers, gives
// verdicts, judges the phones and ranks them; the room is switched off. The game is a small
// stand-in that answers votes and answers as the real one does and, like it, ends the poll from
// inside the last vote.
//
// After every step: the room's phones are the game's phones and those the room welcomed and has
// not let go; nothing goes to a connection after it was closed or left; every frame is a message
// of the protocol; a `welcome` answers that connection's own join with the nickname its token
// has always had, the one the game was given; `voted` answers that connection's own vote or
// answer, or reminds a phone that is back of the vote it cast; `answered` answers its own answer
// to the question on screen, or reminds a phone that is back of the answer the game took; a tap
// is timed from when the room was shown the question; `result` and `rank` reach only the phone
// they are about; only a verdict or a result says which answer is right; `texts` answers only
// that connection's own join from a page in another language than the game's; the room's code
// never changes.

#include "fuzz_support.h"
#include "room/room.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <map>
#include <set>

namespace {

constexpr int capacity = 6;

class ScriptClock final : public RoomClock {
public:
    qint64 nowMs() const override { return now; }
    qint64 now = 1;
};

// What the room has on screen, as the script knows it: the question's number (0 for none) and
// when the room was told of it.
struct Screen {
    int number = 0;
    qint64 shownAtMs = 0;
};

// A judged phone's score, and its place's, names the phone: the room must send each only to it.
constexpr int scoreStride = 1000;

// The game's side of the room, kept small: who is in, the poll, and the phones' answers.
class Game final : public RoomCommands {
public:
    void phoneJoined(PhoneId phone, const QString& nickname) override {
        check(!phones.count(phone), "a phone joined twice without leaving");
        const auto known = nicknames.find(phone);
        check(known == nicknames.end() || known->second == nickname,
              "a phone came back with another nickname");
        check(!nickname.isEmpty(), "a phone joined without a nickname");
        phones.insert(phone);
        nicknames[phone] = nickname;
        lastJoined = phone;
    }
    void phoneLeft(PhoneId phone) override {
        check(phones.erase(phone) == 1, "a phone left that was not in");
    }
    void roomClosed() override {
        phones.clear();
        nicknames.clear();
        taken.clear();
    }
    RoomVoteRefusal roomVote(PhoneId phone, int answer) override {
        check(phones.count(phone) == 1, "a vote from a phone that is not in");
        if (poll == Poll::Closed)
            return RoomVoteRefusal::PollOver;
        if (poll == Poll::None)
            return RoomVoteRefusal::NoPoll;
        if (answer < 0 || answer > 3)
            return RoomVoteRefusal::NoSuchAnswer;
        if (removed[std::size_t(answer)])
            return RoomVoteRefusal::RemovedAnswer;
        votes[phone] = answer;
        bool all = true;
        for (const PhoneId p : phones)
            all = all && votes.count(p);
        if (all) {
            // The last vote ends the poll before the vote's own answer is sent.
            poll = Poll::Closed;
            RoomTally t;
            t.final = true;
            room->roomTallied(t);
        }
        return RoomVoteRefusal::None;
    }
    RoomAnswerRefusal roomAnswer(PhoneId phone, int answer, qint64 sinceShownMs) override {
        check(phones.count(phone) == 1, "an answer from a phone that is not in");
        check(answer >= 0 && answer <= 3, "an answer outside A..D reached the game");
        check(screen->number != 0, "an answer with no question on the room's screen");
        check(sinceShownMs == clock->now - screen->shownAtMs,
              "a tap not timed from the question's showing");
        if (question == 0)
            return RoomAnswerRefusal::NoQuestion;
        if (locked)
            return RoomAnswerRefusal::Locked;
        if (removed[std::size_t(answer)])
            return RoomAnswerRefusal::RemovedAnswer;
        taken[phone] = answer;
        return RoomAnswerRefusal::None;
    }
    // A new question, or none: the phones' answers start again.
    void show(int number) {
        question = number;
        locked = false;
        taken.clear();
    }

    Room* room = nullptr;
    const ScriptClock* clock = nullptr;
    const Screen* screen = nullptr;
    std::set<PhoneId> phones;
    std::map<PhoneId, QString> nicknames; // every phone that joined, by its id
    PhoneId lastJoined = 0;
    enum class Poll { None, Open, Closed } poll = Poll::None;
    std::array<bool, 4> removed{};
    std::map<PhoneId, int> votes;
    int question = 0; // on the game's screen
    bool locked = false;
    std::map<PhoneId, int> taken; // answers to the question on screen
};

struct Connection {
    bool open = true;    // neither closed by the room nor gone
    QByteArray lastSent; // the last frame it sent, as parsed by the test
    QString token;       // once welcomed
    PhoneId phone = 0;   // ... and the phone it is, as the game knows it
    bool inRoom = false; // welcomed and not let go
};

class Link final : public RoomLink {
public:
    void send(ConnectionId id, const QString& text) override {
        Connection& c = connections->at(id);
        check(c.open, "a frame to a closed connection");
        const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
        check(doc.isObject(), "a frame that is not a JSON object");
        const QJsonObject o = doc.object();
        const QString type = o.value(QLatin1String("type")).toString();
        static const QSet<QString> types{"welcome",    "waiting", "question", "removed", "answered",
                                         "locked",     "result",  "rank",     "poll",    "voted",
                                         "pollClosed", "verdict", "closed",   "error",   "texts"};
        if (!types.contains(type))
            fail("a message the protocol does not have", text);
        if (o.contains(QLatin1String("correct")) && type != QLatin1String("verdict") &&
            type != QLatin1String("result"))
            fail("the right answer outside a verdict or a result", text);
        const QJsonObject sent = QJsonDocument::fromJson(c.lastSent).object();
        const QString sentType = sent.value(QLatin1String("type")).toString();
        if (type == QLatin1String("welcome")) {
            check(sentType == QLatin1String("join"), "a welcome that answers no join");
            const QString token = o.value(QLatin1String("token")).toString();
            const QString nickname = o.value(QLatin1String("nickname")).toString();
            check(token.size() == 32, "a token that is not 128 bits in hex");
            const auto known = nicknames.find(token);
            if (known == nicknames.end())
                nicknames.emplace(token, nickname);
            else
                check(known->second == nickname, "a phone's nickname changed");
            check(!c.inRoom, "welcomed twice");
            // A phone new to the room, or back in it, was just told to the game; one that
            // moved to this connection was in all along.
            const auto phone = phones.find(token);
            c.phone = phone != phones.end() ? phone->second : game->lastJoined;
            phones[token] = c.phone;
            const auto name = game->nicknames.find(c.phone);
            check(name != game->nicknames.end() && name->second == nickname,
                  "welcomed with another nickname than the game was given");
            c.inRoom = true;
            c.token = token;
        } else if (type == QLatin1String("voted")) {
            check(c.inRoom, "voted to a phone that is not in");
            const int answer = o.value(QLatin1String("answer")).toInt(-1);
            if (sentType == QLatin1String("vote") || sentType == QLatin1String("answer")) {
                check(answer == sent.value(QLatin1String("answer")).toInt(-2),
                      "voted names another answer");
                votes[c.token] = answer;
            } else {
                // A phone back in the room is reminded of its vote in the open poll.
                check(sentType == QLatin1String("join"), "voted answers neither vote nor join");
                const auto earlier = votes.find(c.token);
                check(earlier != votes.end() && earlier->second == answer,
                      "a returning phone is reminded of a vote it did not cast");
            }
        } else if (type == QLatin1String("answered")) {
            check(c.inRoom, "answered to a phone that is not in");
            const int number = o.value(QLatin1String("number")).toInt(-1);
            const int answer = o.value(QLatin1String("answer")).toInt(-1);
            check(number == screen->number, "answered names another question than the one shown");
            const auto taken = game->taken.find(c.phone);
            check(taken != game->taken.end() && taken->second == answer,
                  "answered names an answer the game did not take");
            if (sentType == QLatin1String("answer"))
                check(answer == sent.value(QLatin1String("answer")).toInt(-2) &&
                          number == sent.value(QLatin1String("number")).toInt(-2),
                      "answered names another answer than the phone sent");
            else
                check(sentType == QLatin1String("join"),
                      "answered answers neither answer nor join");
        } else if (type == QLatin1String("result") || type == QLatin1String("rank")) {
            check(c.inRoom, "a result or a place to a phone that is not in");
            const int score = o.value(QLatin1String("score")).toInt(-1);
            check(score >= 0 && PhoneId(score / scoreStride) == c.phone,
                  "a result or a place sent to another phone");
        } else if (type == QLatin1String("poll") || type == QLatin1String("question") ||
                   type == QLatin1String("removed")) {
            check(o.value(QLatin1String("answers")).toArray().size() == 4, "not 4 answers");
        } else if (type == QLatin1String("closed")) {
            c.inRoom = false;
        } else if (type == QLatin1String("texts")) {
            // The game's language never changes here: only a join naming another language is
            // told the page's texts, right after its welcome.
            const QString lang = sent.value(QLatin1String("lang")).toString();
            check(c.inRoom && sentType == QLatin1String("join") && !lang.isEmpty() &&
                      lang != QLatin1String("it"),
                  "texts that answer no join in another language");
        }
    }
    void close(ConnectionId id, quint16) override {
        Connection& c = connections->at(id);
        check(c.open, "closed twice");
        c.open = false;
        c.inRoom = false;
    }

    std::map<ConnectionId, Connection>* connections = nullptr;
    const Game* game = nullptr;
    const Screen* screen = nullptr;
    std::map<QString, QString> nicknames; // by token
    std::map<QString, PhoneId> phones;    // by token
    std::map<QString, int> votes;         // the last vote each phone had counted, by token
};

class Reader {
public:
    explicit Reader(QByteArrayView bytes) : bytes_(bytes) {}
    bool atEnd() const { return at_ >= bytes_.size(); }
    quint8 byte() { return atEnd() ? 0 : quint8(bytes_[at_++]); }
    QByteArray bytes(qsizetype n) {
        const QByteArray b = bytes_.sliced(at_, std::min(n, bytes_.size() - at_)).toByteArray();
        at_ += b.size();
        return b;
    }

private:
    QByteArrayView bytes_;
    qsizetype at_ = 0;
};

QByteArray json(const QJsonObject& o) {
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader in(inputBytes(data, size));
    std::map<ConnectionId, Connection> connections;
    ScriptClock clock;
    Screen screen;
    Game game;
    game.clock = &clock;
    game.screen = &screen;
    Link link;
    link.connections = &connections;
    link.game = &game;
    link.screen = &screen;
    RoomLimits limits;
    limits.capacity = capacity;
    limits.wrongCodesPerMinute = 3;
    limits.messagesPerSecond = 8;
    limits.frameBytes = 256;
    Room room(game, link, limits, &clock);
    game.room = &room;
    const QString code = room.code();
    const QString addresses[] = {"127.0.0.1", "127.0.0.2", "::1", "127.0.0.4"};
    const QString nicknames[] = {"Anna",  "anna",  "Bruno",  "<b>",  " Carla ",
                                 "Dario", "Elena", "Franco", "Gina", "Ugo"};
    ConnectionId next = 1;

    // A connection the script names: one of those still open, by a byte.
    const auto pick = [&](quint8 b) -> std::optional<ConnectionId> {
        std::vector<ConnectionId> open;
        for (const auto& [id, c] : connections)
            if (c.open)
                open.push_back(id);
        if (open.empty())
            return std::nullopt;
        return open[b % open.size()];
    };
    const auto sendFrame = [&](ConnectionId id, const QByteArray& frame, FrameKind kind) {
        connections.at(id).lastSent = kind == FrameKind::Text ? frame : QByteArray();
        room.received(id, frame, kind);
    };

    for (int step = 0; !in.atEnd() && step < 400; ++step) {
        const quint8 op = in.byte();
        switch (op % 16) {
        case 0: {
            const ConnectionId id = next++;
            connections.emplace(id, Connection{});
            room.connected(id, addresses[in.byte() % 4]);
            break;
        }
        case 1: { // any frame
            const quint8 who = in.byte();
            const QByteArray frame = in.bytes(in.byte() * 2);
            const FrameKind kind = (op & 0x80) ? FrameKind::Binary : FrameKind::Text;
            if (op & 0x40) {
                // To any connection, closed ones too: a frame may arrive after the close.
                if (!connections.empty()) {
                    auto c = connections.begin();
                    std::advance(c, who % connections.size());
                    sendFrame(c->first, frame, kind);
                }
            } else if (const auto id = pick(who)) {
                sendFrame(*id, frame, kind);
            }
            break;
        }
        case 2: { // a join: bit 0 a wrong code, bit 1 a known token, the rest which (and in
                  // which language the page speaks)
            const auto id = pick(in.byte());
            const quint8 how = in.byte();
            if (!id)
                break;
            QJsonObject o{{"type", "join"},
                          {"code", (how & 1) ? QStringLiteral("0000") : code},
                          {"nickname", nicknames[(how >> 2) % 10]}};
            const char* const langs[] = {nullptr, "it", "en"};
            if (const char* lang = langs[(how >> 2) % 3])
                o.insert(QStringLiteral("lang"), QLatin1String(lang));
            if ((how & 2) && !link.nicknames.empty()) {
                auto t = link.nicknames.begin();
                std::advance(t, (how >> 2) % link.nicknames.size());
                o.insert(QStringLiteral("token"), t->first);
            }
            sendFrame(*id, json(o), FrameKind::Text);
            break;
        }
        case 3: { // a vote
            const auto id = pick(in.byte());
            const int answer = int(in.byte() % 6) - 1;
            if (id)
                sendFrame(*id, json({{"type", "vote"}, {"answer", answer}}), FrameKind::Text);
            break;
        }
        case 4: {
            if (const auto id = pick(in.byte())) {
                connections.at(*id).open = false;
                connections.at(*id).inRoom = false;
                room.disconnected(*id);
            }
            break;
        }
        case 5:
            clock.now += qint64(in.byte()) * 50;
            break;
        case 6: {
            const int number = in.byte() % 15 + 1;
            game.poll = Game::Poll::None;
            game.removed = {};
            game.show(number);
            screen = {number, clock.now};
            room.questionShown({number, QStringLiteral("Domanda?"), {"a", "b", "c", "d"}});
            break;
        }
        case 7: {
            const quint8 b = in.byte();
            game.poll = Game::Poll::Open;
            game.votes.clear();
            game.removed = {bool(b & 1), bool(b & 2), bool(b & 4), bool(b & 8)};
            // A poll about another question than the room's is a question shown anew.
            if (screen.number != b % 15 + 1)
                screen = {b % 15 + 1, clock.now};
            room.roomPollOpened({b % 15 + 1,
                                 QStringLiteral("Domanda?"),
                                 {"a", "b", "c", "d"},
                                 game.removed,
                                 int(in.byte()) * 100});
            break;
        }
        case 8:
            if (game.poll == Game::Poll::Open) {
                game.poll = Game::Poll::Closed;
                RoomTally t;
                t.final = true;
                room.roomTallied(t);
            }
            room.pollClosed();
            break;
        case 9: {
            const quint8 b = in.byte();
            if (game.poll == Game::Poll::Open)
                game.poll = Game::Poll::Closed;
            room.verdictGiven({VerdictGiven::Kind::Wrong, b % 15 + 1, 0, b % 6, BarColour::Wrong});
            break;
        }
        case 10:
            game.poll = Game::Poll::None;
            game.show(0);
            screen = {};
            room.gameEnded({});
            break;
        case 11:
            if (in.byte() % 8 == 0) {
                room.close();
                screen = {};
                game.show(0);
                check(game.phones.empty(), "the game still has phones after the room closed");
            }
            break;
        case 12: { // an answer: bit 0 to the question on screen, else to any number
            const auto id = pick(in.byte());
            const quint8 how = in.byte();
            const int number = (how & 1) ? screen.number : (how >> 1) % 17;
            const int answer = int(in.byte() % 6) - 1;
            if (id)
                sendFrame(*id, json({{"type", "answer"}, {"number", number}, {"answer", answer}}),
                          FrameKind::Text);
            break;
        }
        case 13: { // the fifty-fifty
            const quint8 b = in.byte();
            const std::array<bool, 4> removed{bool(b & 1), bool(b & 2), bool(b & 4), bool(b & 8)};
            const int number = (b & 0x10) ? screen.number : b % 15 + 1;
            if (number == game.question)
                for (std::size_t i = 0; i < 4; ++i)
                    game.removed[i] = game.removed[i] || removed[i];
            room.answersRemoved({number, removed});
            break;
        }
        case 14: // the contestant's SI
            game.locked = true;
            room.roomAnswersLocked({game.question});
            break;
        case 15: { // the phones judged, or ranked: every phone that ever joined
            const quint8 b = in.byte();
            if (b & 1) {
                RoomScored scored{screen.number, int(b >> 1) % 5 - 1, bool(b & 2), {}};
                for (const auto& [phone, name] : game.nicknames) {
                    const auto taken = game.taken.find(phone);
                    const int answer = taken == game.taken.end() ? -1 : taken->second;
                    scored.phones.push_back(
                        {phone, answer, answer == scored.correct, 0, int(phone) * scoreStride});
                }
                room.roomScored(scored);
            } else {
                RoomLeaderboard board;
                int rank = 0;
                for (const auto& [phone, name] : game.nicknames)
                    board.entries.push_back({phone, name, int(phone) * scoreStride, 0, ++rank});
                room.roomLeaderboard(board);
            }
            break;
        }
        }

        int inRoom = 0;
        for (const auto& [id, c] : connections)
            inRoom += c.inRoom ? 1 : 0;
        check(room.phones() == inRoom, "the room counts other phones than it welcomed");
        check(int(game.phones.size()) == room.phones(), "the game counts other phones");
        check(room.phones() <= capacity, "more phones than the room holds");
        check(room.code() == code, "the room's code changed");
    }
    return 0;
}
