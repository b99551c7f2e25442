#pragma once

// A phone's browser for the loopback tests: a WebSocket from the room's own page, and every
// message it got.

#include "room/room_server.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QWebSocket>

#include <algorithm>

// A RoomClock whose time is the plain field now; nothing advances it except the test.
class ManualClock final : public RoomClock {
public:
    qint64 nowMs() const override { return now; }
    qint64 now = 5000000;
};

class PhoneClient {
public:
    // A null origin, the default, sends the server's own HTTP address as the Origin header; any
    // non-null string, even an empty one, is sent as given, so a test can pose as a foreign page.
    PhoneClient(const RoomServer& server, QString origin = {})
        : socket_(origin.isNull() ? QStringLiteral("http://127.0.0.1:%1").arg(server.httpPort())
                                  : origin) {
        QObject::connect(&socket_, &QWebSocket::textMessageReceived, [this](const QString& t) {
            // A frame that is not a JSON object is kept as an empty object, so messages and raw
            // always grow together and share indexes.
            messages << QJsonDocument::fromJson(t.toUtf8()).object();
            raw << t;
        });
        QObject::connect(&socket_, &QWebSocket::connected, [this] { opened = true; });
        QObject::connect(&socket_, &QWebSocket::disconnected, [this] {
            closed = true;
            // closeCode is read only here, at disconnect; until then it keeps its normal default.
            closeCode = socket_.closeCode();
        });
        socket_.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/").arg(server.socketPort())));
    }
    // Sends the bytes as they are, so tests can send malformed or oversized frames.
    void send(const QByteArray& json) { socket_.sendTextMessage(QString::fromUtf8(json)); }
    void send(const QJsonObject& o) { send(QJsonDocument(o).toJson(QJsonDocument::Compact)); }
    void sendBinary(const QByteArray& data) { socket_.sendBinaryMessage(data); }
    void join(const QString& code, const QString& nickname) {
        send(QJsonObject{{"type", "join"}, {"code", code}, {"nickname", nickname}});
    }
    // Rejoins by token alone, with no nickname field.
    void rejoin(const QString& code, const QString& token) {
        send(QJsonObject{{"type", "join"}, {"code", code}, {"token", token}});
    }
    void vote(int answer) { send(QJsonObject{{"type", "vote"}, {"answer", answer}}); }
    void answer(int number, int answer) {
        send(QJsonObject{{"type", "answer"}, {"number", number}, {"answer", answer}});
    }
    void close() { socket_.close(); }

    // A message without a string type counts under the empty type.
    int count(const QString& type) const {
        return int(std::count_if(messages.cbegin(), messages.cend(), [&](const QJsonObject& o) {
            return o.value(QLatin1String("type")).toString() == type;
        }));
    }
    // Messages of `type` about question `number`.
    int count(const QString& type, int number) const {
        return int(std::count_if(messages.cbegin(), messages.cend(), [&](const QJsonObject& o) {
            return o.value(QLatin1String("type")).toString() == type &&
                   o.value(QLatin1String("number")).toInt() == number;
        }));
    }
    QList<QJsonObject> all(const QString& type) const {
        QList<QJsonObject> found;
        for (const QJsonObject& o : messages)
            if (o.value(QLatin1String("type")).toString() == type)
                found << o;
        return found;
    }
    // Searches newest first and returns an empty object when no message has that type.
    QJsonObject lastOf(const QString& type) const {
        for (auto it = messages.crbegin(); it != messages.crend(); ++it)
            if (it->value(QLatin1String("type")).toString() == type)
                return *it;
        return {};
    }
    // Empty when no error message has arrived.
    QString lastError() const { return lastOf(QStringLiteral("error")).value("code").toString(); }
    QStringList types() const {
        QStringList t;
        for (const QJsonObject& o : messages)
            t << o.value(QLatin1String("type")).toString();
        return t;
    }

    QList<QJsonObject> messages;
    QStringList raw;
    bool opened = false;
    bool closed = false;
    QWebSocketProtocol::CloseCode closeCode = QWebSocketProtocol::CloseCodeNormal;

private:
    QWebSocket socket_;
};
