#pragma once

// The room's server (docs/sala.md): the phones' page over HTTP on one port, their live
// connections as WebSockets on the next one, and the Room that stands between them and the
// game. It follows the game as an observer and acts on it only through RoomCommands.

#include "engine/game_view.h"
#include "room/qr_code.h"
#include "room/room.h"

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>

#include <memory>

class GameEngine;
class QTcpServer;
class QTcpSocket;
class QWebSocket;
class QWebSocketServer;

class RoomServer final : public QObject, public GameObserver {
    Q_OBJECT
public:
    // `address` is where to listen: QHostAddress::Any in the game, 127.0.0.1 in tests. The
    // clock, when given, must outlive the server. The engine must outlive the server.
    RoomServer(GameEngine& engine, QHostAddress address, quint16 firstPort = 8765,
               RoomLimits limits = {}, RoomClock* clock = nullptr, QObject* parent = nullptr);
    ~RoomServer() override;

    // Takes the first free pair of ports from `firstPort` on (the page's, and the next one for
    // the WebSocket; 50 pairs are tried), opens a room with a new code and follows the game.
    // False, with errorString(), when no pair is free.
    bool start();
    // Every phone gets `closed`, both ports close, the server stops following the game and the
    // game hears that the room closed. Nothing when not running.
    void stop();
    bool isRunning() const { return room_ != nullptr; }
    QString errorString() const { return error_; }

    // While running; 0 or empty otherwise.
    quint16 httpPort() const { return httpPort_; }
    quint16 socketPort() const { return socketPort_; }
    QString code() const;
    // "http://<address>:<page port>/": for an address that means every interface, this
    // computer's first running IPv4 address on a local network (127.0.0.1 when it has none).
    QString url() const { return url_; }
    int phones() const;
    // The QR code of url().
    QrMatrix qr() const;
    // The game changed its language (applyLanguage()): every phone in the room is re-captioned
    // at once with a `texts` message. The page and what the room says later speak the new one
    // by themselves. Nothing when not running.
    void languageChanged();

    // GameObserver: what the game tells its views, passed on to the room.
    void render(const Board&) override {}
    void questionShown(const QuestionShown& event) override;
    void answersRemoved(const AnswersRemoved& event) override;
    void pollClosed() override;
    void roomPollOpened(const RoomPollOpened& event) override;
    void roomTallied(const RoomTally& tally) override;
    void roomAnswersLocked(const RoomAnswersLocked& event) override;
    void verdictGiven(const VerdictGiven& event) override;
    void roomScored(const RoomScored& event) override;
    void roomLeaderboard(const RoomLeaderboard& event) override;
    void gameEnded(const GameEnded& event) override;

signals:
    // The number of phones, the code or the address changed.
    void changed();

private:
    class Link;
    class PageServer;

    bool bindPair(quint16 httpPort);
    void acceptSockets();
    void readHead(QTcpSocket* socket);
    void refuseHead(QTcpSocket* socket, bool forbidden);
    void acceptWebSockets();
    void dropConnection(ConnectionId id, QWebSocket* socket);
    void pingPhones();
    int connectionCount() const;

    GameEngine& engine_;
    QHostAddress address_;
    quint16 firstPort_;
    RoomLimits limits_;
    RoomClock* clock_;
    std::unique_ptr<Link> link_;
    std::unique_ptr<Room> room_;
    QString error_;
    quint16 httpPort_ = 0;
    quint16 socketPort_ = 0;
    QString url_;

    PageServer* pages_ = nullptr;
    QTcpServer* pageListener_ = nullptr;
    QTcpServer* socketListener_ = nullptr;
    QWebSocketServer* webSockets_ = nullptr;
    // Connections whose request head is still being read.
    QSet<QTcpSocket*> heads_;
    // The room's connections; one the room closed is no longer here.
    QHash<ConnectionId, QWebSocket*> sockets_;
    QHash<ConnectionId, qint64> heard_; // when each was last heard from (steady ms)
    QTimer pingTimer_;
    ConnectionId nextConnection_ = 1;
    bool stopping_ = false;
};
