#include "room/room_server.h"

#include "engine/game_engine.h"
#include "room/page_texts.h"

#include <QAbstractHttpServer>
#include <QCoreApplication>
#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

#include <algorithm>
#include <deque>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace {

constexpr int pairsTried = 50;
// Connections beyond the room's capacity that may be open at once (phones on their way in, or
// refused); any more are cut as they arrive.
constexpr int spareConnections = 64;
// A message this large is not read at all: the connection closes (1009). Up to it, a message
// over the room's frame limit is refused with `too-big` and the connection stays.
constexpr quint64 wireMessageBytes = 64 * 1024;
// Messages waiting for a phone that reads none of them, beyond which it is cut.
constexpr qint64 unreadBytes = 256 * 1024;
// A connection that is being closed and does not finish within this time is cut.
constexpr int closeGraceMs = 2000;
// Every phone is pinged this often; one silent for `silentMs` is gone (a phone that lost the
// network never says so).
constexpr int pingMs = 10000;
constexpr qint64 silentMs = 30000;

QString addressText(QHostAddress address) {
    bool v4 = false;
    const quint32 ip = address.toIPv4Address(&v4);
    if (v4)
        address = QHostAddress(ip);
    return address.toString();
}

bool privateIPv4(quint32 ip) {
    return (ip >> 24) == 10 || (ip >> 20) == (172u << 4 | 1u) || (ip >> 16) == (192u << 8 | 168u);
}

// The address phones on the local network reach this computer by.
QString lanAddress() {
    QString fallback;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        const QNetworkInterface::InterfaceFlags f = i.flags();
        if (!f.testFlag(QNetworkInterface::IsUp) || !f.testFlag(QNetworkInterface::IsRunning) ||
            f.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& e : i.addressEntries()) {
            const QHostAddress a = e.ip();
            if (a.protocol() != QAbstractSocket::IPv4Protocol || a.isLoopback() || a.isLinkLocal())
                continue;
            if (privateIPv4(a.toIPv4Address()))
                return a.toString();
            if (fallback.isEmpty())
                fallback = a.toString();
        }
    }
    return fallback.isEmpty() ? QStringLiteral("127.0.0.1") : fallback;
}

// The host part of a Host header: "name", "1.2.3.4" or "[::1]", without the port.
QByteArray hostOnly(const QByteArray& host) {
    if (host.startsWith('[')) {
        const qsizetype close = host.indexOf(']');
        return close < 0 ? QByteArray() : host.left(close + 1);
    }
    const qsizetype colon = host.indexOf(':');
    if (colon < 0)
        return host;
    return host.indexOf(':', colon + 1) < 0 ? host.left(colon) : QByteArray();
}

// Whether a WebSocket request comes from the room's own page: its Origin must be the page's
// address as the request names this computer in its Host header.
bool fromOwnPage(const QByteArray& head, quint16 pagePort) {
    QList<QByteArray> hosts, origins;
    const QList<QByteArray> lines = head.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        if (name == "host")
            hosts << line.mid(colon + 1).trimmed();
        else if (name == "origin")
            origins << line.mid(colon + 1).trimmed();
    }
    if (hosts.size() != 1 || origins.size() != 1)
        return false;
    const QByteArray host = hostOnly(hosts[0]);
    if (host.isEmpty())
        return false;
    const QByteArray expected = "http://" + host + ':' + QByteArray::number(pagePort);
    return origins[0].toLower() == expected.toLower();
}

void raiseOpenFileLimit(int capacity) {
#ifdef Q_OS_UNIX
    // Every phone is an open socket: a full room needs more than the usual 1024 descriptors.
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return;
    const rlim_t wanted = rlim_t(capacity) + rlim_t(spareConnections) + 512;
    if (limit.rlim_cur >= wanted)
        return;
    limit.rlim_cur = std::min(wanted, limit.rlim_max);
    setrlimit(RLIMIT_NOFILE, &limit);
#else
    Q_UNUSED(capacity);
#endif
}

// A plain-text answer of the HTTP side, in the language in use.
QByteArray plainText(const char* text) {
    return QCoreApplication::translate("Room", text).toUtf8() + '\n';
}

qint64 steadyMs() {
    static const SteadyRoomClock clock;
    return clock.nowMs();
}

} // namespace

// --- the page ---

class RoomServer::PageServer final : public QAbstractHttpServer {
public:
    PageServer(RoomServer& server, QObject* parent) : QAbstractHttpServer(parent), server_(server) {
        for (const char* name : {"index.html", "sala.js", "sala.css"}) {
            QFile file(QStringLiteral(":/sala/") + QLatin1StringView(name));
            if (file.open(QIODevice::ReadOnly))
                files_.insert(QLatin1StringView(name), file.readAll());
        }
    }

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
        QHttpServerResponder responder = makeResponder(request, socket);
        using Status = QHttpServerResponder::StatusCode;
        if (request.method() != QHttpServerRequest::Method::Get) {
            responder.write(plainText(QT_TRANSLATE_NOOP("Room", "Metodo non consentito")),
                            {{"Content-Type", "text/plain; charset=utf-8"},
                             {"Allow", "GET"},
                             {"Cache-Control", "no-store"}},
                            Status::MethodNotAllowed);
            return true;
        }
        const QString path = request.url().path(QUrl::FullyEncoded);
        if (path == QLatin1StringView("/"))
            reply(responder, filledPage(files_.value(QStringLiteral("index.html"))),
                  "text/html; charset=utf-8");
        else if (path == QLatin1StringView("/sala.js"))
            reply(responder, files_.value(QStringLiteral("sala.js")),
                  "text/javascript; charset=utf-8");
        else if (path == QLatin1StringView("/sala.css"))
            reply(responder, files_.value(QStringLiteral("sala.css")), "text/css; charset=utf-8");
        else if (path == QLatin1StringView("/qr.svg"))
            reply(responder, qrSvg(server_.qr()), "image/svg+xml");
        else
            notFound(responder);
        return true;
    }

    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override {
        QHttpServerResponder responder = makeResponder(request, socket);
        notFound(responder);
    }

private:
    static void reply(QHttpServerResponder& responder, const QByteArray& body,
                      const QByteArray& type) {
        responder.write(body, {{"Content-Type", type},
                               {"Cache-Control", "no-store"},
                               {"X-Content-Type-Options", "nosniff"},
                               {"Referrer-Policy", "no-referrer"},
                               {"X-Frame-Options", "DENY"}});
    }
    static void notFound(QHttpServerResponder& responder) {
        responder.write(
            plainText(QT_TRANSLATE_NOOP("Room", "Pagina non trovata")),
            {{"Content-Type", "text/plain; charset=utf-8"}, {"Cache-Control", "no-store"}},
            QHttpServerResponder::StatusCode::NotFound);
    }

    RoomServer& server_;
    QHash<QString, QByteArray> files_;
};

// --- what the room does to its connections ---

// What the room says to many phones at once (a poll opening for a thousand) goes out a batch
// per turn of the event loop, in order, so the studio's animation keeps its frames; a phone's
// messages keep their order because every message passes the same queue.
class RoomServer::Link final : public RoomLink {
public:
    explicit Link(RoomServer& server) : server_(server) {
        drain_.setSingleShot(true);
        drain_.setInterval(0);
        QObject::connect(&drain_, &QTimer::timeout, &drain_, [this] { sendBatch(); });
    }

    void send(ConnectionId id, const QString& text) override { enqueue({id, text, false, 0}); }

    void close(ConnectionId id, quint16 closeCode) override { enqueue({id, {}, true, closeCode}); }

    void phonesChanged() override {
        QMetaObject::invokeMethod(&server_, &RoomServer::changed, Qt::QueuedConnection);
    }

    // Everything still queued, at once: the room is closing.
    void flushAll() {
        while (!pending_.empty()) {
            const Outgoing o = std::move(pending_.front());
            pending_.pop_front();
            deliver(o);
        }
        drain_.stop();
    }

private:
    struct Outgoing {
        ConnectionId id;
        QString text;
        bool close;
        quint16 closeCode;
    };
    static constexpr int batch = 100;

    void enqueue(Outgoing o) {
        if (server_.stopping_) {
            flushAll();
            deliver(o);
            return;
        }
        pending_.push_back(std::move(o));
        if (!drain_.isActive())
            drain_.start();
        // A reply or a few messages go at once; a broadcast's tail waits for the next turns.
        if (pending_.size() <= std::size_t(batch) && sentThisTurn_ < batch)
            sendBatch(false);
    }

    void sendBatch(bool newTurn = true) {
        if (newTurn)
            sentThisTurn_ = 0;
        while (!pending_.empty() && sentThisTurn_ < batch) {
            const Outgoing o = std::move(pending_.front());
            pending_.pop_front();
            deliver(o);
            ++sentThisTurn_;
        }
        if (!pending_.empty() || sentThisTurn_ > 0)
            drain_.start();
    }

    void deliver(const Outgoing& o) {
        if (o.close)
            closeNow(o.id, o.closeCode);
        else
            sendNow(o.id, o.text);
    }

    void sendNow(ConnectionId id, const QString& text) {
        QWebSocket* w = server_.sockets_.value(id);
        if (!w)
            return;
        w->sendTextMessage(text);
        // A phone that reads nothing must not make the game keep its messages without end.
        // Cut later: the room is in the middle of telling everyone.
        if (w->bytesToWrite() > unreadBytes)
            QMetaObject::invokeMethod(w, &QWebSocket::abort, Qt::QueuedConnection);
    }

    void closeNow(ConnectionId id, quint16 closeCode) {
        QWebSocket* w = server_.sockets_.take(id);
        if (!w)
            return;
        const auto code = QWebSocketProtocol::CloseCode(closeCode);
        if (server_.stopping_) {
            w->close(code);
            w->flush();
        } else {
            // Later, from the event loop: closing may report the disconnection at once, and
            // the room is in the middle of something.
            QMetaObject::invokeMethod(
                w, [w, code] { w->close(code); }, Qt::QueuedConnection);
        }
        QTimer::singleShot(closeGraceMs, w, [w] { w->abort(); });
    }

    RoomServer& server_;
    std::deque<Outgoing> pending_;
    QTimer drain_;
    int sentThisTurn_ = 0;
};

// --- the server ---

RoomServer::RoomServer(GameEngine& engine, QHostAddress address, quint16 firstPort,
                       RoomLimits limits, RoomClock* clock, QObject* parent)
    : QObject(parent), engine_(engine), address_(std::move(address)), firstPort_(firstPort),
      limits_(limits), clock_(clock), link_(std::make_unique<Link>(*this)) {
    pingTimer_.setInterval(pingMs);
    connect(&pingTimer_, &QTimer::timeout, this, &RoomServer::pingPhones);
}

RoomServer::~RoomServer() {
    stop();
    pingTimer_.disconnect(this);
    // What is still open is cut now, its last frames handed to the system first.
    for (QWebSocket* w : findChildren<QWebSocket*>(Qt::FindDirectChildrenOnly)) {
        w->disconnect(this);
        w->flush();
        delete w;
    }
    for (QTcpSocket* s : findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly)) {
        s->disconnect(this);
        s->flush();
        delete s;
    }
}

bool RoomServer::start() {
    if (room_)
        return true;
    error_.clear();
    raiseOpenFileLimit(limits_.capacity);
    quint16 port = firstPort_;
    bool bound = false;
    for (int i = 0; i < pairsTried && port != 0 && port < 65535; ++i, ++port) {
        if (bindPair(port)) {
            bound = true;
            break;
        }
    }
    if (!bound) {
        error_ = QCoreApplication::translate("Room", "nessuna coppia di porte libera da %1 a %2.")
                     .arg(firstPort_)
                     .arg(std::min(int(firstPort_) + pairsTried, 65535));
        return false;
    }

    const bool anyAddress = address_ == QHostAddress::Any || address_ == QHostAddress::AnyIPv4 ||
                            address_ == QHostAddress::AnyIPv6;
    QString host = anyAddress ? lanAddress() : addressText(address_);
    if (host.contains(QLatin1Char(':')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    url_ = QStringLiteral("http://%1:%2/").arg(host).arg(httpPort_);

    room_ = std::make_unique<Room>(engine_, *link_, limits_, clock_);
    pingTimer_.start();
    // The room hears the present at once: the question on screen, an open poll.
    engine_.attach(*this);
    emit changed();
    return true;
}

bool RoomServer::bindPair(quint16 port) {
    auto page = std::make_unique<QTcpServer>();
    auto socket = std::make_unique<QTcpServer>();
    // A room fills in a burst: 300 phones may knock at once.
    socket->setListenBacklogSize(1024);
    if (!page->listen(address_, port) || !socket->listen(address_, quint16(port + 1)))
        return false;

    pages_ = new PageServer(*this, this);
    pageListener_ = page.release();
    pageListener_->setParent(pages_);
    pages_->bind(pageListener_);

    socketListener_ = socket.release();
    socketListener_->setParent(this);
    socketListener_->setMaxPendingConnections(limits_.capacity + spareConnections);
    connect(socketListener_, &QTcpServer::newConnection, this, &RoomServer::acceptSockets);

    webSockets_ =
        new QWebSocketServer(QStringLiteral("Krel"), QWebSocketServer::NonSecureMode, this);
    webSockets_->setHandshakeTimeout(limits_.headMs);
    webSockets_->setMaxPendingConnections(limits_.capacity + spareConnections);
    connect(webSockets_, &QWebSocketServer::newConnection, this, &RoomServer::acceptWebSockets);

    httpPort_ = port;
    socketPort_ = quint16(port + 1);
    return true;
}

void RoomServer::stop() {
    if (!room_)
        return;
    stopping_ = true;
    engine_.detach(*this);
    pingTimer_.stop();
    // Every connection gets `closed` and its close frame now; the game hears roomClosed().
    room_->close();
    room_.reset();
    link_->flushAll();
    for (QWebSocket* w : std::as_const(sockets_)) {
        w->close();
        w->flush();
    }
    sockets_.clear();
    heard_.clear();

    pageListener_->close();
    pages_->deleteLater();
    socketListener_->close();
    socketListener_->deleteLater();
    heads_.clear();
    webSockets_->deleteLater();
    pages_ = nullptr;
    pageListener_ = nullptr;
    socketListener_ = nullptr;
    webSockets_ = nullptr;
    // Connections still closing get a little time to say goodbye.
    for (QTcpSocket* s : findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly))
        QTimer::singleShot(closeGraceMs, s, [s] { s->abort(); });

    httpPort_ = 0;
    socketPort_ = 0;
    url_.clear();
    stopping_ = false;
    emit changed();
}

QString RoomServer::code() const {
    return room_ ? room_->code() : QString();
}

int RoomServer::phones() const {
    return room_ ? room_->phones() : 0;
}

QrMatrix RoomServer::qr() const {
    return qrMatrix(url_.toUtf8());
}

int RoomServer::connectionCount() const {
    return int(sockets_.size() + heads_.size());
}

// --- connections ---

void RoomServer::acceptSockets() {
    while (QTcpSocket* s = socketListener_->nextPendingConnection()) {
        if (!room_ || connectionCount() >= limits_.capacity + spareConnections) {
            s->abort();
            s->deleteLater();
            continue;
        }
        heads_.insert(s);
        connect(s, &QTcpSocket::readyRead, this, [this, s] { readHead(s); });
        connect(s, &QTcpSocket::disconnected, this, [this, s] {
            if (heads_.remove(s))
                s->deleteLater();
        });
        QTimer::singleShot(limits_.headMs, s, [this, s] {
            if (heads_.contains(s))
                refuseHead(s, false);
        });
        readHead(s);
    }
}

// The request head is read without being consumed: the WebSocket server reads it again.
void RoomServer::readHead(QTcpSocket* s) {
    if (!heads_.contains(s))
        return;
    const QByteArray head = s->peek(limits_.headBytes);
    const qsizetype end = head.indexOf("\r\n\r\n");
    if (end < 0) {
        if (s->bytesAvailable() >= limits_.headBytes)
            refuseHead(s, false);
        return;
    }
    if (!fromOwnPage(head.left(end), httpPort_)) {
        refuseHead(s, true);
        return;
    }
    heads_.remove(s);
    s->disconnect(this);
    // The socket stays ours: a closing phone's QWebSocket may outlive its listener.
    s->setParent(this);
    connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    // Qt 6.4 reads a head already buffered on the socket at once.
    webSockets_->handleConnection(s);
}

void RoomServer::refuseHead(QTcpSocket* s, bool forbidden) {
    heads_.remove(s);
    s->disconnect(this);
    // Read what came, so that closing sends a plain end rather than a reset.
    s->readAll();
    if (forbidden) {
        const QByteArray body = plainText(QT_TRANSLATE_NOOP("Room", "Origine non consentita"));
        s->write("HTTP/1.1 403 Forbidden\r\nContent-Type: text/plain; charset=utf-8\r\n"
                 "Content-Length: " +
                 QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    }
    connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    QTimer::singleShot(closeGraceMs, s, [s] { s->abort(); });
    s->disconnectFromHost();
}

void RoomServer::acceptWebSockets() {
    while (QWebSocket* w = webSockets_->nextPendingConnection()) {
        w->setParent(this);
        if (!room_) {
            w->abort();
            w->deleteLater();
            continue;
        }
        const ConnectionId id = nextConnection_++;
        w->setMaxAllowedIncomingFrameSize(wireMessageBytes);
        w->setMaxAllowedIncomingMessageSize(wireMessageBytes);
        sockets_.insert(id, w);
        heard_.insert(id, steadyMs());
        connect(w, &QWebSocket::textMessageReceived, this, [this, id](const QString& text) {
            heard_[id] = steadyMs();
            if (room_)
                room_->received(id, text.toUtf8(), FrameKind::Text);
        });
        connect(w, &QWebSocket::binaryMessageReceived, this, [this, id](const QByteArray& data) {
            heard_[id] = steadyMs();
            if (room_)
                room_->received(id, data, FrameKind::Binary);
        });
        connect(w, &QWebSocket::pong, this, [this, id] {
            if (heard_.contains(id))
                heard_[id] = steadyMs();
        });
        connect(w, &QWebSocket::disconnected, this, [this, id, w] { dropConnection(id, w); });
        room_->connected(id, addressText(w->peerAddress()));
    }
}

void RoomServer::dropConnection(ConnectionId id, QWebSocket* w) {
    heard_.remove(id);
    if (sockets_.remove(id) && room_)
        room_->disconnected(id);
    w->deleteLater();
}

void RoomServer::pingPhones() {
    const qint64 now = steadyMs();
    QList<QWebSocket*> silent;
    for (auto it = sockets_.cbegin(); it != sockets_.cend(); ++it) {
        if (now - heard_.value(it.key(), now) > silentMs)
            silent << it.value();
        else
            it.value()->ping();
    }
    for (QWebSocket* w : silent)
        w->abort();
}

// --- the game ---

void RoomServer::questionShown(const QuestionShown& event) {
    if (room_)
        room_->questionShown(event);
}

void RoomServer::answersRemoved(const AnswersRemoved& event) {
    if (room_)
        room_->answersRemoved(event);
}

void RoomServer::pollClosed() {
    if (room_)
        room_->pollClosed();
}

void RoomServer::roomPollOpened(const RoomPollOpened& event) {
    if (room_)
        room_->roomPollOpened(event);
}

void RoomServer::roomTallied(const RoomTally& tally) {
    if (room_)
        room_->roomTallied(tally);
}

void RoomServer::roomAnswersLocked(const RoomAnswersLocked& event) {
    if (room_)
        room_->roomAnswersLocked(event);
}

void RoomServer::verdictGiven(const VerdictGiven& event) {
    if (room_)
        room_->verdictGiven(event);
}

void RoomServer::roomScored(const RoomScored& event) {
    if (room_)
        room_->roomScored(event);
}

void RoomServer::roomLeaderboard(const RoomLeaderboard& event) {
    if (room_)
        room_->roomLeaderboard(event);
}

void RoomServer::languageChanged() {
    if (room_)
        room_->languageChanged();
}

void RoomServer::gameEnded(const GameEnded& event) {
    if (room_)
        room_->gameEnded(event);
}
