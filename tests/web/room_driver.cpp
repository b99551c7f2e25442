// A game with its room server on 127.0.0.1, steered from standard input by the browser test
// (phone_test.mjs). It prints one JSON line with the page's address, the room's code and the
// question on screen with its answers, then answers each command line with one JSON line:
//   phones?       {"phones": N}                  phones in the room, as the game counts them
//   board?        {"phase", "number", "question", "answers", "right"}
//                                                the game now: the question on screen, its
//                                                answers and its right one (0..3)
//   poll          {"ok": true}                   the contestant asks the audience
//   tally?        {"tally": {...} | null}        the last room tally the game told its views
//   fifty         {"ok": true, "removed": [4 × bool]}
//                                                the contestant uses the fifty-fifty
//   pick-right    {"ok": true, "picked": 0..3}   the contestant picks the right answer
//   pick-wrong    {"ok": true, "picked": 0..3}   ... or a wrong one
//   confirm       {"ok": true}                   and says SI; the suspense waits for `verdict`
//   verdict       {"ok": true, "phase", "number"}
//                                                the suspense plays out and the verdict is
//                                                given; the blink after it waits for `reveal`
//   reveal        {"ok": true, "phase"}          the blink plays out: the next question is
//                                                asked, or the lost game ends
//   answer-right  {"ok": true, "right": 0..3, "next": "..."}
//                                                the right answer, confirmed and judged; the
//                                                question shown next
//   walk-away     {"ok": true}                   the contestant walks away
//   new-game      {"ok": true}                   a new game starts, with the same questions
//   english       {"ok": true}                   the game speaks "English": every text of the
//                                                page and of the room comes marked "EN:"
//                                                (whatever translations/ holds); the room is told
//   english-words {"ok": true}                   the game speaks English, from the translation file
//   italian       {"ok": true}                   the game speaks Italian again; the room is told
//   close-room    {"ok": true}                   the room is switched off
//   quit          {"ok": true}                   and the program ends
// Anything else gets {"error": "..."}. It ends by itself when its input closes or after two
// and a half minutes, whatever happens.
#include "harness.h"
#include "marking_translator.h"

#include "core/language.h"
#include "room/room_server.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTranslator>

#include <cstdio>
#include <functional>
#include <map>

#include <unistd.h>

namespace {

constexpr int wholeRunMs = 150000;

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
        std::fputs("room_driver: no quit in time; ending\n", stderr);
        QCoreApplication::exit(3);
    });

    Harness h;
    // The room's poll lasts its real fifteen seconds: a browser has time to vote in it.
    h.pace = 1.0;
    // The first question reads like a real one, for the pictures; the second carries markup in
    // its question and in an answer, which the page must show as text.
    QStringList lines = Harness::oneRecordPerLevel();
    lines[0] = QStringLiteral("\"Qual è il fiume più lungo d'Italia?\",\"Po\",\"Adige\",\"Tevere\","
                              "\"Arno\",%1,1")
                   .arg(Harness::correctFor(0));
    lines[1] = QStringLiteral("\"<b>domanda</b> 2 & <img src=x onerror=alert(2)>\",\"risposta a\","
                              "\"<i>risposta b</i>\",\"risposta c\",\"risposta d\",%1,2")
                   .arg(Harness::correctFor(1));
    h.startGame(QStringLiteral("Anna"), lines);
    GameEngine& engine = h.engine();

    RoomServer server(engine, QHostAddress::LocalHost, freePort());
    if (!server.start()) {
        std::fprintf(stderr, "room_driver: the room did not open: %s\n",
                     qPrintable(server.errorString()));
        return 2;
    }
    const auto answersNow = [&] {
        QJsonArray answers;
        for (const Board::Answer& a : engine.board().answers)
            answers.append(a.text);
        return answers;
    };
    const auto rightNow = [&] { return Harness::correctFor(engine.level()) - 1; };
    const auto phaseNow = [&] { return QString::fromLatin1(phaseName(engine.phase())); };
    const QJsonObject ok{{QStringLiteral("ok"), true}};
    MarkingTranslator english(QStringLiteral("EN:"), {"PhonePage", "Room"});
    // Each step is checked: a game that did not take it is an error the test reports.
    const auto checked = [&](bool took, const QString& what, QJsonObject answer) {
        if (h.stuck)
            return error(QStringLiteral("the game got stuck: ") + what);
        if (!took)
            return error(QStringLiteral("the game did not take ") + what + QStringLiteral(" (") +
                         phaseNow() + QLatin1Char(')'));
        answer.insert(QStringLiteral("ok"), true);
        return answer;
    };
    const auto pick = [&](bool right) {
        const int answer = right ? rightNow() : (rightNow() + 1) % 4;
        engine.pick(answer);
        return checked(engine.phase() == Phase::Confirming, QStringLiteral("the pick"),
                       {{QStringLiteral("picked"), answer}});
    };
    const auto pastVerdict = [&] {
        const Phase p = engine.phase();
        return p != Phase::VerdictPending && p != Phase::Reveal &&
               !(p == Phase::TopPrizePending && engine.blinkTimer.isActive());
    };

    say({{QStringLiteral("url"), server.url()},
         {QStringLiteral("code"), server.code()},
         {QStringLiteral("question"), engine.board().question},
         {QStringLiteral("answers"), answersNow()}});

    const std::map<QByteArray, std::function<QJsonObject()>> commands{
        {"phones?",
         [&] {
             return QJsonObject{{QStringLiteral("phones"), engine.phonesInRoom()}};
         }},
        {"board?",
         [&] {
             return QJsonObject{{QStringLiteral("phase"), phaseNow()},
                                {QStringLiteral("number"), engine.level() + 1},
                                {QStringLiteral("question"), engine.board().question},
                                {QStringLiteral("answers"), answersNow()},
                                {QStringLiteral("right"), rightNow()}};
         }},
        {"poll",
         [&] {
             h.prompts.yes.push_back(true); // "Sei sicuro di voler utilizzare ora questo aiuto?"
             engine.poll();
             return checked(engine.board().lifeline(LifelineId::Poll).used,
                            QStringLiteral("the poll"), {});
         }},
        {"fifty",
         [&] {
             h.prompts.yes.push_back(true); // "Sei sicuro di voler utilizzare ora questo aiuto?"
             engine.fiftyFifty();
             QJsonArray removed;
             for (bool r : engine.inPlay().removed)
                 removed.append(r);
             return checked(engine.board().lifeline(LifelineId::FiftyFifty).used,
                            QStringLiteral("the fifty-fifty"),
                            {{QStringLiteral("removed"), removed}});
         }},
        {"tally?",
         [&] {
             return QJsonObject{{QStringLiteral("tally"), tallyJson(h.view.tallies)}};
         }},
        {"pick-right", [&] { return pick(true); }},
        {"pick-wrong", [&] { return pick(false); }},
        {"confirm",
         [&] {
             engine.confirm();
             // The suspense runs on the real clock: held here, the page is seen locked.
             engine.suspenseTimer.stop();
             return checked(engine.phase() == Phase::VerdictPending, QStringLiteral("the SI"), {});
         }},
        {"verdict",
         [&] {
             if (engine.phase() == Phase::VerdictPending && !engine.suspenseTimer.isActive())
                 engine.suspenseTimer.start();
             h.runUntil([&] { return engine.phase() != Phase::VerdictPending; });
             // The blink is held as the suspense was: the verdict stays on the page.
             engine.blinkTimer.stop();
             return checked(true, QStringLiteral("the verdict"),
                            {{QStringLiteral("phase"), phaseNow()},
                             {QStringLiteral("number"), engine.level() + 1}});
         }},
        {"reveal",
         [&] {
             const Phase p = engine.phase();
             if ((p == Phase::Reveal || p == Phase::TopPrizePending) &&
                 !engine.blinkTimer.isActive())
                 engine.blinkTimer.start();
             h.runUntil(pastVerdict);
             return checked(true, QStringLiteral("the reveal"),
                            {{QStringLiteral("phase"), phaseNow()}});
         }},
        {"answer-right",
         [&] {
             const int right = rightNow();
             h.answerRight();
             return checked(true, QStringLiteral("the verdict"),
                            {{QStringLiteral("right"), right},
                             {QStringLiteral("next"), engine.board().question}});
         }},
        {"walk-away",
         [&] {
             h.prompts.yes.push_back(true); // "Sei proprio sicuro di volerci lasciare...?"
             engine.walkAway();
             return checked(engine.phase() == Phase::Ended, QStringLiteral("the walk-away"), {});
         }},
        {"new-game",
         [&] {
             h.prompts.inputs.push_back(QStringLiteral("Anna"));
             engine.newGame();
             return checked(engine.phase() == Phase::Asking && engine.level() == 0,
                            QStringLiteral("the new game"), {});
         }},
        {"english",
         [&] {
             applyLanguage(Language::English);
             QCoreApplication::installTranslator(&english);
             server.languageChanged();
             return ok;
         }},
        {"english-words",
         [&] {
             QCoreApplication::removeTranslator(&english);
             applyLanguage(Language::English);
             server.languageChanged();
             return ok;
         }},
        {"italian",
         [&] {
             QCoreApplication::removeTranslator(&english);
             applyLanguage(Language::Italian);
             server.languageChanged();
             return ok;
         }},
        {"close-room",
         [&] {
             server.stop();
             return ok;
         }},
        {"quit",
         [&] {
             QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
             return ok;
         }},
    };
    const auto command = [&](const QByteArray& line) {
        const auto found = commands.find(line);
        say(found == commands.end()
                ? error(QStringLiteral("unknown command: ") + QString::fromUtf8(line))
                : found->second());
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
