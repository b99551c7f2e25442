// A game with its room server on 127.0.0.1, steered from standard input by the browser test
// (phone_test.mjs). It prints one JSON line with the page's address, the room's code and the
// question on screen with its answers, then answers each command line with one JSON line:
//   phones?       {"phones": N}                  phones in the room, as the game counts them
//   poll          {"ok": true}                   the contestant asks the audience
//   tally?        {"tally": {...} | null}        the last room tally the game told its views
//   answer-right  {"ok": true, "right": 0..3, "next": "..."}
//                                                the right answer, confirmed and judged; the
//                                                question shown next
//   close-room    {"ok": true}                   the room is switched off
//   quit          {"ok": true}                   and the program ends
// Anything else gets {"error": "..."}. It ends by itself when its input closes or after two
// minutes, whatever happens.
#include "harness.h"

#include "room/room_server.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSocketNotifier>
#include <QTcpServer>

#include <cstdio>

#include <unistd.h>

namespace {

constexpr int wholeRunMs = 120000;

void say(const QJsonObject& o) {
    std::fputs(QJsonDocument(o).toJson(QJsonDocument::Compact).append('\n').constData(), stdout);
    std::fflush(stdout);
}

QJsonArray numbers(const std::array<int, 4>& values) {
    QJsonArray a;
    for (int v : values)
        a.append(v);
    return a;
}

QJsonValue tallyJson(const std::vector<RoomTally>& tallies) {
    if (tallies.empty())
        return QJsonValue(QJsonValue::Null);
    const RoomTally& t = tallies.back();
    return QJsonObject{{QStringLiteral("votes"), numbers(t.votes)},
                       {QStringLiteral("voters"), t.voters},
                       {QStringLiteral("shares"), numbers(t.shares)},
                       {QStringLiteral("final"), t.final},
                       {QStringLiteral("builtIn"), t.builtIn}};
}

QJsonObject error(const QString& text) {
    return {{QStringLiteral("error"), text}};
}

// A port the system had free a moment ago: the server takes the first free pair from there.
quint16 freePort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    const quint16 port = probe.serverPort();
    return port < 65000 ? port : quint16(40000);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Two ends, in case the event loop itself is stuck: the timer, then the alarm's signal.
    ::alarm(wholeRunMs / 1000 + 30);
    QTimer::singleShot(wholeRunMs, &app, [] {
        std::fputs("room_driver: no quit within two minutes; ending\n", stderr);
        QCoreApplication::exit(3);
    });

    Harness h;
    // The room's poll lasts its real fifteen seconds: a browser has time to vote in it.
    h.pace = 1.0;
    // The first question reads like a real one, for the pictures; the second carries markup,
    // which the page must show as text.
    QStringList lines = Harness::oneRecordPerLevel();
    lines[0] = QStringLiteral("\"Qual è il fiume più lungo d'Italia?\",\"Po\",\"Adige\",\"Tevere\","
                              "\"Arno\",%1,1")
                   .arg(Harness::correctFor(0));
    lines[1] = QStringLiteral("\"<b>domanda</b> 2 & <img src=x onerror=alert(2)>\",\"risposta a\","
                              "\"risposta b\",\"risposta c\",\"risposta d\",%1,2")
                   .arg(Harness::correctFor(1));
    h.startGame(QStringLiteral("Anna"), lines);
    GameEngine& engine = h.engine();

    RoomServer server(engine, QHostAddress::LocalHost, freePort());
    if (!server.start()) {
        std::fprintf(stderr, "room_driver: the room did not open: %s\n",
                     qPrintable(server.errorString()));
        return 2;
    }
    QJsonArray answers;
    for (const Board::Answer& a : engine.board().answers)
        answers.append(a.text);
    say({{QStringLiteral("url"), server.url()},
         {QStringLiteral("code"), server.code()},
         {QStringLiteral("question"), engine.board().question},
         {QStringLiteral("answers"), answers}});

    const auto command = [&](const QByteArray& line) {
        if (line == "phones?") {
            say({{QStringLiteral("phones"), engine.phonesInRoom()}});
        } else if (line == "poll") {
            h.prompts.yes.push_back(true); // "Sei sicuro di voler utilizzare ora questo aiuto?"
            engine.poll();
            if (engine.board().lifeline(LifelineId::Poll).used)
                say({{QStringLiteral("ok"), true}});
            else
                say(error(QStringLiteral("the game did not take the poll")));
        } else if (line == "tally?") {
            say({{QStringLiteral("tally"), tallyJson(h.view.tallies)}});
        } else if (line == "answer-right") {
            const int right = Harness::correctFor(engine.level()) - 1;
            h.answerRight();
            if (h.stuck)
                say(error(QStringLiteral("the game did not get past the verdict")));
            else
                say({{QStringLiteral("ok"), true},
                     {QStringLiteral("right"), right},
                     {QStringLiteral("next"), engine.board().question}});
        } else if (line == "close-room") {
            server.stop();
            say({{QStringLiteral("ok"), true}});
        } else if (line == "quit") {
            say({{QStringLiteral("ok"), true}});
            QCoreApplication::exit(0);
        } else {
            say(error(QStringLiteral("unknown command: ") + QString::fromUtf8(line)));
        }
    };

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char chunk[512];
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n <= 0) {
            // The test went away: so does the game.
            input.setEnabled(false);
            QCoreApplication::exit(n == 0 ? 0 : 4);
            return;
        }
        pending.append(chunk, n);
        for (qsizetype end; (end = pending.indexOf('\n')) >= 0;) {
            const QByteArray line = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            if (!line.isEmpty())
                command(line);
        }
    });

    const int status = app.exec();
    server.stop();
    return status;
}
