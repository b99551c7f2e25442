// The room's server over loopback with a real game: the page, the origin check before the
// WebSocket handshake, a full room voting, every kind of bad input from a phone, and the page's
// words in the game's language.
#include "core/language.h"
#include "harness.h"
#include "marking_translator.h"
#include "phone_client.h"
#include "room/page_texts.h"
#include "room/room_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTranslator>
#include <QWebSocket>
#include <QtTest>

#include <memory>

namespace {

constexpr int waitMs = 20000;
const QHostAddress loopback(QHostAddress::LocalHost);

// Somewhere in the high ports, so that tests run side by side rarely start on the same pair.
quint16 somePort() {
    return quint16(QRandomGenerator::global()->bounded(20000, 60000));
}

// Whether `response` holds a whole HTTP response: a head, and as much body as it announces.
// A 101 is whole at the end of its head: the connection then stays open.
bool wholeResponse(const QByteArray& response) {
    const qsizetype end = response.indexOf("\r\n\r\n");
    if (end < 0)
        return false;
    if (response.startsWith("HTTP/1.1 101"))
        return true;
    const QByteArray head = response.left(end).toLower();
    const qsizetype at = head.indexOf("content-length:");
    const qsizetype length =
        at < 0 ? 0 : head.mid(at + 15).split('\r').value(0).trimmed().toLongLong();
    return response.size() >= end + 4 + length;
}

// One exchange on a raw socket, as written: the whole response, or what came before the
// server closed, or before `waitFor` ms. The server runs on this thread: the wait runs the
// event loop.
QByteArray exchange(quint16 port, const QByteArray& request, int waitFor = waitMs) {
    QTcpSocket s;
    QByteArray response;
    bool connected = false;
    bool ended = false;
    QObject::connect(&s, &QTcpSocket::connected, [&] {
        connected = true;
        s.write(request);
    });
    QObject::connect(&s, &QTcpSocket::readyRead, [&] { response += s.readAll(); });
    QObject::connect(&s, &QTcpSocket::disconnected, [&] { ended = true; });
    QObject::connect(&s, &QTcpSocket::errorOccurred, [&] { ended = true; });
    s.connectToHost(loopback, port);
    (void)QTest::qWaitFor([&] { return ended || wholeResponse(response); }, waitFor);
    if (!connected)
        return "(no connection)";
    return response + s.readAll();
}

QByteArray get(quint16 port, const QByteArray& path, const QByteArray& method = "GET") {
    return exchange(port, method + ' ' + path + " HTTP/1.1\r\nHost: 127.0.0.1:" +
                              QByteArray::number(port) + "\r\nConnection: close\r\n\r\n");
}

QByteArray header(const QByteArray& response, const QByteArray& name) {
    for (const QByteArray& line : response.left(response.indexOf("\r\n\r\n")).split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

QByteArray body(const QByteArray& response) {
    return response.mid(response.indexOf("\r\n\r\n") + 4);
}

QByteArray upgradeRequest(quint16 port, const QList<QByteArray>& extraHeaders,
                          const QByteArray& host = "127.0.0.1") {
    QByteArray r = "GET / HTTP/1.1\r\nHost: " + host + ':' + QByteArray::number(port) +
                   "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                   "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n";
    for (const QByteArray& h : extraHeaders)
        r += h + "\r\n";
    return r + "\r\n";
}

// The page as served: its <html lang> and the texts filled into it.
struct ServedPage {
    QString lang;
    QByteArray script; // the texts' <script> element's content, as sent
    QJsonObject texts;
};

ServedPage servedPage(quint16 port) {
    const QByteArray page = body(get(port, "/"));
    ServedPage served;
    const QRegularExpression lang(QStringLiteral("<html lang=\"([^\"]*)\">"));
    served.lang = lang.match(QString::fromUtf8(page)).captured(1);
    const QByteArray open = R"(<script type="application/json" id="texts">)";
    const qsizetype from = page.indexOf(open) + open.size();
    served.script = page.mid(from, page.indexOf("</script>", from) - from);
    served.texts = QJsonDocument::fromJson(served.script).object();
    return served;
}

// A few of the page's texts as the page showed them before the game spoke another language:
// the Italian ones stay exactly these.
const QList<std::pair<QString, QString>> italianTexts{
    {"join.title", QString::fromUtf8("Entra nella sala")},
    {"wait.lead", QString::fromUtf8("La prossima domanda arriva fra poco. A ogni domanda rispondi "
                                    "anche tu: una risposta giusta alla domanda 5 vale 5 punti.")},
    {"refusal.badNickname",
     QString::fromUtf8("Questo nome non va bene: da 1 a 16 caratteri, senza <\u00a0>\u00a0&.")},
    {"status.changeInTime", QString::fromUtf8("Puoi cambiare finché c'è tempo.")},
    {"link.retrying", QString::fromUtf8("Connessione persa: riprovo fra %1 s…")},
    {"rank.place", QString::fromUtf8("%1° su %2")},
    {"closed.title", QString::fromUtf8("La sala è chiusa")},
};

// A game at its first question, the room's server on loopback following it.
struct Fixture {
    explicit Fixture(RoomLimits limits = {}, RoomClock* clock = nullptr) {
        h.startGame();
        server = std::make_unique<RoomServer>(h.engine(), loopback, somePort(), limits, clock);
        ok = server->start();
    }
    // Connects and joins; waits until the phone is in.
    std::unique_ptr<PhoneClient> phone(const QString& nickname) {
        auto p = std::make_unique<PhoneClient>(*server);
        if (!QTest::qWaitFor([&] { return p->opened; }, waitMs))
            return p;
        p->join(server->code(), nickname);
        (void)QTest::qWaitFor([&] { return p->count(QStringLiteral("welcome")) == 1; }, waitMs);
        return p;
    }
    // The poll lifeline on the question on screen; its countdown waits for the test.
    void openPoll() {
        h.prompts.yes.push_back(true);
        h.engine().poll();
        h.engine().roomPollTimer.stop();
    }
    void endCountdown() { tick(h.engine().roomPollTimer); }
    const RoomTally& lastTally() const { return h.view.tallies.back(); }

    Harness h;
    std::unique_ptr<RoomServer> server;
    bool ok = false;
};

} // namespace

class TestRoomServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void startsAndStops();
    void takesTheNextFreePair();
    void failsWhenNoPairIsFree();
    void servesThePage_data();
    void servesThePage();
    void otherMethodsAre405_data();
    void otherMethodsAre405();
    void originIsCheckedBeforeTheHandshake_data();
    void originIsCheckedBeforeTheHandshake();
    void slowOrHugeHeadsAreClosed();
    void threeHundredPhonesVoteOnce();
    void badInput_data();
    void badInput();
    void lockedOutAfterTenWrongCodes();
    void fullRoom();
    void thePageSpeaksItalianByDefault();
    void phonesFollowTheGamesLanguage();
    void thePageHasEveryTextItUsesAndNoOther();
};

void TestRoomServer::initTestCase() {
    // The page's port turns down WebSocket upgrades, and says so at every one the origin table
    // sends it.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.httpserver.warning=false"));
}

void TestRoomServer::startsAndStops() {
    Fixture r;
    QVERIFY(r.ok);
    RoomServer& s = *r.server;
    QCOMPARE(s.socketPort(), s.httpPort() + 1);
    QCOMPARE(s.url(), QStringLiteral("http://127.0.0.1:%1/").arg(s.httpPort()));
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}$")).match(s.code()).hasMatch());
    QCOMPARE(s.qr().size, 25);

    auto a = r.phone(QStringLiteral("Anna"));
    auto b = r.phone(QStringLiteral("Bruno"));
    QCOMPARE(a->types(), (QStringList{"welcome", "question"}));
    QTRY_COMPARE_WITH_TIMEOUT(s.phones(), 2, waitMs);
    QCOMPARE(r.h.engine().phonesInRoom(), 2);

    QSignalSpy changed(&s, &RoomServer::changed);
    const quint16 page = s.httpPort();
    const quint16 socket = s.socketPort();
    s.stop();
    QVERIFY(!s.isRunning());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(s.phones(), 0);
    QCOMPARE(s.code(), QString());
    QCOMPARE(r.h.engine().phonesInRoom(), 0);
    for (const auto* p : {a.get(), b.get()}) {
        QTRY_VERIFY_WITH_TIMEOUT(p->closed, waitMs);
        QCOMPARE(p->lastOf(QStringLiteral("closed")).value("text").toString(),
                 QString::fromUtf8("La sala è chiusa"));
    }
    // Both ports are closed.
    QCOMPARE(exchange(page, "GET / HTTP/1.1\r\n\r\n", 2000), QByteArray("(no connection)"));
    QCOMPARE(exchange(socket, "GET / HTTP/1.1\r\n\r\n", 2000), QByteArray("(no connection)"));
    r.h.answerRight();

    // Started again: a new room on free ports, following the game again.
    QVERIFY(s.start());
    QVERIFY(s.isRunning());
    auto c = r.phone(QStringLiteral("Carla"));
    QCOMPARE(c->types(), (QStringList{"welcome", "question"}));
    QCOMPARE(c->lastOf(QStringLiteral("question")).value("number").toInt(), 2);
}

// Takes the ports `first + offset` for each offset, keeping the others of first..first+last free
// (checked by taking and giving them back); another random `first` when something else holds one.
quint16 takePorts(std::vector<std::unique_ptr<QTcpServer>>& taken, const QList<int>& offsets,
                  int last) {
    for (int attempt = 0; attempt < 50; ++attempt) {
        taken.clear();
        const quint16 first = quint16(QRandomGenerator::global()->bounded(20000, 60000));
        bool ok = true;
        for (int i = 0; i <= last && ok; ++i) {
            auto server = std::make_unique<QTcpServer>();
            ok = server->listen(loopback, quint16(first + i));
            if (offsets.contains(i))
                taken.push_back(std::move(server));
        }
        if (ok)
            return first;
    }
    return 0;
}

void TestRoomServer::takesTheNextFreePair() {
    Harness h;
    h.make();
    // The page port of the first pair, and the socket port of the second, are taken.
    std::vector<std::unique_ptr<QTcpServer>> busy;
    const quint16 first = takePorts(busy, {0, 2}, 4);
    QVERIFY(first != 0);
    RoomServer s(h.engine(), loopback, first);
    QVERIFY(s.start());
    QCOMPARE(s.httpPort(), quint16(first + 3));
    QCOMPARE(s.socketPort(), quint16(first + 4));
}

void TestRoomServer::failsWhenNoPairIsFree() {
    Harness h;
    h.make();
    // One port of every pair of the 50 tried.
    std::vector<std::unique_ptr<QTcpServer>> busy;
    QList<int> even;
    for (int i = 0; i <= 50; i += 2)
        even << i;
    const quint16 first = takePorts(busy, even, 50);
    QVERIFY(first != 0);
    RoomServer s(h.engine(), loopback, first);
    QVERIFY(!s.start());
    QVERIFY2(s.errorString().contains(QString::number(first)), qPrintable(s.errorString()));
    QVERIFY(!s.isRunning());
    QCOMPARE(s.httpPort(), quint16(0));
    // One freed pair is enough.
    busy.back().reset();
    QVERIFY(s.start());
    QCOMPARE(s.httpPort(), quint16(first + 49));
}

void TestRoomServer::servesThePage_data() {
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QString>("resource"); // the body, when it is a file of the page
    // The page itself is filled in with its texts: see thePageSpeaksItalianByDefault().
    QTest::newRow("/") << QByteArray("/") << 200 << QByteArray("text/html; charset=utf-8")
                       << QString();
    QTest::newRow("script") << QByteArray("/sala.js") << 200
                            << QByteArray("text/javascript; charset=utf-8") << ":/sala/sala.js";
    QTest::newRow("style") << QByteArray("/sala.css") << 200
                           << QByteArray("text/css; charset=utf-8") << ":/sala/sala.css";
    QTest::newRow("QR code") << QByteArray("/qr.svg") << 200 << QByteArray("image/svg+xml")
                             << QString();
    QTest::newRow("index.html") << QByteArray("/index.html") << 404 << QByteArray() << QString();
    QTest::newRow("traversal") << QByteArray("/../CMakeLists.txt") << 404 << QByteArray()
                               << QString();
    QTest::newRow("encoded traversal")
        << QByteArray("/%2e%2e/") << 404 << QByteArray() << QString();
    QTest::newRow("encoded traversal to a file")
        << QByteArray("/%2e%2e/%2e%2e/CMakeLists.txt") << 404 << QByteArray() << QString();
    QTest::newRow("double slash") << QByteArray("//sala.js") << 404 << QByteArray() << QString();
    QTest::newRow("resource path")
        << QByteArray("/:/sala/sala.js") << 404 << QByteArray() << QString();
}

void TestRoomServer::servesThePage() {
    QFETCH(QByteArray, path);
    QFETCH(int, status);
    QFETCH(QByteArray, type);
    QFETCH(QString, resource);
    Fixture r;
    QVERIFY(r.ok);
    const QByteArray response = get(r.server->httpPort(), path);
    QVERIFY2(response.startsWith("HTTP/1.1 " + QByteArray::number(status)), response.left(200));
    QCOMPARE(header(response, "Cache-Control"), QByteArray("no-store"));
    if (!type.isEmpty())
        QCOMPARE(header(response, "Content-Type"), type);
    if (!resource.isEmpty()) {
        QFile file(resource);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(body(response), file.readAll());
    }
    if (path == "/qr.svg") {
        // The address is 23 bytes: version 2, 25 modules and the quiet zone.
        QVERIFY2(body(response).contains("viewBox=\"0 0 33 33\""), body(response).left(200));
        QCOMPARE(body(response).count("<path"), 1);
    }
    // The server is still up.
    QVERIFY(get(r.server->httpPort(), "/sala.css").startsWith("HTTP/1.1 200"));
}

void TestRoomServer::otherMethodsAre405_data() {
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("path");
    QTest::newRow("POST /") << QByteArray("POST") << QByteArray("/");
    QTest::newRow("POST a file") << QByteArray("POST") << QByteArray("/sala.js");
    QTest::newRow("HEAD") << QByteArray("HEAD") << QByteArray("/");
    QTest::newRow("PUT") << QByteArray("PUT") << QByteArray("/qr.svg");
    QTest::newRow("DELETE elsewhere") << QByteArray("DELETE") << QByteArray("/nothing");
}

void TestRoomServer::otherMethodsAre405() {
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, path);
    Fixture r;
    QVERIFY(r.ok);
    const QByteArray response =
        exchange(r.server->httpPort(), method + ' ' + path +
                                           " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                           "Content-Length: 4\r\nConnection: close\r\n\r\nabcd");
    QVERIFY2(response.startsWith("HTTP/1.1 405"), response.left(200));
    QCOMPARE(header(response, "Allow"), QByteArray("GET"));
    QVERIFY(get(r.server->httpPort(), "/").startsWith("HTTP/1.1 200"));
}

// Only the room's own page may open the live connection; anything else never sees a 101.
void TestRoomServer::originIsCheckedBeforeTheHandshake_data() {
    QTest::addColumn<QList<QByteArray>>("headers");
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<bool>("accepted");
    const QByteArray own = "Origin: http://127.0.0.1:PAGE";
    QTest::newRow("the page") << QList<QByteArray>{own} << QByteArray("127.0.0.1") << true;
    QTest::newRow("the page by name")
        << QList<QByteArray>{"Origin: http://localhost:PAGE"} << QByteArray("localhost") << true;
    QTest::newRow("header names in any case")
        << QList<QByteArray>{"oRiGiN: http://127.0.0.1:PAGE"} << QByteArray("127.0.0.1") << true;
    QTest::newRow("no origin") << QList<QByteArray>{} << QByteArray("127.0.0.1") << false;
    QTest::newRow("another site") << QList<QByteArray>{"Origin: http://example.com"}
                                  << QByteArray("127.0.0.1") << false;
    QTest::newRow("another host, same port")
        << QList<QByteArray>{"Origin: http://10.1.1.1:PAGE"} << QByteArray("127.0.0.1") << false;
    QTest::newRow("the socket's port")
        << QList<QByteArray>{"Origin: http://127.0.0.1:SOCKET"} << QByteArray("127.0.0.1") << false;
    QTest::newRow("no port") << QList<QByteArray>{"Origin: http://127.0.0.1"}
                             << QByteArray("127.0.0.1") << false;
    QTest::newRow("https") << QList<QByteArray>{"Origin: https://127.0.0.1:PAGE"}
                           << QByteArray("127.0.0.1") << false;
    QTest::newRow("null") << QList<QByteArray>{"Origin: null"} << QByteArray("127.0.0.1") << false;
    QTest::newRow("two origins") << QList<QByteArray>{own, "Origin: http://example.com"}
                                 << QByteArray("127.0.0.1") << false;
    QTest::newRow("origin with a path")
        << QList<QByteArray>{own + "/x"} << QByteArray("127.0.0.1") << false;
    QTest::newRow("host that is the attacker's")
        << QList<QByteArray>{"Origin: http://127.0.0.1:PAGE"} << QByteArray("evil.example")
        << false;
}

void TestRoomServer::originIsCheckedBeforeTheHandshake() {
    QFETCH(QList<QByteArray>, headers);
    QFETCH(QByteArray, host);
    QFETCH(bool, accepted);
    Fixture r;
    QVERIFY(r.ok);
    const quint16 page = r.server->httpPort();
    const quint16 socket = r.server->socketPort();
    for (QByteArray& h : headers)
        h.replace("PAGE", QByteArray::number(page)).replace("SOCKET", QByteArray::number(socket));
    const QByteArray request = upgradeRequest(socket, headers, host);
    // An accepted handshake stays open: a short wait is enough to read its answer.
    const QByteArray response = exchange(socket, request, accepted ? 3000 : waitMs);
    if (accepted) {
        QVERIFY2(response.startsWith("HTTP/1.1 101"), response.left(200));
    } else {
        QVERIFY2(response.startsWith("HTTP/1.1 403 Forbidden\r\n"), response.left(200));
        QVERIFY(!response.contains(" 101 "));
        QVERIFY(!response.contains("Sec-WebSocket-Accept"));
    }
    // The page's port never upgrades, whatever the origin.
    const QByteArray onPage = exchange(page, upgradeRequest(page, headers, host), 3000);
    QVERIFY2(!onPage.startsWith("HTTP/1.1 101"), onPage.left(200));
    QVERIFY(get(page, "/").startsWith("HTTP/1.1 200"));
}

void TestRoomServer::slowOrHugeHeadsAreClosed() {
    RoomLimits limits;
    limits.headMs = 300;
    Fixture r(limits);
    QVERIFY(r.ok);
    const quint16 socket = r.server->socketPort();
    // A head that never ends.
    QTcpSocket slow;
    slow.connectToHost(loopback, socket);
    QVERIFY(slow.waitForConnected(waitMs));
    slow.write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(slow.state(), QAbstractSocket::UnconnectedState, waitMs);
    QVERIFY(!slow.readAll().contains("101"));
    // A head over 8 KiB, with the right origin at its end.
    QByteArray big = upgradeRequest(
        socket, {"X-Padding: " + QByteArray(9000, 'x'),
                 "Origin: http://127.0.0.1:" + QByteArray::number(r.server->httpPort())});
    const QByteArray response = exchange(socket, big);
    QVERIFY2(!response.contains("101"), response.left(200));
    // And phones still get in.
    auto p = r.phone(QStringLiteral("Anna"));
    QCOMPARE(p->count(QStringLiteral("welcome")), 1);
}

// 300 phones join and vote in the room's poll; some change their vote. The final tally counts
// each phone once, with its last vote.
void TestRoomServer::threeHundredPhonesVoteOnce() {
    constexpr int phones = 300;
    Fixture r;
    QVERIFY(r.ok);
    std::vector<std::unique_ptr<PhoneClient>> p;
    for (int i = 0; i < phones; ++i)
        p.push_back(std::make_unique<PhoneClient>(*r.server));
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(p.begin(), p.end(), [](auto& c) { return c->opened; }),
                             waitMs);
    for (int i = 0; i < phones; ++i)
        p[i]->join(r.server->code(), QStringLiteral("Tel %1").arg(i));
    QTRY_COMPARE_WITH_TIMEOUT(r.server->phones(), phones, waitMs);
    QCOMPARE(r.h.engine().phonesInRoom(), phones);

    r.openPoll();
    QTRY_VERIFY_WITH_TIMEOUT(
        std::all_of(p.begin(), p.end(), [](auto& c) { return c->count("poll") == 1; }), waitMs);
    // Phones 0..9 vote D, then change to A.
    for (int i = 0; i < 10; ++i)
        p[i]->vote(3);
    QTRY_VERIFY_WITH_TIMEOUT(
        std::all_of(p.begin(), p.begin() + 10, [](auto& c) { return c->count("voted") == 1; }),
        waitMs);
    for (int i = 0; i < 10; ++i)
        p[i]->vote(0);
    QTRY_VERIFY_WITH_TIMEOUT(
        std::all_of(p.begin(), p.begin() + 10, [](auto& c) { return c->count("voted") == 2; }),
        waitMs);
    // 0..119 A, 120..209 B, 210..269 C, 270..299 D.
    for (int i = 10; i < phones; ++i)
        p[i]->vote(i < 120 ? 0 : i < 210 ? 1 : i < 270 ? 2 : 3);
    QTRY_VERIFY_WITH_TIMEOUT(
        std::all_of(p.begin(), p.end(), [](auto& c) { return c->count("pollClosed") == 1; }),
        waitMs);

    const RoomTally& t = r.lastTally();
    QVERIFY(t.final);
    QVERIFY(!t.builtIn);
    QCOMPARE(t.voters, 300);
    QCOMPARE(t.votes, (std::array<int, 4>{120, 90, 60, 30}));
    for (int i = 0; i < phones; ++i) {
        const PhoneClient& c = *p[i];
        QCOMPARE(c.count("voted"), i < 10 ? 2 : 1);
        QCOMPARE(c.lastOf("voted").value("answer").toInt(), i < 120   ? 0
                                                            : i < 210 ? 1
                                                            : i < 270 ? 2
                                                                      : 3);
        // Nothing before the verdict says which answer is right.
        for (const QJsonObject& o : c.messages)
            QVERIFY(!o.contains(QLatin1String("correct")));
        QCOMPARE(c.types(), (QStringList{"welcome", "question", "poll"} +
                             QStringList(i < 10 ? 2 : 1, "voted") + QStringList{"pollClosed"}));
    }

    // The verdict: question 1 of the harness's list has A right.
    r.h.answerRight();
    QTRY_VERIFY_WITH_TIMEOUT(
        std::all_of(p.begin(), p.end(), [](auto& c) { return c->count("verdict") == 1; }), waitMs);
    QCOMPARE(p[123]->lastOf("verdict"),
             (QJsonObject{{"type", "verdict"}, {"number", 1}, {"correct", 0}}));
    // No phone heard of another: nicknames are only in each phone's own welcome.
    for (int i = 0; i < phones; ++i) {
        const QString own = QStringLiteral("Tel %1").arg(i);
        QCOMPARE(p[i]->raw.filter(QStringLiteral("Tel ")).size(), 1);
        QVERIFY(p[i]->raw.first().contains(own));
    }
}

// One phone misbehaves while three others are in the room with a poll open; it gets its error,
// the others' votes stand, and the room goes on.
void TestRoomServer::badInput_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("closeCode");      // 0: the connection stays
    QTest::addColumn<int>("extraVotesForA"); // the offender's own vote, when it counts
    QTest::newRow("wrong code") << "wrong code"
                                << "bad-code" << 0 << 0;
    QTest::newRow("malformed JSON") << "malformed"
                                    << "malformed" << 0 << 0;
    QTest::newRow("binary frame") << "binary"
                                  << "binary" << 0 << 0;
    QTest::newRow("frame over 1 KiB") << "oversize"
                                      << "too-big" << 0 << 0;
    QTest::newRow("frame over 64 KiB") << "huge"
                                       << "" << int(QWebSocketProtocol::CloseCodeTooMuchData) << 0;
    QTest::newRow("unknown type") << "unknown type"
                                  << "unknown-type" << 0 << 0;
    QTest::newRow("vote before joining") << "vote unjoined"
                                         << "not-joined" << 0 << 0;
    QTest::newRow("vote outside a poll") << "vote outside"
                                         << "no-poll" << 0 << 0;
    QTest::newRow("vote for a removed answer") << "removed answer"
                                               << "bad-answer" << 0 << 0;
    QTest::newRow("nonexistent answer") << "answer 4"
                                        << "bad-answer" << 0 << 0;
    QTest::newRow("own answer before joining") << "answer unjoined"
                                               << "not-joined" << 0 << 0;
    QTest::newRow("own answer removed by the fifty-fifty") << "removed own answer"
                                                           << "bad-answer" << 0 << 0;
    QTest::newRow("nonexistent own answer") << "own answer 4"
                                            << "bad-answer" << 0 << 0;
    QTest::newRow("own answer to a question not on screen") << "stale"
                                                            << "stale-question" << 0 << 0;
    QTest::newRow("second vote after the countdown") << "after countdown"
                                                     << "poll-over" << 0 << 1;
    QTest::newRow("nickname with markup") << "markup"
                                          << "bad-nickname" << 0 << 0;
    QTest::newRow("nickname with a control character") << "control"
                                                       << "bad-nickname" << 0 << 0;
    QTest::newRow("nickname taken") << "taken"
                                    << "nickname-taken" << 0 << 0;
    QTest::newRow("flooding") << "flood"
                              << "flood" << int(QWebSocketProtocol::CloseCodePolicyViolated) << 1;
}

void TestRoomServer::badInput() {
    QFETCH(QString, what);
    QFETCH(QString, error);
    QFETCH(int, closeCode);
    QFETCH(int, extraVotesForA);
    ManualClock clock; // stands still: every message counts against the flood limit
    Fixture r({}, &clock);
    QVERIFY(r.ok);
    auto a = r.phone(QStringLiteral("Anna"));
    auto b = r.phone(QStringLiteral("Bruno"));
    auto c = r.phone(QStringLiteral("Carla")); // never votes: the poll stays open
    QCOMPARE(r.server->phones(), 3);

    const bool poll = what != QLatin1String("vote outside");
    const bool fiftyFifty =
        what == QLatin1String("removed answer") || what == QLatin1String("removed own answer");
    if (fiftyFifty) {
        r.h.prompts.yes.push_back(true);
        r.h.engine().fiftyFifty();
    }
    if (poll) {
        r.openPoll();
        QTRY_COMPARE_WITH_TIMEOUT(a->count("poll"), 1, waitMs);
        // Question 1 has A right: never removed.
        a->vote(0);
        b->vote(0);
        QTRY_COMPARE_WITH_TIMEOUT(b->count("voted"), 1, waitMs);
    }

    PhoneClient x(*r.server);
    QTRY_VERIFY_WITH_TIMEOUT(x.opened, waitMs);
    const QString code = r.server->code();
    const auto joinX = [&] {
        x.join(code, QStringLiteral("Xeno"));
        QTRY_COMPARE_WITH_TIMEOUT(x.count("welcome"), 1, waitMs);
    };
    if (what == QLatin1String("wrong code")) {
        x.join(code == QLatin1String("1111") ? "2222" : "1111", QStringLiteral("Xeno"));
    } else if (what == QLatin1String("malformed")) {
        x.send(R"({"type":"join","code":)");
    } else if (what == QLatin1String("binary")) {
        x.sendBinary(R"({"type":"vote","answer":0})");
    } else if (what == QLatin1String("oversize")) {
        joinX();
        x.send(R"({"type":"vote","answer":1,"pad":")" + QByteArray(2000, 'x') + R"("})");
    } else if (what == QLatin1String("huge")) {
        joinX();
        x.send(R"({"type":"vote","answer":1,"pad":")" + QByteArray(70000, 'x') + R"("})");
    } else if (what == QLatin1String("unknown type")) {
        x.send(R"({"type":"confirm","answer":1})");
    } else if (what == QLatin1String("vote unjoined")) {
        x.vote(1);
    } else if (what == QLatin1String("vote outside")) {
        joinX();
        x.vote(1);
    } else if (what == QLatin1String("removed answer")) {
        joinX();
        const auto& removed = r.h.engine().inPlay().removed;
        QVERIFY(std::count(removed.begin(), removed.end(), true) == 2);
        x.vote(int(std::find(removed.begin(), removed.end(), true) - removed.begin()));
    } else if (what == QLatin1String("removed own answer")) {
        joinX();
        const auto& removed = r.h.engine().inPlay().removed;
        x.answer(1, int(std::find(removed.begin(), removed.end(), true) - removed.begin()));
    } else if (what == QLatin1String("answer unjoined")) {
        x.answer(1, 0);
    } else if (what == QLatin1String("own answer 4")) {
        joinX();
        x.answer(1, 4);
    } else if (what == QLatin1String("stale")) {
        joinX();
        x.answer(2, 0);
    } else if (what == QLatin1String("answer 4")) {
        joinX();
        x.vote(4);
    } else if (what == QLatin1String("after countdown")) {
        joinX();
        x.vote(0);
        QTRY_COMPARE_WITH_TIMEOUT(x.count("voted"), 1, waitMs);
        r.endCountdown();
        QTRY_COMPARE_WITH_TIMEOUT(x.count("pollClosed"), 1, waitMs);
        x.vote(1);
    } else if (what == QLatin1String("markup")) {
        x.join(code, QStringLiteral("<script>"));
    } else if (what == QLatin1String("control")) {
        x.join(code, QStringLiteral("Xe\u0007no"));
    } else if (what == QLatin1String("taken")) {
        x.join(code, QStringLiteral("BRUNO"));
    } else if (what == QLatin1String("flood")) {
        joinX();
        for (int i = 0; i < 25; ++i)
            x.vote(0);
    } else {
        QFAIL("unknown row");
    }

    if (!error.isEmpty())
        QTRY_COMPARE_WITH_TIMEOUT(x.lastError(), error, waitMs);
    if (closeCode) {
        QTRY_VERIFY_WITH_TIMEOUT(x.closed, waitMs);
        QCOMPARE(int(x.closeCode), closeCode);
    } else {
        // Still open: another message is still answered.
        x.send(R"({"type":"hello"})");
        QTRY_COMPARE_WITH_TIMEOUT(x.count("error"), 2, waitMs);
        QVERIFY(!x.closed);
    }
    // The others heard nothing of it.
    for (const PhoneClient* p : {a.get(), b.get(), c.get()})
        QCOMPARE(p->count("error"), 0);

    if (poll) {
        r.endCountdown();
        QTRY_COMPARE_WITH_TIMEOUT(a->count("pollClosed"), 1, waitMs);
        QCOMPARE(r.lastTally().votes, (std::array<int, 4>{2 + extraVotesForA, 0, 0, 0}));
        QVERIFY(r.lastTally().final);
    }
    // The room goes on: a new phone gets in, and the game reaches every phone.
    auto d = r.phone(QStringLiteral("Dario"));
    QCOMPARE(d->count("welcome"), 1);
    r.h.answerRight();
    QTRY_COMPARE_WITH_TIMEOUT(c->count("verdict"), 1, waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(d->count("verdict"), 1, waitMs);
}

// Ten wrong codes within a minute from one address: even the right code, on a new connection,
// is refused until the minute is over.
void TestRoomServer::lockedOutAfterTenWrongCodes() {
    ManualClock clock;
    Fixture r({}, &clock);
    QVERIFY(r.ok);
    auto a = r.phone(QStringLiteral("Anna"));
    const QString code = r.server->code();
    const QString wrong = code == QLatin1String("1111") ? "2222" : "1111";
    {
        PhoneClient x(*r.server);
        QTRY_VERIFY_WITH_TIMEOUT(x.opened, waitMs);
        for (int i = 0; i < 10; ++i) {
            x.join(wrong, QStringLiteral("Ladro"));
            QTRY_COMPARE_WITH_TIMEOUT(x.count("error"), i + 1, waitMs);
            QCOMPARE(x.lastError(), QStringLiteral("bad-code"));
            clock.now += 1000;
        }
    }
    PhoneClient y(*r.server);
    QTRY_VERIFY_WITH_TIMEOUT(y.opened, waitMs);
    y.join(code, QStringLiteral("Ladro"));
    QTRY_COMPARE_WITH_TIMEOUT(y.lastError(), QStringLiteral("locked-out"), waitMs);
    QVERIFY(!y.closed);
    // The minute after the first wrong code is over.
    clock.now += 50000;
    y.join(code, QStringLiteral("Ladro"));
    QTRY_COMPARE_WITH_TIMEOUT(y.count("welcome"), 1, waitMs);
    QCOMPARE(r.server->phones(), 2);
    QCOMPARE(a->count("error"), 0);
}

void TestRoomServer::fullRoom() {
    RoomLimits limits;
    limits.capacity = 3;
    Fixture r(limits);
    QVERIFY(r.ok);
    auto a = r.phone(QStringLiteral("A"));
    auto b = r.phone(QStringLiteral("B"));
    auto c = r.phone(QStringLiteral("C"));
    PhoneClient d(*r.server);
    QTRY_VERIFY_WITH_TIMEOUT(d.opened, waitMs);
    d.join(r.server->code(), QStringLiteral("D"));
    QTRY_VERIFY_WITH_TIMEOUT(d.closed, waitMs);
    QCOMPARE(d.lastError(), QStringLiteral("room-full"));
    QCOMPARE(d.lastOf("error").value("text").toString(), QString::fromUtf8("La sala è piena"));
    QCOMPARE(r.server->phones(), 3);
    // The three in the room vote as ever.
    r.openPoll();
    for (auto* p : {a.get(), b.get(), c.get()}) {
        QTRY_COMPARE_WITH_TIMEOUT(p->count("poll"), 1, waitMs);
        p->vote(2);
    }
    QTRY_COMPARE_WITH_TIMEOUT(a->count("pollClosed"), 1, waitMs);
    QCOMPARE(r.lastTally().votes, (std::array<int, 4>{0, 0, 3, 0}));
}

void TestRoomServer::thePageSpeaksItalianByDefault() {
    Fixture r;
    QVERIFY(r.ok);
    const ServedPage page = servedPage(r.server->httpPort());
    QCOMPARE(page.lang, QStringLiteral("it"));
    QCOMPARE(page.texts.size(), qsizetype(pageTexts().size()));
    for (const auto& [key, text] : italianTexts)
        QCOMPARE(page.texts.value(key).toString(), text);
    // Nothing in the texts can end their element early: "<" is written as an escape.
    QVERIFY2(!page.script.contains('<') && !page.script.contains('&'), page.script.left(200));

    // The phones get the same texts when told them, and the room's own words are Italian too.
    auto anna = r.phone(QStringLiteral("Anna"));
    r.server->languageChanged();
    QTRY_COMPARE_WITH_TIMEOUT(anna->count("texts"), 1, waitMs);
    QCOMPARE(anna->lastOf("texts").value("lang").toString(), QStringLiteral("it"));
    QCOMPARE(anna->lastOf("texts").value("texts").toObject(), page.texts);
    anna->join(QStringLiteral("0000"), QStringLiteral("Anna"));
    QTRY_COMPARE_WITH_TIMEOUT(anna->count("error"), 1, waitMs);
    QCOMPARE(anna->lastOf("error").value("text").toString(),
             QString::fromUtf8("Sei già nella sala."));
    QCOMPARE(body(get(r.server->httpPort(), "/nothing")), QByteArray("Pagina non trovata\n"));
}

void TestRoomServer::phonesFollowTheGamesLanguage() {
    Fixture r;
    QVERIFY(r.ok);
    auto anna = r.phone(QStringLiteral("Anna"));
    QCOMPARE(anna->types(), (QStringList{"welcome", "question"}));

    MarkingTranslator english(QStringLiteral("EN:"), {"PhonePage", "Room"});
    applyLanguage(Language::English);
    QCoreApplication::installTranslator(&english);
    const auto italianAgain = qScopeGuard([&] {
        QCoreApplication::removeTranslator(&english);
        applyLanguage(Language::Italian);
    });
    r.server->languageChanged();
    QTRY_COMPARE_WITH_TIMEOUT(anna->count("texts"), 1, waitMs);
    const QJsonObject told = anna->lastOf("texts");
    QCOMPARE(told.value("lang").toString(), QStringLiteral("en"));
    const QJsonObject texts = told.value("texts").toObject();
    QCOMPARE(texts.size(), qsizetype(pageTexts().size()));
    for (const auto& [key, text] : italianTexts)
        QCOMPARE(texts.value(key).toString(), QStringLiteral("EN:") + text);

    // The page served now speaks it.
    const ServedPage page = servedPage(r.server->httpPort());
    QCOMPARE(page.lang, QStringLiteral("en"));
    QCOMPARE(page.texts, texts);

    // A page served before the change is told its texts right after its welcome; one served
    // after it, or one that does not say its language, is not.
    const std::pair<QString, QStringList> joins[] = {
        {QStringLiteral("it"), {"welcome", "texts", "question"}},
        {QStringLiteral("en"), {"welcome", "question"}},
        {QString(), {"welcome", "question"}},
    };
    int n = 0;
    for (const auto& [lang, types] : joins) {
        PhoneClient p(*r.server);
        QTRY_VERIFY_WITH_TIMEOUT(p.opened, waitMs);
        QJsonObject join{{"type", "join"},
                         {"code", r.server->code()},
                         {"nickname", QStringLiteral("P%1").arg(++n)}};
        if (!lang.isEmpty())
            join.insert("lang", lang);
        p.send(join);
        QTRY_COMPARE_WITH_TIMEOUT(p.count("question"), 1, waitMs);
        QCOMPARE(p.types(), types);
        if (p.count("texts"))
            QCOMPARE(p.lastOf("texts").value("texts").toObject(), texts);
    }

    // The room's own words.
    PhoneClient wrong(*r.server);
    QTRY_VERIFY_WITH_TIMEOUT(wrong.opened, waitMs);
    wrong.join(r.server->code() == QLatin1String("1111") ? "2222" : "1111", "Ugo");
    QTRY_COMPARE_WITH_TIMEOUT(wrong.count("error"), 1, waitMs);
    QCOMPARE(wrong.lastOf("error").value("text").toString(),
             QString::fromUtf8("EN:Il codice della sala è sbagliato."));
    QCOMPARE(body(get(r.server->httpPort(), "/nothing")), QByteArray("EN:Pagina non trovata\n"));
    r.server->stop();
    QTRY_VERIFY_WITH_TIMEOUT(anna->closed, waitMs);
    QCOMPARE(anna->lastOf("closed"),
             (QJsonObject{{"type", "closed"},
                          {"reason", "off"},
                          {"text", QString::fromUtf8("EN:La sala è chiusa")}}));
    QCOMPARE(anna->count("texts"), 1);
}

// Every key the page looks up (a t('...') of its script, a data-text of its HTML) is in the
// table, and every text of the table is one the page shows.
void TestRoomServer::thePageHasEveryTextItUsesAndNoOther() {
    QSet<QString> used;
    const std::pair<QString, QString> sources[] = {
        {QStringLiteral(":/sala/sala.js"), QStringLiteral("'([a-z]+\\.[A-Za-z]+)'")},
        {QStringLiteral(":/sala/index.html"), QStringLiteral("data-text=\"([^\"]*)\"")},
    };
    for (const auto& [file, pattern] : sources) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        auto matches = QRegularExpression(pattern).globalMatch(text);
        while (matches.hasNext())
            used.insert(matches.next().captured(1));
    }
    QSet<QString> table;
    for (const PageText& t : pageTexts()) {
        QVERIFY2(!table.contains(QLatin1String(t.key)), t.key);
        table.insert(QLatin1String(t.key));
    }
    QCOMPARE(used - table, QSet<QString>());
    QCOMPARE(table - used, QSet<QString>());
}

QTEST_MAIN(TestRoomServer)
#include "test_room_server.moc"
