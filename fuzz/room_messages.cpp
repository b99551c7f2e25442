// Any bytes as a script of what happens to a room: phones connect from a few addresses, send
// frames (any bytes, or joins and votes made to get far), leave; time passes; the game shows
// questions, opens and closes its poll, gives verdicts; the room is switched off. The game is a
// small stand-in that answers votes as the real one does and, like it, ends the poll from inside
// the last vote.
//
// After every step: the room's phones are the game's phones and those the room welcomed and has
// not let go; nothing goes to a connection after it was closed or left; every frame is a message
// of the protocol; a `welcome` answers that connection's own join with the nickname its token
// has always had; `voted` answers that connection's own vote, or reminds a phone that is back of
// the vote it cast; the room's code never changes.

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

// The game's side of the room, kept small: who is in, and the poll.
class Game final : public RoomCommands {
public:
    void phoneJoined(PhoneId phone) override {
        check(!phones.count(phone), "a phone joined twice without leaving");
        phones.insert(phone);
    }
    void phoneLeft(PhoneId phone) override {
        check(phones.erase(phone) == 1, "a phone left that was not in");
    }
    void roomClosed() override { phones.clear(); }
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

    Room* room = nullptr;
    std::set<PhoneId> phones;
    enum class Poll { None, Open, Closed } poll = Poll::None;
    std::array<bool, 4> removed{};
    std::map<PhoneId, int> votes;
};

struct Connection {
    bool open = true;    // neither closed by the room nor gone
    QByteArray lastSent; // the last frame it sent, as parsed by the test
    QString token;       // once welcomed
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
        static const QSet<QString> types{"welcome",    "waiting", "question", "poll", "voted",
                                         "pollClosed", "verdict", "closed",   "error"};
        if (!types.contains(type))
            fail("a message the protocol does not have", text);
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
            c.inRoom = true;
            c.token = token;
        } else if (type == QLatin1String("voted")) {
            check(c.inRoom, "voted to a phone that is not in");
            const int answer = o.value(QLatin1String("answer")).toInt(-1);
            if (sentType == QLatin1String("vote")) {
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
        } else if (type == QLatin1String("poll")) {
            check(o.value(QLatin1String("answers")).toArray().size() == 4, "a poll without 4");
        } else if (type == QLatin1String("closed")) {
            c.inRoom = false;
        }
    }
    void close(ConnectionId id, quint16) override {
        Connection& c = connections->at(id);
        check(c.open, "closed twice");
        c.open = false;
        c.inRoom = false;
    }

    std::map<ConnectionId, Connection>* connections = nullptr;
    std::map<QString, QString> nicknames; // by token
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
    Game game;
    Link link;
    link.connections = &connections;
    RoomLimits limits;
    limits.capacity = capacity;
    limits.wrongCodesPerMinute = 3;
    limits.messagesPerSecond = 8;
    limits.frameBytes = 256;
    Room room(game, link, limits, &clock);
    game.room = &room;
    const QString code = room.code();
    const QString addresses[] = {"10.0.0.1", "10.0.0.2", "fe80::1", "10.0.0.4"};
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
        switch (op % 12) {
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
        case 2: { // a join: bit 0 a wrong code, bit 1 a known token, the rest which
            const auto id = pick(in.byte());
            const quint8 how = in.byte();
            if (!id)
                break;
            QJsonObject o{{"type", "join"},
                          {"code", (how & 1) ? QStringLiteral("0000") : code},
                          {"nickname", nicknames[(how >> 2) % 10]}};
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
            room.questionShown({number, QStringLiteral("Domanda?"), {"a", "b", "c", "d"}});
            break;
        }
        case 7: {
            const quint8 b = in.byte();
            game.poll = Game::Poll::Open;
            game.votes.clear();
            game.removed = {bool(b & 1), bool(b & 2), bool(b & 4), bool(b & 8)};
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
            room.gameEnded({});
            break;
        case 11:
            if (in.byte() % 8 == 0) {
                room.close();
                check(game.phones.empty(), "the game still has phones after the room closed");
            }
            break;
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
