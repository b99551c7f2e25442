#pragma once

// The room without its sockets (docs/sala.md): who is in it, what each phone may do, and what
// every phone is told of the game. Connections come in as numbers; what the room says to them
// goes out through a RoomLink; what the phones do to the game goes to RoomCommands.

#include "engine/game_view.h"
#include "engine/room_commands.h"
#include "room/phone_message.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>

struct RoomLimits {
    int capacity = 1000;          // phones in the room at once
    int wrongCodesPerMinute = 10; // per remote address
    int messagesPerSecond = 20;   // per connection; one more closes it
    qsizetype frameBytes = 1024;  // a larger message is refused unread
    qsizetype headBytes = 8192;   // the request head before the WebSocket handshake
    int headMs = 5000;            // ... and how long it may take to arrive
};

// Monotonic time in milliseconds; tests give the room a clock of their own.
class RoomClock {
public:
    virtual ~RoomClock() = default;
    virtual qint64 nowMs() const = 0;
};

class SteadyRoomClock final : public RoomClock {
public:
    qint64 nowMs() const override;
};

// One connection from a phone, as its server numbers it; never reused.
using ConnectionId = quint64;

// What the room does to its connections. Both calls only queue: neither may call back into
// the room.
class RoomLink {
public:
    virtual ~RoomLink() = default;
    // One text frame.
    virtual void send(ConnectionId connection, const QString& text) = 0;
    // Closes the connection after what was sent to it; the room has already forgotten it.
    virtual void close(ConnectionId connection, quint16 closeCode) = 0;
    // The number of phones in the room changed.
    virtual void phonesChanged() {}
};

// WebSocket close codes the room uses.
namespace CloseCode {
constexpr quint16 normal = 1000; // the room was switched off or is full; the phone went elsewhere
constexpr quint16 policy = 1008; // flooding
} // namespace CloseCode

class Room final {
public:
    Room(RoomCommands& commands, RoomLink& link, RoomLimits limits = {},
         const RoomClock* clock = nullptr);
    ~Room();
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;

    // The 4-digit code phones give to join (1000..9999, drawn when the room is made).
    const QString& code() const { return code_; }
    // Phones in the room now (joined connections).
    int phones() const { return int(byConnection_.size()); }
    const RoomLimits& limits() const { return limits_; }

    // Connections, as the server sees them. `address` is the remote address, by which wrong
    // codes are counted.
    void connected(ConnectionId connection, const QString& address);
    void received(ConnectionId connection, QByteArrayView frame, FrameKind kind);
    void disconnected(ConnectionId connection);
    // The room is switched off: every connection gets `closed` and is closed, every phone is
    // forgotten, and the game hears roomClosed().
    void close();

    // The game, as an observer hears it.
    void questionShown(const QuestionShown& event);
    void answersRemoved(const AnswersRemoved& event);
    void roomPollOpened(const RoomPollOpened& event);
    void roomTallied(const RoomTally& tally);
    void pollClosed();
    void roomAnswersLocked(const RoomAnswersLocked& event);
    void verdictGiven(const VerdictGiven& event);
    void roomScored(const RoomScored& event);
    void roomLeaderboard(const RoomLeaderboard& event);
    void gameEnded(const GameEnded& event);

    // The game now speaks another language: every phone in the room gets its page's texts in
    // it. Texts the room says itself are translated as they are sent.
    void languageChanged();

private:
    struct Phone {
        PhoneId id = 0;
        QString nickname;
        QString nicknameKey;
        QString token;
        std::optional<ConnectionId> connection;
        qint64 leftAtMs = 0;
        // The phone's vote in the poll numbered `votedPoll`.
        int votedPoll = 0;
        int vote = -1;
    };
    struct Connection {
        QString address;
        std::optional<PhoneId> phone;
        std::deque<qint64> recentMs; // times of the last messages, for the flood limit
    };
    // What is on screen, for phones that join now.
    struct Present {
        // With the answers the fifty-fifty removed marked, as the phones see them.
        std::optional<QuestionShown> question;
        qint64 shownAtMs = 0;               // by the room's clock: a phone's tap is timed from here
        std::optional<RoomPollOpened> poll; // of the question on screen
        bool pollOpen = false;
        qint64 pollEndsAtMs = 0;
        // The phones' own answers to the question on screen, as the game took them.
        std::unordered_map<PhoneId, int> answers;
        bool locked = false;
        std::optional<int> verdict; // the right answer, once judged
        // The judgement of the question on screen (its lines apart), and each phone's line.
        std::optional<RoomScored> scored;
        std::unordered_map<PhoneId, RoomScored::Phone> results;
    };
    // A phone's place in the last game's leaderboard; it stands until the next game's first
    // question.
    struct Place {
        int rank = 0;
        int score = 0;
    };
    // While the game is being told something, what the room sends waits, so that a phone's
    // reply comes before what its own message made happen.
    class Hold;

    void handle(ConnectionId id, Connection& c, const JoinRequest& join);
    void handle(ConnectionId id, Connection& c, const VoteRequest& vote);
    void handle(ConnectionId id, Connection& c, const AnswerRequest& answer);
    void handle(ConnectionId id, Connection& c, Refusal refusal);
    bool flooding(Connection& c);
    bool lockedOut(const QString& address);
    void countWrongCode(const QString& address);
    Phone* phoneByToken(const QString& token);
    Phone* newPhone(const QString& nickname, const QString& key);
    void forgetOldestAbsent();
    static bool speaksAnother(const JoinRequest& join);
    void enter(ConnectionId id, Connection& c, Phone& phone, bool sendTexts);
    void leave(ConnectionId id, Connection& c);
    void sendPresent(ConnectionId id, const Phone& phone);
    void endPoll();

    void send(ConnectionId id, const QString& text);
    void sendToPhones(const QString& text);
    void closeConnection(ConnectionId id, quint16 closeCode);
    void refuse(ConnectionId id, Refusal refusal);
    void flush();

    RoomCommands& commands_;
    RoomLink& link_;
    RoomLimits limits_;
    SteadyRoomClock steady_;
    const RoomClock& clock_;
    QString code_;

    std::unordered_map<ConnectionId, Connection> connections_;
    std::unordered_map<PhoneId, Phone> phones_;
    QHash<QString, PhoneId> byToken_;
    QHash<QString, PhoneId> byNickname_; // by nickname key
    std::unordered_map<ConnectionId, PhoneId> byConnection_;
    PhoneId nextPhone_ = 1;
    // Wrong codes by remote address: when each came, within the last minute.
    QHash<QString, std::deque<qint64>> wrongCodes_;

    Present present_;
    int pollSerial_ = 0;
    std::unordered_map<PhoneId, Place> places_;
    int placesOf_ = 0; // entries of the leaderboard

    int holdDepth_ = 0;
    struct Held {
        ConnectionId to = 0;
        QString text;
        std::optional<quint16> closeCode; // a close rather than a frame
    };
    std::vector<Held> held_;
};
