// The room on its own: phones joining, voting and being refused, and what each phone is told of
// the game, with a game, connections and a clock of the test's own.
#include "room/room.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <functional>
#include <map>

namespace {

// The game as the room sees it: records what it is told, and answers votes as scripted.
class FakeCommands final : public RoomCommands {
public:
    void phoneJoined(PhoneId phone) override { calls << QStringLiteral("joined %1").arg(phone); }
    void phoneLeft(PhoneId phone) override { calls << QStringLiteral("left %1").arg(phone); }
    void roomClosed() override { calls << QStringLiteral("closed"); }
    RoomVoteRefusal roomVote(PhoneId phone, int answer) override {
        calls << QStringLiteral("vote %1 %2").arg(phone).arg(answer);
        if (onVote)
            onVote();
        return voteResult;
    }
    QStringList calls;
    RoomVoteRefusal voteResult = RoomVoteRefusal::None;
    std::function<void()> onVote;
};

// Connections as the test sees them: every frame each was sent, and how each was closed.
class FakeLink final : public RoomLink {
public:
    void send(ConnectionId c, const QString& text) override {
        const QJsonObject o = QJsonDocument::fromJson(text.toUtf8()).object();
        QVERIFY2(!o.isEmpty(), qPrintable(text));
        QVERIFY2(!closed.count(c), "a frame after the close");
        frames[c] << o;
        raw[c] << text;
    }
    void close(ConnectionId c, quint16 code) override {
        QVERIFY(!closed.count(c));
        closed[c] = code;
    }
    void phonesChanged() override { ++changes; }

    // The types of the frames connection `c` got, in order.
    QStringList types(ConnectionId c) const {
        QStringList t;
        for (const QJsonObject& o : frames.value(c))
            t << o.value(QLatin1String("type")).toString();
        return t;
    }
    QJsonObject last(ConnectionId c) const { return frames.value(c).value(frames[c].size() - 1); }
    QString lastError(ConnectionId c) const {
        const QJsonObject o = last(c);
        return o.value(QLatin1String("type")).toString() == QLatin1String("error")
                   ? o.value(QLatin1String("code")).toString()
                   : QStringLiteral("(no error: %1)")
                         .arg(o.value(QLatin1String("type")).toString());
    }
    void clear() { frames.clear(), raw.clear(); }

    QHash<ConnectionId, QList<QJsonObject>> frames;
    QHash<ConnectionId, QStringList> raw;
    std::map<ConnectionId, quint16> closed;
    int changes = 0;
};

class ManualClock final : public RoomClock {
public:
    qint64 nowMs() const override { return now; }
    qint64 now = 1000000;
};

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

// A room with its fakes; connection numbers are the test's own.
struct Fixture {
    explicit Fixture(RoomLimits limits = {}) : room(commands, link, limits, &clock) {}
    // Connects `c` from `address` and joins it as `nickname`; returns its token.
    QString enter(ConnectionId c, const QString& nickname,
                  const QString& address = QStringLiteral("10.0.0.1")) {
        room.connected(c, address);
        send(c, join(room.code(), nickname));
        return link.frames.value(c).value(0).value(QLatin1String("token")).toString();
    }
    void send(ConnectionId c, const QByteArray& frame) { room.received(c, frame, FrameKind::Text); }

    FakeCommands commands;
    FakeLink link;
    ManualClock clock;
    Room room;
};

QuestionShown question(int number) {
    return {number,
            QStringLiteral("Domanda %1?").arg(number),
            {QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Gamma"),
             QStringLiteral("Delta")}};
}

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
    void gameEventsBecomeMessages();
    void noPhoneLearnsTheAnswerOrAnotherPhone();
    void lateJoinerGetsThePresent();
    void returningPhoneKeepsNameAndVote();
    void secondConnectionOfAPhoneReplacesTheFirst();
    void replyComesBeforeWhatItCaused();
    void phonesThatLeftAreForgottenOldestFirst();
    void closeTellsEveryoneAndTheGame();
};

void TestRoom::codeIsFourDigits() {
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
    QCOMPARE(f.link.types(1), (QStringList{"welcome", "waiting"}));
    QCOMPARE(f.link.frames[1][0].value("nickname").toString(), QStringLiteral("Anna"));
    QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(token).hasMatch(),
             qPrintable(token));
    QCOMPARE(f.room.phones(), 1);
    QCOMPARE(f.commands.calls, QStringList{"joined 1"});

    f.enter(2, QStringLiteral("Bruno"));
    QVERIFY(f.link.frames[2][0].value("token").toString() != token);
    f.send(2, vote(3));
    QCOMPARE(f.link.types(2).last(), QStringLiteral("voted"));
    QCOMPARE(f.link.last(2).value("answer").toInt(), 3);

    f.room.disconnected(1);
    QCOMPARE(f.room.phones(), 1);
    QCOMPARE(f.commands.calls, (QStringList{"joined 1", "joined 2", "vote 2 3", "left 1"}));
    QVERIFY(f.link.closed.empty());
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
    QTest::newRow("code with spaces") << QList<QByteArray>{join(" RIGHT", "Carla")} << "bad-code";
    QTest::newRow("nickname taken") << QList<QByteArray>{j("Anna")} << "nickname-taken";
    QTest::newRow("nickname taken, other case")
        << QList<QByteArray>{j(QStringLiteral(" aNNa"))} << "nickname-taken";
    QTest::newRow("markup nickname") << QList<QByteArray>{j("<b>x</b>")} << "bad-nickname";
    QTest::newRow("unknown token") << QList<QByteArray>{j("Carla", "00112233")} << "bad-token";
    QTest::newRow("malformed") << QList<QByteArray>{"{\"type\":"} << "malformed";
    QTest::newRow("unknown type") << QList<QByteArray>{R"({"type":"pick","answer":1})"}
                                  << "unknown-type";
    QTest::newRow("answer out of range after joining")
        << QList<QByteArray>{j("Carla"), vote(9)} << "bad-answer";
    QTest::newRow("too big") << QList<QByteArray>{QByteArray(1025, ' ')} << "too-big";
}

void TestRoom::refusals() {
    QFETCH(QList<QByteArray>, frames);
    QFETCH(QString, error);
    Fixture f;
    f.enter(1, QStringLiteral("Anna"));
    f.commands.calls.clear();
    f.room.connected(7, QStringLiteral("10.0.0.7"));
    for (QByteArray frame : frames)
        f.send(7, frame.replace("RIGHT", f.room.code().toLatin1()));
    QCOMPARE(f.link.lastError(7), error);
    QVERIFY(!f.link.last(7).value("text").toString().isEmpty());
    QVERIFY(f.link.closed.empty());
    // A join that went through is the only thing the game hears.
    QVERIFY(f.commands.calls.isEmpty() || f.commands.calls == QStringList{"joined 2"});
    QCOMPARE(f.link.types(1), (QStringList{"welcome", "waiting"}));
}

void TestRoom::voteRefusalsFromTheGame_data() {
    QTest::addColumn<RoomVoteRefusal>("refusal");
    QTest::addColumn<QString>("error");
    QTest::newRow("no poll") << RoomVoteRefusal::NoPoll << "no-poll";
    QTest::newRow("poll over") << RoomVoteRefusal::PollOver << "poll-over";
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
    f.enter(4, QStringLiteral("D"));
    QCOMPARE(f.link.lastError(4), QStringLiteral("room-full"));
    QCOMPARE(f.link.last(4).value("text").toString(), QString::fromUtf8("La sala è piena"));
    QCOMPARE(f.link.closed.at(4), CloseCode::normal);
    QCOMPARE(f.link.closed.size(), std::size_t(1));
    QCOMPARE(f.room.phones(), 3);

    // A place frees when a phone leaves.
    f.room.disconnected(2);
    f.enter(5, QStringLiteral("D"));
    QCOMPARE(f.link.types(5).first(), QStringLiteral("welcome"));
    QCOMPARE(f.room.phones(), 3);
}

void TestRoom::wrongCodesLockTheAddressOut() {
    RoomLimits limits;
    limits.wrongCodesPerMinute = 3;
    Fixture f(limits);
    const QString bad = f.room.code() == QLatin1String("1111") ? "2222" : "1111";
    const QString home = QStringLiteral("192.168.1.50");
    f.room.connected(1, home);
    for (int i = 0; i < 3; ++i) {
        f.send(1, join(bad, QStringLiteral("Ladro")));
        QCOMPARE(f.link.lastError(1), QStringLiteral("bad-code"));
        f.clock.now += 1000;
    }
    // A new connection from the same address, with the right code: still refused.
    f.room.connected(2, home);
    f.send(2, join(f.room.code(), QStringLiteral("Ladro")));
    QCOMPARE(f.link.lastError(2), QStringLiteral("locked-out"));
    f.send(1, join(f.room.code(), QStringLiteral("Ladro")));
    QCOMPARE(f.link.lastError(1), QStringLiteral("locked-out"));
    // Another address is not concerned.
    f.enter(3, QStringLiteral("Onesto"), QStringLiteral("192.168.1.51"));
    QCOMPARE(f.link.types(3).first(), QStringLiteral("welcome"));
    // A minute after the first wrong code, one more try is allowed.
    f.clock.now += 60000 - 3000 - 1;
    f.send(2, join(f.room.code(), QStringLiteral("Ladro")));
    QCOMPARE(f.link.lastError(2), QStringLiteral("locked-out"));
    f.clock.now += 1;
    f.send(2, join(f.room.code(), QStringLiteral("Ladro")));
    QCOMPARE(f.link.types(2).last(), QStringLiteral("waiting"));
    QVERIFY(f.link.closed.empty());
}

void TestRoom::floodingClosesTheConnection() {
    RoomLimits limits;
    limits.messagesPerSecond = 5;
    Fixture f(limits);
    f.enter(1, QStringLiteral("Anna")); // message 1
    f.enter(2, QStringLiteral("Bruno"));
    for (int i = 0; i < 4; ++i) {
        f.clock.now += 100;
        f.send(1, vote(i % 4)); // messages 2..5
    }
    QCOMPARE(f.link.types(1).last(), QStringLiteral("voted"));
    QVERIFY(f.link.closed.empty());
    f.clock.now += 100;
    f.send(1, vote(0)); // the sixth within a second
    QCOMPARE(f.link.lastError(1), QStringLiteral("flood"));
    QCOMPARE(f.link.closed.at(1), CloseCode::policy);
    QCOMPARE(f.commands.calls.last(), QStringLiteral("left 1"));
    QCOMPARE(f.room.phones(), 1);
    // Nothing more is read from it, and the other phone is untouched.
    const int frames = f.link.frames[1].size();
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
        f.clock.now += 200; // five a second, exactly the limit
        f.send(1, vote(i % 4));
    }
    QVERIFY(f.link.closed.empty());
    QCOMPARE(f.link.types(1).count(QStringLiteral("voted")), 40);
}

void TestRoom::gameEventsBecomeMessages() {
    Fixture f;
    f.enter(1, QStringLiteral("Anna"));
    f.link.clear();

    f.room.questionShown(question(4));
    f.room.roomPollOpened(poll(4, 15000, {false, true, false, true}));
    f.room.roomTallied({{1, 0, 0, 0}, 1, {100, 0, 0, 0}, false, false});
    f.room.roomTallied({{1, 0, 2, 0}, 3, {33, 0, 67, 0}, true, false});
    f.room.pollClosed(); // already closed: nothing more
    f.room.verdictGiven({VerdictGiven::Kind::Wrong, 4, 0, 3, BarColour::Wrong});
    f.room.gameEnded({GameEnded::How::Lost, 4, 1234});
    f.room.verdictGiven({VerdictGiven::Kind::Right, 5, 0, 0, BarColour::Rest});

    QCOMPARE(f.link.types(1),
             (QStringList{"question", "poll", "pollClosed", "verdict", "waiting", "verdict"}));
    const QList<QJsonObject>& m = f.link.frames[1];
    QCOMPARE(m[0], (QJsonObject{{"type", "question"}, {"number", 4}, {"question", "Domanda 4?"}}));
    QCOMPARE(m[1], (QJsonObject{
                       {"type", "poll"},
                       {"number", 4},
                       {"question", "Domanda 4?"},
                       {"answers", QJsonArray{"Alfa", QJsonValue::Null, "Gamma", QJsonValue::Null}},
                       {"seconds", 15}}));
    QCOMPARE(m[3], (QJsonObject{{"type", "verdict"}, {"number", 4}, {"correct", 2}}));
    // A list that names no answer.
    QCOMPARE(m[5], (QJsonObject{{"type", "verdict"}, {"number", 5}, {"correct", -1}}));
}

// The right answer is in nothing before the verdict, and nothing of one phone reaches another.
void TestRoom::noPhoneLearnsTheAnswerOrAnotherPhone() {
    Fixture f;
    f.enter(1, QStringLiteral("Anna"));
    f.enter(2, QStringLiteral("Bruno"));
    f.room.questionShown(question(1));
    f.room.roomPollOpened(poll(1, 15000));
    f.send(1, vote(1));
    f.send(1, R"({"type":"vote","answer":"Anna"})");
    f.room.roomTallied({{0, 1, 0, 0}, 1, {0, 100, 0, 0}, true, false});
    for (ConnectionId c : {1, 2}) {
        for (const QJsonObject& o : f.link.frames[c])
            QVERIFY2(!o.contains(QLatin1String("correct")), qPrintable(f.link.raw[c].join(' ')));
    }
    for (const QString& text : f.link.raw[2]) {
        QVERIFY2(!text.contains(QLatin1String("Anna")), qPrintable(text));
        QVERIFY2(!text.contains(QLatin1String("voted")), qPrintable(text));
    }
    QCOMPARE(f.link.types(2),
             (QStringList{"welcome", "waiting", "question", "poll", "pollClosed"}));
}

void TestRoom::lateJoinerGetsThePresent() {
    Fixture f;
    f.enter(1, QStringLiteral("Anna"));
    f.room.questionShown(question(7));
    f.enter(2, QStringLiteral("Bruno"));
    QCOMPARE(f.link.types(2), (QStringList{"welcome", "question"}));
    QCOMPARE(f.link.last(2).value("number").toInt(), 7);

    f.room.roomPollOpened(poll(7, 15000, {true, false, false, false}));
    f.clock.now += 5500; // 9.5 s left: the phone is told 10
    f.enter(3, QStringLiteral("Carla"));
    QCOMPARE(f.link.types(3), (QStringList{"welcome", "question", "poll"}));
    QCOMPARE(f.link.last(3).value("seconds").toInt(), 10);
    QVERIFY(f.link.last(3).value("answers").toArray()[0].isNull());

    f.room.roomTallied({{}, 0, {}, true, true});
    f.enter(4, QStringLiteral("Dario"));
    QCOMPARE(f.link.types(4), (QStringList{"welcome", "question"}));

    f.room.verdictGiven({VerdictGiven::Kind::Right, 7, 1, 2, BarColour::Rest});
    f.enter(5, QStringLiteral("Elena"));
    QCOMPARE(f.link.types(5), (QStringList{"welcome", "question", "verdict"}));
    QCOMPARE(f.link.last(5).value("correct").toInt(), 1);

    f.room.gameEnded({});
    f.enter(6, QStringLiteral("Franco"));
    QCOMPARE(f.link.types(6), (QStringList{"welcome", "waiting"}));
}

void TestRoom::returningPhoneKeepsNameAndVote() {
    Fixture f;
    const QString token = f.enter(1, QStringLiteral("Anna"));
    f.room.questionShown(question(2));
    f.room.roomPollOpened(poll(2, 15000));
    f.send(1, vote(2));
    f.room.disconnected(1);
    QCOMPARE(f.room.phones(), 0);

    // Its nickname is still its own.
    f.enter(2, QStringLiteral("anna"));
    QCOMPARE(f.link.lastError(2), QStringLiteral("nickname-taken"));

    f.room.connected(3, QStringLiteral("10.0.0.9"));
    f.send(3, join(f.room.code(), QStringLiteral("Altro"), token));
    QCOMPARE(f.link.types(3), (QStringList{"welcome", "question", "poll", "voted"}));
    QCOMPARE(f.link.frames[3][0].value("nickname").toString(), QStringLiteral("Anna"));
    QCOMPARE(f.link.frames[3][0].value("token").toString(), token);
    QCOMPARE(f.link.last(3).value("answer").toInt(), 2);
    QCOMPARE(f.commands.calls, (QStringList{"joined 1", "vote 1 2", "left 1", "joined 1"}));
    QCOMPARE(f.room.phones(), 1);
}

void TestRoom::secondConnectionOfAPhoneReplacesTheFirst() {
    Fixture f;
    const QString token = f.enter(1, QStringLiteral("Anna"));
    f.room.connected(2, QStringLiteral("10.0.0.1"));
    f.send(2, join(f.room.code(), QString(), token));
    QCOMPARE(f.link.types(1).last(), QStringLiteral("closed"));
    QCOMPARE(f.link.closed.at(1), CloseCode::normal);
    QCOMPARE(f.link.types(2), (QStringList{"welcome", "waiting"}));
    QCOMPARE(f.room.phones(), 1);
    // The game saw the phone stay.
    QCOMPARE(f.commands.calls, QStringList{"joined 1"});
    f.room.questionShown(question(1));
    QCOMPARE(f.link.types(2).last(), QStringLiteral("question"));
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
    QCOMPARE(f.link.types(1).mid(2), (QStringList{"question", "poll", "voted", "pollClosed"}));
}

void TestRoom::phonesThatLeftAreForgottenOldestFirst() {
    RoomLimits limits;
    limits.capacity = 1; // four phones remembered
    Fixture f(limits);
    QStringList tokens;
    for (ConnectionId c = 1; c <= 5; ++c) {
        tokens << f.enter(c, QStringLiteral("P%1").arg(c));
        QCOMPARE(f.link.types(c).first(), QStringLiteral("welcome"));
        f.clock.now += 10;
        f.room.disconnected(c);
    }
    // The first is forgotten: its token is unknown and its nickname free.
    f.room.connected(10, QStringLiteral("10.0.0.1"));
    f.send(10, join(f.room.code(), QString(), tokens[0]));
    QCOMPARE(f.link.lastError(10), QStringLiteral("bad-token"));
    f.send(10, join(f.room.code(), QString(), tokens[1]));
    QCOMPARE(f.link.frames[10].last().value("type").toString(), QStringLiteral("waiting"));
    f.room.disconnected(10);
    f.clock.now += 10;
    f.enter(11, QStringLiteral("P1"));
    QCOMPARE(f.link.types(11).first(), QStringLiteral("welcome"));
}

void TestRoom::closeTellsEveryoneAndTheGame() {
    Fixture f;
    f.enter(1, QStringLiteral("Anna"));
    f.enter(2, QStringLiteral("Bruno"));
    f.room.connected(3, QStringLiteral("10.0.0.3")); // not joined yet
    f.room.close();
    for (ConnectionId c : {1, 2, 3}) {
        QCOMPARE(f.link.last(c), (QJsonObject{{"type", "closed"},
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
