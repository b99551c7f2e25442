// The room on its own: phones joining, voting, answering and being refused, and what each phone
// is told of the game, with a game, connections and a clock of the test's own.
#include "room/room.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <functional>
#include <map>

namespace {

// The game as the room sees it: records what it is told, and answers votes and answers as
// scripted.
class FakeCommands final : public RoomCommands {
public:
    // Each call is recorded as a string in the format the tests compare against.
    void phoneJoined(PhoneId phone, const QString& nickname) override {
        calls << QStringLiteral("joined %1 %2").arg(phone).arg(nickname);
    }
    void phoneLeft(PhoneId phone) override { calls << QStringLiteral("left %1").arg(phone); }
    void roomClosed() override { calls << QStringLiteral("closed"); }
    RoomVoteRefusal roomVote(PhoneId phone, int answer) override {
        calls << QStringLiteral("vote %1 %2").arg(phone).arg(answer);
        // onVote runs inside the vote call, before the result returns, so a test can make the game
        // react to a vote while the room is still handling it.
        if (onVote)
            onVote();
        return voteResult;
    }
    RoomAnswerRefusal roomAnswer(PhoneId phone, int answer, qint64 sinceShownMs) override {
        // sinceShownMs is recorded as "at N" so tests can check how the room timed the answer.
        calls << QStringLiteral("answer %1 %2 at %3").arg(phone).arg(answer).arg(sinceShownMs);
        return answerResult;
    }
    QStringList calls;
    RoomVoteRefusal voteResult = RoomVoteRefusal::None;
    RoomAnswerRefusal answerResult = RoomAnswerRefusal::None;
    std::function<void()> onVote;
};

// Connections as the test sees them: every frame each was sent, and how each was closed.
class FakeLink final : public RoomLink {
public:
    void send(ConnectionId c, const QString& text) override {
        // Every frame must be a non-empty JSON object and must not follow the connection's close;
        // a failure is recorded, and the macro returns only from send.
        const QJsonObject o = QJsonDocument::fromJson(text.toUtf8()).object();
        QVERIFY2(!o.isEmpty(), qPrintable(text));
        QVERIFY2(!closed.count(c), "a frame after the close");
        frames[c] << o;
        raw[c] << text;
    }
    void close(ConnectionId c, quint16 code) override {
        // Closing a connection twice fails the test.
        QVERIFY(!closed.count(c));
        closed[c] = code;
    }
    // Counts the room's notices that its set of phones changed.
    void phonesChanged() override { ++changes; }

    // The types of the frames connection `c` got, in order.
    QStringList types(ConnectionId c) const {
        QStringList t;
        for (const QJsonObject& o : frames.value(c))
            t << o.value(QLatin1String("type")).toString();
        return t;
    }
    // With no frames for c the index is -1 and value() gives an empty object; the const operator[]
    // does not insert an entry.
    QJsonObject last(ConnectionId c) const { return frames.value(c).value(frames[c].size() - 1); }
    QString lastError(ConnectionId c) const {
        const QJsonObject o = last(c);
        // A last frame that is not an error becomes a placeholder naming its type, so a failed
        // QCOMPARE shows what came instead.
        return o.value(QLatin1String("type")).toString() == QLatin1String("error")
                   ? o.value(QLatin1String("code")).toString()
                   : QStringLiteral("(no error: %1)")
                         .arg(o.value(QLatin1String("type")).toString());
    }
    // Only the frames are cleared; closes and the change count stay.
    void clear() { frames.clear(), raw.clear(); }

    QHash<ConnectionId, QList<QJsonObject>> frames;
    QHash<ConnectionId, QStringList> raw;
    // A std::map, so at() throws for a connection that was never closed.
    std::map<ConnectionId, quint16> closed;
    int changes = 0;
};

class ManualClock final : public RoomClock {
public:
    qint64 nowMs() const override { return now; }
    qint64 now = 1000000;
};

// The nickname field is always sent, even when empty; the token is added only when non-empty, so a
// rejoin sends an empty nickname beside its token.
QByteArray join(const QString& code, const QString& nickname, const QString& token = {}) {
    QJsonObject o{{"type", "join"}, {"code", code}, {"nickname", nickname}};
    if (!token.isEmpty())
        o.insert(QStringLiteral("token"), token);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QByteArray vote(int answer) {
    return QJsonDocument(QJsonObject{{"type", "vote"}, {"answer", answer}})
        .toJson(QJsonDocument::Compact);
}

QByteArray answer(int number, int answer) {
    return QJsonDocument(QJsonObject{{"type", "answer"}, {"number", number}, {"answer", answer}})
        .toJson(QJsonDocument::Compact);
}

// A room with its fakes; connection numbers are the test's own.
struct Fixture {
    // room is declared last, so the fakes and clock it is handed exist before it is built and
    // outlive it.
    explicit Fixture(RoomLimits limits = {}) : room(commands, link, limits, &clock) {}
    // Connects `c` from `address` and joins it as `nickname`; returns its token.
    QString enter(ConnectionId c, const QString& nickname,
                  const QString& address = QStringLiteral("127.0.0.1")) {
        room.connected(c, address);
        send(c, join(room.code(), nickname));
        // The token is read from the first frame; if the join was refused, that frame is an error
        // and the result is empty.
        return link.frames.value(c).value(0).value(QLatin1String("token")).toString();
    }
    void send(ConnectionId c, const QByteArray& frame) { room.received(c, frame, FrameKind::Text); }

    FakeCommands commands;
    FakeLink link;
    ManualClock clock;
    Room room;
};

// removed defaults to all false, so every answer is shown.
QuestionShown question(int number, std::array<bool, 4> removed = {}) {
    return {number,
            QStringLiteral("Domanda %1?").arg(number),
            {QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Gamma"),
             QStringLiteral("Delta")},
            removed};
}

// The answers of question(), as a phone is sent them.
const QJsonArray allAnswers{"Alfa", "Beta", "Gamma", "Delta"};

// countdownMs is in milliseconds; phones are sent it in whole seconds.
RoomPollOpened poll(int number, int countdownMs, std::array<bool, 4> removed = {}) {
    return {number,
            QStringLiteral("Domanda %1?").arg(number),
            {QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Gamma"),
             QStringLiteral("Delta")},
            removed,
            countdownMs};
}

} // namespace

class TestRoom : public QObject {
    Q_OBJECT
private slots:
    void codeIsFourDigits();
    void joinVoteAndLeave();
    void refusals_data();
    void refusals();
    void voteRefusalsFromTheGame_data();
    void voteRefusalsFromTheGame();
    void fullRoomClosesTheConnection();
    void wrongCodesLockTheAddressOut();
    void floodingClosesTheConnection();
    void steadyMessagesNeverFlood();
    void answerRefusals_data();
    void answerRefusals();
    void answersAreTimedByTheRoomsClock();
    void anAnswerInTheRoomsPollIsAlsoTheVote();
    void gameEventsBecomeMessages();
    void resultsAndRanksGoEachToItsOwnPhone();
    void noPhoneLearnsTheAnswerOrAnotherPhone();
    void lateJoinerGetsThePresent();
    void returningPhoneKeepsNameAndVote();
    void secondConnectionOfAPhoneReplacesTheFirst();
    void replyComesBeforeWhatItCaused();
    void phonesThatLeftAreForgottenOldestFirst();
    void closeTellsEveryoneAndTheGame();
};

void TestRoom::codeIsFourDigits() {
    // Fifty fresh rooms are made, and each code must be four digits with no leading zero.
    for (int i = 0; i < 50; ++i) {
        Fixture f;
        QVERIFY2(
            QRegularExpression(QStringLiteral("^[1-9][0-9]{3}$")).match(f.room.code()).hasMatch(),
            qPrintable(f.room.code()));
    }
}

void TestRoom::joinVoteAndLeave() {
    Fixture f;
    const QString token = f.enter(1, QStringLiteral("Anna"));
    // With no question on screen, a joined phone is told welcome and then waiting.
    QCOMPARE(f.link.types(1), (QStringList{"welcome", "waiting"}));
    QCOMPARE(f.link.frames[1][0].value("nickname").toString(), QStringLiteral("Anna"));
    QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(token).hasMatch(),
             qPrintable(token));
    QCOMPARE(f.room.phones(), 1);
    QCOMPARE(f.commands.calls, QStringList{"joined 1 Anna"});

    f.enter(2, QStringLiteral("Bruno"));
    // Each phone gets its own token.
    QVERIFY(f.link.frames[2][0].value("token").toString() != token);
    f.send(2, vote(3));
    QCOMPARE(f.link.types(2).last(), QStringLiteral("voted"));
    QCOMPARE(f.link.last(2).value("answer").toInt(), 3);

    // Losing a connection is not a close: the game hears left, nothing is closed, and the room
    // holds one phone.
    f.room.disconnected(1);
    QCOMPARE(f.room.phones(), 1);
    QCOMPARE(f.commands.calls,
             (QStringList{"joined 1 Anna", "joined 2 Bruno", "vote 2 3", "left 1"}));
    QVERIFY(f.link.closed.empty());
    // Two joins and one leave make three notices.
    QCOMPARE(f.link.changes, 3);
}

// One connection sends the frames; its last reply is the refusal, the game hears nothing of it
// and the connection stays open.
void TestRoom::refusals_data() {
    QTest::addColumn<QList<QByteArray>>("frames");
    QTest::addColumn<QString>("error");
    const QString right = QStringLiteral("RIGHT"); // replaced by the room's code
    const auto j = [&](const QString& nickname, const QString& token = {}) {
        return join(right, nickname, token);
    };
    QTest::newRow("vote before joining") << QList<QByteArray>{vote(1)} << "not-joined";
    QTest::newRow("second join") << QList<QByteArray>{j("Carla"), j("Carla2")} << "already-joined";
    QTest::newRow("wrong code") << QList<QByteArray>{join("0000", "Carla")} << "bad-code";
    // The code is compared exactly and is not trimmed.
    QTest::newRow("code with spaces") << QList<QByteArray>{join(" RIGHT", "Carla")} << "bad-code";
    QTest::newRow("nickname taken") << QList<QByteArray>{j("Anna")} << "nickname-taken";
    // Anna is joined by refusals() itself; nicknames are matched after trimming and case folding.
    QTest::newRow("nickname taken, other case")
        << QList<QByteArray>{j(QStringLiteral(" aNNa"))} << "nickname-taken";
    QTest::newRow("markup nickname") << QList<QByteArray>{j("<b>x</b>")} << "bad-nickname";
    // A token the room never issued is refused, even with a valid nickname.
    QTest::newRow("unknown token") << QList<QByteArray>{j("Carla", "00112233")} << "bad-token";
    QTest::newRow("malformed") << QList<QByteArray>{"{\"type\":"} << "malformed";
    QTest::newRow("unknown type") << QList<QByteArray>{R"({"type":"pick","answer":1})"}
                                  << "unknown-type";
    QTest::newRow("answer out of range after joining")
        << QList<QByteArray>{j("Carla"), vote(9)} << "bad-answer";
    QTest::newRow("own answer before joining") << QList<QByteArray>{answer(1, 1)} << "not-joined";
    // 1025 bytes are one over the room's default frame limit.
    QTest::newRow("too big") << QList<QByteArray>{QByteArray(1025, ' ')} << "too-big";
}

void TestRoom::refusals() {
    QFETCH(QList<QByteArray>, frames);
    QFETCH(QString, error);
    Fixture f;
    // Anna is phone 1, so a join that succeeds on connection 7 becomes phone 2.
    f.enter(1, QStringLiteral("Anna"));
    f.commands.calls.clear();
    f.room.connected(7, QStringLiteral("127.0.0.7"));
    // frame is a copy, so replacing RIGHT with the room's code leaves the data row as it was.
    for (QByteArray frame : frames)
        f.send(7, frame.replace("RIGHT", f.room.code().toLatin1()));
    QCOMPARE(f.link.lastError(7), error);
    QVERIFY(!f.link.last(7).value("text").toString().isEmpty());
    QVERIFY(f.link.closed.empty());
    // A join that went through is the only thing the game hears.
    QVERIFY(f.commands.calls.isEmpty() || f.commands.calls == QStringList{"joined 2 Carla"});
    // The joined phone heard nothing of the refusals.
    QCOMPARE(f.link.types(1), (QStringList{"welcome", "waiting"}));
}

void TestRoom::voteRefusalsFromTheGame_data() {
    QTest::addColumn<RoomVoteRefusal>("refusal");
    QTest::addColumn<QString>("error");
    QTest::newRow("no poll") << RoomVoteRefusal::NoPoll << "no-poll";
    QTest::newRow("poll over") << RoomVoteRefusal::PollOver << "poll-over";
    // Both kinds of unusable answer reach the phone as bad-answer.
    QTest::newRow("removed answer") << RoomVoteRefusal::RemovedAnswer << "bad-answer";
    QTest::newRow("no such answer") << RoomVoteRefusal::NoSuchAnswer << "bad-answer";
}

void TestRoom::voteRefusalsFromTheGame() {
    QFETCH(RoomVoteRefusal, refusal);
    QFETCH(QString, error);
    Fixture f;
    f.enter(1, QStringLiteral("Anna"));
    f.commands.voteResult = refusal;
    f.send(1, vote(2));
    QCOMPARE(f.link.lastError(1), error);
    // Answer 2 is in range, so the room passes the vote on and relays the game's refusal.
    QCOMPARE(f.commands.calls.last(), QStringLiteral("vote 1 2"));
    QVERIFY(f.link.closed.empty());
}

void TestRoom::fullRoomClosesTheConnection() {
    RoomLimits limits;
    limits.capacity = 3;
    Fixture f(limits);
    f.enter(1, QStringLiteral("A"));
    f.enter(2, QStringLiteral("B"));
    f.enter(3, QStringLiteral("C"));
    // The fourth phone is told room-full and then closed normally, and it is the only connection
    // closed.
    f.enter(4, QStringLiteral("D"));
    QCOMPARE(f.link.lastError(4), QStringLiteral("room-full"));
    QCOMPARE(f.link.last(4).value("text").toString(), QString::fromUtf8("La sala è piena"));
    QCOMPARE(f.link.closed.at(4), CloseCode::normal);
    QCOMPARE(f.link.closed.size(), std::size_t(1));
    QCOMPARE(f.room.phones(), 3);

    // A place frees when a phone leaves.
    f.room.disconnected(2);
    // The refused D never joined, so its nickname is free once phone 2's leaving frees a place.
    f.enter(5, QStringLiteral("D"));
    QCOMPARE(f.link.types(5).first(), QStringLiteral("welcome"));
    QCOMPARE(f.room.phones(), 3);
}

void TestRoom::wrongCodesLockTheAddressOut() {
    RoomLimits limits;
    limits.wrongCodesPerMinute = 3;
    Fixture f(limits);
    // Any code other than the room's will do.
    const QString bad = f.room.code() == QLatin1String("1111") ? "2222" : "1111";
    const QString home = QStringLiteral("127.0.1.50");
    f.room.connected(1, home);
    for (int i = 0; i < 3; ++i) {
        f.send(1, join(bad, QStringLiteral("Ladro")));
        QCOMPARE(f.link.lastError(1), QStringLiteral("bad-code"));
        // Wrong codes go in at t, t+1000 and t+2000, and the clock ends at t+3000.
        f.clock.now += 1000;
    }
    // A new connection from the same address, with the right code: still refused.
    f.room.connected(2, home);
    // The lockout is on the address, so a new connection with the right code is refused too.
    f.send(2, join(f.room.code(), QStringLiteral("Ladro")));
    QCOMPARE(f.link.lastError(2), QStringLiteral("locked-out"));
    f.send(1, join(f.room.code(), QStringLiteral("Ladro")));
    QCOMPARE(f.link.lastError(1), QStringLiteral("locked-out"));
    // Another address is not concerned.
    f.enter(3, QStringLiteral("Onesto"), QStringLiteral("127.0.1.51"));
    QCOMPARE(f.link.types(3).first(), QStringLiteral("welcome"));
    // A minute after the first wrong code, one more try is allowed.
    f.clock.now += 60000 - 3000 - 1;
    f.send(2, join(f.room.code(), QStringLiteral("Ladro")));
    QCOMPARE(f.link.lastError(2), QStringLiteral("locked-out"));
    f.clock.now += 1;
    f.send(2, join(f.room.code(), QStringLiteral("Ladro")));
    QCOMPARE(f.link.types(2).last(), QStringLiteral("waiting"));
    // A lockout does not close any connection.
    QVERIFY(f.link.closed.empty());
}

void TestRoom::floodingClosesTheConnection() {
    RoomLimits limits;
    limits.messagesPerSecond = 5;
    Fixture f(limits);
    // The join counts as message 1, at time t.
    f.enter(1, QStringLiteral("Anna")); // message 1
    f.enter(2, QStringLiteral("Bruno"));
    for (int i = 0; i < 4; ++i) {
        f.clock.now += 100;
        // Votes at t+100 to t+400 are messages 2 to 5, all allowed.
        f.send(1, vote(i % 4)); // messages 2..5
    }
    QCOMPARE(f.link.types(1).last(), QStringLiteral("voted"));
    QVERIFY(f.link.closed.empty());
    f.clock.now += 100;
    // At t+500 this is the sixth message within a second: the phone is told flood, closed with the
    // policy code and removed, and the game hears that it left.
    f.send(1, vote(0)); // the sixth within a second
    QCOMPARE(f.link.lastError(1), QStringLiteral("flood"));
    QCOMPARE(f.link.closed.at(1), CloseCode::policy);
    QCOMPARE(f.commands.calls.last(), QStringLiteral("left 1"));
    QCOMPARE(f.room.phones(), 1);
    // Nothing more is read from it, and the other phone is untouched.
    const int frames = f.link.frames[1].size();
    // Frames from the closed connection are ignored; FakeLink would also fail on any frame sent
    // after the close.
    f.send(1, vote(1));
    QCOMPARE(f.link.frames[1].size(), frames);
    f.send(2, vote(2));
    QCOMPARE(f.link.types(2).last(), QStringLiteral("voted"));
}

void TestRoom::steadyMessagesNeverFlood() {
    RoomLimits limits;
    limits.messagesPerSecond = 5;
    Fixture f(limits);
    f.enter(1, QStringLiteral("Anna"));
    for (int i = 0; i < 40; ++i) {
        // With the join at t, the vote at t+1000 makes six messages within a closed one-second
        // span; since no flood is expected, a message exactly one second old no longer counts.
        f.clock.now += 200; // five a second, exactly the limit
        f.send(1, vote(i % 4));
    }
    QVERIFY(f.link.closed.empty());
    // All 40 votes went through.
    QCOMPARE(f.link.types(1).count(QStringLiteral("voted")), 40);
}

// One phone answers with a question on screen (or none); its last reply is the refusal, and
// the refused answer is nowhere: not in the game when the room refused it itself, not in what
// the phone is shown when its page reloads.
void TestRoom::answerRefusals_data() {
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("onScreen"); // the question on screen; 0 for none
    QTest::addColumn<RoomAnswerRefusal>("gameSays");
    QTest::addColumn<QString>("error");
    // Whether the game was asked at all; false means the room refused the answer on its own.
    QTest::addColumn<bool>("gameAsked");
    const auto none = RoomAnswerRefusal::None;
    QTest::newRow("after the contestant's SI")
        << answer(3, 1) << 3 << RoomAnswerRefusal::Locked << "locked" << true;
    QTest::newRow("removed by the fifty-fifty")
        << answer(3, 1) << 3 << RoomAnswerRefusal::RemovedAnswer << "bad-answer" << true;
    QTest::newRow("not one of A..D, as the game says")
        << answer(3, 1) << 3 << RoomAnswerRefusal::NoSuchAnswer << "bad-answer" << true;
    // Answer 4 is out of range, so the room refuses it without asking the game.
    QTest::newRow("nonexistent answer") << answer(3, 4) << 3 << none << "bad-answer" << false;
    QTest::newRow("no question on screen") << answer(1, 1) << 0 << none << "no-question" << false;
    QTest::newRow("no question, as the game says")
        << answer(3, 1) << 3 << RoomAnswerRefusal::NoQuestion << "no-question" << true;
    // Any number other than the one on screen, earlier or later, is stale-question.
    QTest::newRow("stale question number")
        << answer(2, 1) << 3 << none << "stale-question" << false;
    QTest::newRow("a later question's number")
        << answer(4, 1) << 3 << none << "stale-question" << false;
    // 16 is no question's number, so the frame already fails to parse.
    QTest::newRow("not a question's number") << answer(16, 1) << 3 << none << "malformed" << false;
}

void TestRoom::answerRefusals() {
    QFETCH(QByteArray, frame);
    QFETCH(int, onScreen);
    QFETCH(RoomAnswerRefusal, gameSays);
    QFETCH(QString, error);
    QFETCH(bool, gameAsked);
    Fixture f;
    const QString token = f.enter(1, QStringLiteral("Anna"));
    f.enter(2, QStringLiteral("Bruno"));
    if (onScreen)
        f.room.questionShown(question(onScreen));
    f.commands.answerResult = gameSays;
    f.commands.calls.clear();
    f.link.clear();

    f.send(1, frame);
    QCOMPARE(f.link.types(1), QStringList{"error"});
    QCOMPARE(f.link.lastError(1), error);
    QVERIFY(!f.link.last(1).value("text").toString().isEmpty());
    // The clock has not moved since the question was shown, so an answer the room passes on is
    // timed at 0.
    QCOMPARE(f.commands.calls,
             gameAsked ? QStringList{QStringLiteral("answer 1 1 at 0")} : QStringList{});
    // The other phone hears nothing of the refusal.
    QVERIFY(f.link.frames[2].isEmpty());
    QVERIFY(f.link.closed.empty());

    f.room.connected(9, QStringLiteral("127.0.0.1"));
    // A reload by token on a fresh connection replays the phone's state; the absence of an
    // answered frame shows that the refused answer was not kept.
    f.send(9, join(f.room.code(), QString(), token));
    QVERIFY2(!f.link.types(9).contains(QStringLiteral("answered")),
             qPrintable(f.link.raw[9].join(' ')));
}

// A tap is timed from when the room was told of the question, by the room's own clock; a
// changed answer is timed anew.
void TestRoom::answersAreTimedByTheRoomsClock() {
    Fixture f;
    f.enter(1, QStringLiteral("Anna"));
    f.enter(2, QStringLiteral("Bruno"));
    f.clock.now = 50000;
    f.room.questionShown(question(5));
    f.commands.calls.clear();
    f.link.clear();
    // The question was shown at 50000, so this answer is timed at 1234.
    f.clock.now = 51234;
    f.send(1, answer(5, 2));
    f.clock.now = 52000;
    f.send(2, answer(5, 0));
    f.clock.now = 53500;
    // The changed answer is timed again from the same showing, at 3500, and each accepted answer
    // is echoed only to its sender.
    f.send(1, answer(5, 3));
    QCOMPARE(f.commands.calls,
             (QStringList{"answer 1 2 at 1234", "answer 2 0 at 2000", "answer 1 3 at 3500"}));
    QCOMPARE(f.link.frames[1],
             (QList<QJsonObject>{{{"type", "answered"}, {"number", 5}, {"answer", 2}},
                                 {{"type", "answered"}, {"number", 5}, {"answer", 3}}}));
    QCOMPARE(f.link.frames[2],
             (QList<QJsonObject>{{{"type", "answered"}, {"number", 5}, {"answer", 0}}}));

    // The next question is timed from its own showing.
    f.clock.now = 60000;
    f.room.questionShown(question(6));
    f.clock.now = 60007;
    f.send(2, answer(6, 1));
    // 60007 minus the showing at 60000 gives 7.
    QCOMPARE(f.commands.calls.last(), QStringLiteral("answer 2 1 at 7"));
}

void TestRoom::anAnswerInTheRoomsPollIsAlsoTheVote() {
    Fixture f;
    const QString anna = f.enter(1, QStringLiteral("Anna"));
    f.enter(2, QStringLiteral("Bruno"));
    f.room.questionShown(question(2));
    f.commands.calls.clear();
    // Before the poll an answer is only an answer.
    f.send(1, answer(2, 0));
    // With no poll open, only the game's answer call is made.
    QCOMPARE(f.commands.calls, QStringList{"answer 1 0 at 0"});

    f.room.roomPollOpened(poll(2, 15000));
    f.commands.calls.clear();
    f.link.clear();
    // Once the poll is open, an answer also casts the vote: the game is asked about the answer
    // first and then the vote, and the phone hears answered and then voted.
    f.send(1, answer(2, 1));
    QCOMPARE(f.commands.calls, (QStringList{"answer 1 1 at 0", "vote 1 1"}));
    QCOMPARE(f.link.frames[1],
             (QList<QJsonObject>{{{"type", "answered"}, {"number", 2}, {"answer", 1}},
                                 {{"type", "voted"}, {"answer", 1}}}));
    // A vote the poll refuses leaves the answer standing, and is worth no error.
    f.commands.voteResult = RoomVoteRefusal::PollOver;
    f.send(1, answer(2, 3));
    // Neither voted nor an error follows the answered frame.
    QCOMPARE(f.link.types(1), (QStringList{"answered", "voted", "answered"}));
    // An answer the game refuses is no vote either.
    f.commands.answerResult = RoomAnswerRefusal::RemovedAnswer;
    f.commands.calls.clear();
    f.send(1, answer(2, 0));
    QCOMPARE(f.commands.calls, QStringList{"answer 1 0 at 0"});
    // The refused answer is not passed on as a vote.
    QCOMPARE(f.link.lastError(1), QStringLiteral("bad-answer"));
    f.commands.answerResult = RoomAnswerRefusal::None;
    f.commands.voteResult = RoomVoteRefusal::None;

    // A page reloaded now is shown both, each as it stands: the vote B, the answer D.
    f.room.connected(9, QStringLiteral("127.0.0.1"));
    f.send(9, join(f.room.code(), QString(), anna));
    // The replay puts the poll and the vote before the answer, and the vote shown is the last one
    // the poll took, not the later answer.
    QCOMPARE(f.link.types(9), (QStringList{"welcome", "question", "poll", "voted", "answered"}));
    QCOMPARE(f.link.frames[9][3].value("answer").toInt(), 1);
    QCOMPARE(f.link.frames[9][4],
             (QJsonObject{{"type", "answered"}, {"number", 2}, {"answer", 3}}));

    // The last vote closes the poll: the phone hears its answer and its vote first.
    f.commands.onVote = [&] { f.room.roomTallied({{0, 1, 1, 0}, 2, {0, 50, 50, 0}, true, false}); };
    f.send(2, answer(2, 2));
    QCOMPARE(f.link.types(2), (QStringList{"answered", "voted", "pollClosed"}));
    f.commands.calls.clear();
    f.send(2, answer(2, 1));
    // With the poll closed, an answer is only an answer again.
    QCOMPARE(f.commands.calls, QStringList{"answer 2 1 at 0"});
    QCOMPARE(f.link.types(2).last(), QStringLiteral("answered"));
}

void TestRoom::gameEventsBecomeMessages() {
    Fixture f;
    f.enter(1, QStringLiteral("Anna"));
    f.link.clear();

    f.room.questionShown(question(4));
    f.room.answersRemoved({4, {false, true, false, true}});
    f.room.roomPollOpened(poll(4, 15000, {false, true, false, true}));
    // A tally that does not close the poll sends phones nothing; the next one closes it and gives
    // the single pollClosed.
    f.room.roomTallied({{1, 0, 0, 0}, 1, {100, 0, 0, 0}, false, false});
    f.room.roomTallied({{1, 0, 2, 0}, 3, {33, 0, 67, 0}, true, false});
    // Closing a poll that is already closed sends nothing.
    f.room.pollClosed(); // already closed: nothing more
    f.room.roomAnswersLocked({4});
    f.room.verdictGiven({VerdictGiven::Kind::Wrong, 4, 0, 3, BarColour::Wrong});
    f.room.roomScored({4, 2, false, {{1, 0, false, 0, 6}}});
    RoomLeaderboard board;
    board.entries = {{7, QStringLiteral("Zoe"), 9, 1500, 1},
                     {1, QStringLiteral("Anna"), 6, 800, 2}};
    f.room.roomLeaderboard(board);
    // After the game ends, the phone is sent waiting.
    f.room.gameEnded({GameEnded::How::Lost, 4, 1234});
    f.room.verdictGiven({VerdictGiven::Kind::Right, 5, 0, 0, BarColour::Rest});
    // A walk-away: nobody scores, no answer is shown.
    f.room.questionShown(question(6));
    f.room.roomScored({6, -1, true, {{1, 3, false, 0, 0}}});

    QCOMPARE(f.link.types(1),
             (QStringList{"question", "removed", "poll", "pollClosed", "locked", "verdict",
                          "result", "rank", "waiting", "verdict", "question", "result"}));
    const QList<QJsonObject>& m = f.link.frames[1];
    QCOMPARE(m[0], (QJsonObject{{"type", "question"},
                                {"number", 4},
                                {"question", "Domanda 4?"},
                                {"answers", allAnswers}}));
    // Removed answers become null in their place, so the remaining answers keep their positions.
    const QJsonArray two{"Alfa", QJsonValue::Null, "Gamma", QJsonValue::Null};
    QCOMPARE(m[1], (QJsonObject{{"type", "removed"}, {"number", 4}, {"answers", two}}));
    // The 15000 ms countdown is sent as 15 seconds.
    QCOMPARE(m[2], (QJsonObject{{"type", "poll"},
                                {"number", 4},
                                {"question", "Domanda 4?"},
                                {"answers", two},
                                {"seconds", 15}}));
    QCOMPARE(m[4], (QJsonObject{{"type", "locked"}, {"number", 4}}));
    QCOMPARE(m[5], (QJsonObject{{"type", "verdict"}, {"number", 4}, {"correct", 2}}));
    QCOMPARE(m[6], (QJsonObject{{"type", "result"},
                                {"number", 4},
                                {"correct", 2},
                                {"answer", 0},
                                {"right", false},
                                {"points", 0},
                                {"score", 6},
                                {"walkedAway", false}}));
    // of counts every leaderboard entry, including entry 7, which no phone in this room has.
    QCOMPARE(m[7], (QJsonObject{{"type", "rank"}, {"rank", 2}, {"of", 2}, {"score", 6}}));
    // A list that names no answer.
    QCOMPARE(m[9], (QJsonObject{{"type", "verdict"}, {"number", 5}, {"correct", -1}}));
    QCOMPARE(m[11], (QJsonObject{{"type", "result"},
                                 {"number", 6},
                                 {"correct", -1},
                                 {"answer", 3},
                                 {"right", false},
                                 {"points", 0},
                                 {"score", 0},
                                 {"walkedAway", true}}));
}

// Each phone in the room gets its own line of the judgement and its own place, and nothing of
// any other phone; a phone that left is told nothing, one the game did not judge gets no line.
void TestRoom::resultsAndRanksGoEachToItsOwnPhone() {
    Fixture f;
    f.enter(1, QStringLiteral("Anna"));
    f.enter(2, QStringLiteral("Bruno"));
    f.enter(3, QStringLiteral("Carla"));
    f.enter(4, QStringLiteral("Dario"));
    f.room.questionShown(question(3));
    // Carla leaves after the question is shown but before the judgement.
    f.room.disconnected(3);
    f.link.clear();

    f.room.roomAnswersLocked({3});
    f.room.verdictGiven({VerdictGiven::Kind::Right, 3, 2, 3, BarColour::Rest});
    // Dario is not in the scoring, and Carla is but has left.
    f.room.roomScored({3, 2, false, {{1, 2, true, 3, 6}, {2, 0, false, 0, 1}, {3, 2, true, 3, 3}}});
    RoomLeaderboard board;
    board.entries = {{1, QStringLiteral("Anna"), 6, 900, 1},
                     {3, QStringLiteral("Carla"), 3, 400, 2},
                     {2, QStringLiteral("Bruno"), 1, 100, 3}};
    f.room.roomLeaderboard(board);

    QCOMPARE(f.link.types(1), (QStringList{"locked", "verdict", "result", "rank"}));
    QCOMPARE(f.link.frames[1][2], (QJsonObject{{"type", "result"},
                                               {"number", 3},
                                               {"correct", 2},
                                               {"answer", 2},
                                               {"right", true},
                                               {"points", 3},
                                               {"score", 6},
                                               {"walkedAway", false}}));
    QCOMPARE(f.link.frames[1][3],
             (QJsonObject{{"type", "rank"}, {"rank", 1}, {"of", 3}, {"score", 6}}));
    QCOMPARE(f.link.frames[2][2], (QJsonObject{{"type", "result"},
                                               {"number", 3},
                                               {"correct", 2},
                                               {"answer", 0},
                                               {"right", false},
                                               {"points", 0},
                                               {"score", 1},
                                               {"walkedAway", false}}));
    QCOMPARE(f.link.frames[2][3],
             (QJsonObject{{"type", "rank"}, {"rank", 3}, {"of", 3}, {"score", 1}}));
    // Dario gets the broadcasts but no result or rank, and Carla gets nothing.
    QCOMPARE(f.link.types(4), (QStringList{"locked", "verdict"}));
    QVERIFY(f.link.frames[3].isEmpty());
    // No nickname appears, not even the phone's own, and neither does the fourth field of any
    // leaderboard entry, not even to that entry's own phone.
    for (ConnectionId c : {1, 2, 4})
        for (const QString& text : f.link.raw[c])
            for (const char* name : {"Anna", "Bruno", "Carla", "Dario", "900", "400"})
                QVERIFY2(!text.contains(QLatin1String(name)), qPrintable(text));
}

// The right answer is in nothing before the verdict, and nothing of one phone reaches another.
void TestRoom::noPhoneLearnsTheAnswerOrAnotherPhone() {
    Fixture f;
    f.enter(1, QStringLiteral("Anna"));
    f.enter(2, QStringLiteral("Bruno"));
    f.room.questionShown(question(1));
    f.room.roomPollOpened(poll(1, 15000));
    f.send(1, vote(1));
    // A malformed vote whose answer is a nickname; phone 2 must still see no trace of it.
    f.send(1, R"({"type":"vote","answer":"Anna"})");
    f.send(1, answer(1, 2));
    f.room.roomTallied({{0, 0, 1, 0}, 1, {0, 0, 100, 0}, true, false});
    f.room.roomAnswersLocked({1});
    for (ConnectionId c : {1, 2}) {
        for (const QJsonObject& o : f.link.frames[c])
            QVERIFY2(!o.contains(QLatin1String("correct")), qPrintable(f.link.raw[c].join(' ')));
    }
    for (const QString& text : f.link.raw[2]) {
        QVERIFY2(!text.contains(QLatin1String("Anna")), qPrintable(text));
        QVERIFY2(!text.contains(QLatin1String("voted")), qPrintable(text));
        QVERIFY2(!text.contains(QLatin1String("answered")), qPrintable(text));
    }
    // Phone 2 gets only broadcasts, none of phone 1's replies.
    QCOMPARE(f.link.types(2),
             (QStringList{"welcome", "waiting", "question", "poll", "pollClosed", "locked"}));
}

void TestRoom::lateJoinerGetsThePresent() {
    Fixture f;
    const QString anna = f.enter(1, QStringLiteral("Anna"));
    // Anna's page, reloaded on a new connection: what it is shown of the present.
    ConnectionId reload = 100;
    // Each reload uses a new connection id, counting up from 101, all from the same address.
    const auto reloadAnna = [&] {
        ++reload;
        f.room.connected(reload, QStringLiteral("127.0.0.1"));
        f.send(reload, join(f.room.code(), QString(), anna));
        return f.link.types(reload);
    };
    f.room.questionShown(question(7));
    f.enter(2, QStringLiteral("Bruno"));
    // A phone that joins during a question is sent the question instead of waiting.
    QCOMPARE(f.link.types(2), (QStringList{"welcome", "question"}));
    QCOMPARE(f.link.last(2), (QJsonObject{{"type", "question"},
                                          {"number", 7},
                                          {"question", "Domanda 7?"},
                                          {"answers", allAnswers}}));

    f.room.answersRemoved({7, {true, false, false, true}});
    f.send(1, answer(7, 2));
    f.room.roomPollOpened(poll(7, 15000, {true, false, false, true}));
    f.clock.now += 5500; // 9.5 s left: the phone is told 10
    f.enter(3, QStringLiteral("Carla"));
    QCOMPARE(f.link.types(3), (QStringList{"welcome", "question", "poll"}));
    // Carla's question already reflects the removal: answers 0 and 3 are null.
    QCOMPARE(f.link.frames[3][1].value("answers").toArray(),
             (QJsonArray{QJsonValue::Null, "Beta", "Gamma", QJsonValue::Null}));
    QCOMPARE(f.link.last(3).value("seconds").toInt(), 10);
    QVERIFY(f.link.last(3).value("answers").toArray()[0].isNull());
    // Anna answered before the poll opened, so her reload shows answered but no voted.
    QCOMPARE(reloadAnna(), (QStringList{"welcome", "question", "poll", "answered"}));

    // Once the poll is closed, a new phone gets only the question.
    f.room.roomTallied({{}, 0, {}, true, true});
    f.enter(4, QStringLiteral("Dario"));
    QCOMPARE(f.link.types(4), (QStringList{"welcome", "question"}));

    f.room.roomAnswersLocked({7});
    f.enter(5, QStringLiteral("Elena"));
    // After the lock, a new phone is also told locked.
    QCOMPARE(f.link.types(5), (QStringList{"welcome", "question", "locked"}));

    f.room.verdictGiven({VerdictGiven::Kind::Right, 7, 2, 3, BarColour::Rest});
    f.room.roomScored({7, 2, false, {{1, 2, true, 7, 7}, {2, -1, false, 0, 0}}});
    f.enter(6, QStringLiteral("Franco"));
    // A new phone gets the verdict but no result, since the game did not score it.
    QCOMPARE(f.link.types(6), (QStringList{"welcome", "question", "locked", "verdict"}));
    QCOMPARE(f.link.last(6).value("correct").toInt(), 2);
    // The replayed answer comes right after the question and before locked, and the closed poll is
    // not replayed.
    QCOMPARE(reloadAnna(),
             (QStringList{"welcome", "question", "answered", "locked", "verdict", "result"}));
    QCOMPARE(f.link.last(reload), (QJsonObject{{"type", "result"},
                                               {"number", 7},
                                               {"correct", 2},
                                               {"answer", 2},
                                               {"right", true},
                                               {"points", 7},
                                               {"score", 7},
                                               {"walkedAway", false}}));

    RoomLeaderboard board;
    board.entries = {{1, QStringLiteral("Anna"), 7, 2000, 1},
                     {2, QStringLiteral("Bruno"), 0, 0, 2}};
    f.room.roomLeaderboard(board);
    f.room.gameEnded({});
    f.enter(7, QStringLiteral("Gina"));
    // After the game ends, a new phone just waits, while Anna's reload also brings her rank from
    // the last leaderboard.
    QCOMPARE(f.link.types(7), (QStringList{"welcome", "waiting"}));
    QCOMPARE(reloadAnna(), (QStringList{"welcome", "waiting", "rank"}));
    QCOMPARE(f.link.last(reload),
             (QJsonObject{{"type", "rank"}, {"rank", 1}, {"of", 2}, {"score", 7}}));

    // The next game's first question ends the leaderboard.
    f.room.questionShown(question(1));
    QCOMPARE(reloadAnna(), (QStringList{"welcome", "question"}));
}

void TestRoom::returningPhoneKeepsNameAndVote() {
    Fixture f;
    const QString token = f.enter(1, QStringLiteral("Anna"));
    f.room.questionShown(question(2));
    f.room.roomPollOpened(poll(2, 15000));
    f.send(1, vote(2));
    f.room.disconnected(1);
    // The phone no longer counts, but the room still remembers it.
    QCOMPARE(f.room.phones(), 0);

    // Its nickname is still its own.
    f.enter(2, QStringLiteral("anna"));
    // The departed phone's nickname stays reserved, in any letter case.
    QCOMPARE(f.link.lastError(2), QStringLiteral("nickname-taken"));

    f.room.connected(3, QStringLiteral("127.0.0.9"));
    // The join comes from another address with another nickname; the token alone decides which
    // phone it is.
    f.send(3, join(f.room.code(), QStringLiteral("Altro"), token));
    QCOMPARE(f.link.types(3), (QStringList{"welcome", "question", "poll", "voted"}));
    QCOMPARE(f.link.frames[3][0].value("nickname").toString(), QStringLiteral("Anna"));
    // The same token is returned, not a new one.
    QCOMPARE(f.link.frames[3][0].value("token").toString(), token);
    QCOMPARE(f.link.last(3).value("answer").toInt(), 2);
    // It comes back with the nickname it had, whatever its join says.
    QCOMPARE(f.commands.calls,
             (QStringList{"joined 1 Anna", "vote 1 2", "left 1", "joined 1 Anna"}));
    QCOMPARE(f.room.phones(), 1);
}

void TestRoom::secondConnectionOfAPhoneReplacesTheFirst() {
    Fixture f;
    const QString token = f.enter(1, QStringLiteral("Anna"));
    f.room.connected(2, QStringLiteral("127.0.0.1"));
    f.send(2, join(f.room.code(), QString(), token));
    // The old connection is told closed with reason elsewhere before it is closed normally.
    QCOMPARE(f.link.types(1).last(), QStringLiteral("closed"));
    QCOMPARE(f.link.last(1).value("reason").toString(), QStringLiteral("elsewhere"));
    QCOMPARE(f.link.closed.at(1), CloseCode::normal);
    QCOMPARE(f.link.types(2), (QStringList{"welcome", "waiting"}));
    QCOMPARE(f.room.phones(), 1);
    // The game saw the phone stay.
    QCOMPARE(f.commands.calls, QStringList{"joined 1 Anna"});
    f.room.questionShown(question(1));
    QCOMPARE(f.link.types(2).last(), QStringLiteral("question"));
    // Broadcasts now go only to the new connection.
    QCOMPARE(f.link.types(1).last(), QStringLiteral("closed"));
}

// The last vote closes the poll inside the game's call: the phone hears `voted`, then
// `pollClosed` like everyone.
void TestRoom::replyComesBeforeWhatItCaused() {
    Fixture f;
    f.enter(1, QStringLiteral("Anna"));
    f.room.questionShown(question(3));
    f.room.roomPollOpened(poll(3, 15000));
    f.commands.onVote = [&] { f.room.roomTallied({{0, 0, 1, 0}, 1, {0, 0, 100, 0}, true, false}); };
    f.send(1, vote(2));
    // mid(2) skips welcome and waiting.
    QCOMPARE(f.link.types(1).mid(2), (QStringList{"question", "poll", "voted", "pollClosed"}));
}

void TestRoom::phonesThatLeftAreForgottenOldestFirst() {
    RoomLimits limits;
    limits.capacity = 1; // four phones remembered
    Fixture f(limits);
    QStringList tokens;
    // Each phone joins and leaves 10 ms later, freeing the single place for the next one.
    for (ConnectionId c = 1; c <= 5; ++c) {
        tokens << f.enter(c, QStringLiteral("P%1").arg(c));
        QCOMPARE(f.link.types(c).first(), QStringLiteral("welcome"));
        f.clock.now += 10;
        f.room.disconnected(c);
    }
    // The first is forgotten: its token is unknown and its nickname free.
    f.room.connected(10, QStringLiteral("127.0.0.1"));
    // P1 left first and is forgotten, while P2 is still remembered.
    f.send(10, join(f.room.code(), QString(), tokens[0]));
    QCOMPARE(f.link.lastError(10), QStringLiteral("bad-token"));
    f.send(10, join(f.room.code(), QString(), tokens[1]));
    QCOMPARE(f.link.frames[10].last().value("type").toString(), QStringLiteral("waiting"));
    // Connection 10 must leave so that P1 finds the single place free.
    f.room.disconnected(10);
    f.clock.now += 10;
    f.enter(11, QStringLiteral("P1"));
    // The forgotten P1's nickname is free again.
    QCOMPARE(f.link.types(11).first(), QStringLiteral("welcome"));
}

void TestRoom::closeTellsEveryoneAndTheGame() {
    Fixture f;
    f.enter(1, QStringLiteral("Anna"));
    f.enter(2, QStringLiteral("Bruno"));
    // Connection 3 has not joined, yet it is told of the close too.
    f.room.connected(3, QStringLiteral("127.0.0.3")); // not joined yet
    f.room.close();
    for (ConnectionId c : {1, 2, 3}) {
        QCOMPARE(f.link.last(c), (QJsonObject{{"type", "closed"},
                                              {"reason", "off"},
                                              {"text", QString::fromUtf8("La sala è chiusa")}}));
        QCOMPARE(f.link.closed.at(c), CloseCode::normal);
    }
    QCOMPARE(f.commands.calls.last(), QStringLiteral("closed"));
    QCOMPARE(f.room.phones(), 0);
    // Late reports of those connections change nothing.
    f.room.disconnected(1);
    f.send(2, vote(1));
    QCOMPARE(f.commands.calls.last(), QStringLiteral("closed"));
}

QTEST_GUILESS_MAIN(TestRoom)
#include "test_room.moc"
