// The room plays along over loopback: 200 phones answer the questions of a real game with the
// contestant, their taps timed on the room's own clock, which the test moves; each phone ends
// with the score and the place worked out by hand from the rules in docs/sala.md.
//
// The story: the contestant answers questions 1 to 7 right and loses at question 8. The room's
// poll is asked at question 4 (the phones' answers are their votes), the fifty-fifty at
// question 6. Cambia changes its answer, Tardivo tries to after SI, Tocca taps an answer the
// fifty-fifty removed, Rientra reloads its page mid-question, Esce leaves after question 2 and
// Ultimo comes in at question 7.
#include "harness.h"
#include "phone_client.h"
#include "room/room_server.h"

#include <QJsonArray>
#include <QRandomGenerator>
#include <QtTest>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

constexpr int waitMs = 20000;
constexpr int questions = 8;
constexpr int players = 200;
const QHostAddress loopback(QHostAddress::LocalHost);

// The right answers of the harness's list, questions 1..8: A B C D A B C D.
constexpr std::array<int, questions + 1> right{-1, 0, 1, 2, 3, 0, 1, 2, 3};
// The wrong answer a phone taps: the one after the right one. Nobody taps it at question 6,
// where the fifty-fifty may have removed it.
int wrong(int q) {
    return (right[q] + 1) % 4;
}

// Question q is shown at this time of the room's clock; a phone taps `ms` after it.
qint64 shownAt(int q) {
    return 1000000 + q * 100000;
}

struct Player {
    QString nickname;
    QByteArray taps; // questions 1..8: R the right answer, W a wrong one, - none
    int ms;          // when it taps, after each question is shown
    int score;       // at the end of the game, worked out by hand
    int rank;        // ... and its place among the 200
};

// The room, best first. A right answer at question q scores q: all eight are 1 + ... + 8 = 36.
// Ties go to the least time summed over the last taps of the right answers, then to the
// nickname, case aside.
std::vector<Player> room() {
    std::vector<Player> p;
    const auto group = [&](int first, int count, const char* taps, int ms, int score, int rank) {
        for (int i = 0; i < count; ++i)
            p.push_back({QStringLiteral("Tel %1").arg(first + i, 3, 10, QLatin1Char('0')), taps, ms,
                         score, rank + i});
    };
    // 36 points. Veloce 8 x 2999 = 23992 ms; Tel 000..049 8 x 3000 = 24000 each, in nickname
    // order; Lento 8 x 3001 = 24008; Cambia 7 x 3000 + 3100, its changed answer at question 2,
    // = 24100.
    p.push_back({QStringLiteral("Veloce"), "RRRRRRRR", 2999, 36, 1});
    group(0, 50, "RRRRRRRR", 3000, 36, 2);
    p.push_back({QStringLiteral("Lento"), "RRRRRRRR", 3001, 36, 52});
    p.push_back({QStringLiteral("Cambia"), "RRRRRRRR", 3000, 36, 53});
    // 36 - 3: it was wrong at question 3, and its right answer came after SI.
    p.push_back({QStringLiteral("Tardivo"), "RRWRRRRR", 3000, 33, 54});
    // 28 points: bea and Bruno 7 x 1500 = 10500, "bea" first with case aside (it would be
    // second by character codes); Rientra and Tel 050..099 7 x 2000 = 14000.
    p.push_back({QStringLiteral("bea"), "RRRRRRRW", 1500, 28, 55});
    p.push_back({QStringLiteral("Bruno"), "RRRRRRRW", 1500, 28, 56});
    p.push_back({QStringLiteral("Rientra"), "RRRRRRRW", 2000, 28, 57});
    group(50, 50, "RRRRRRRW", 2000, 28, 58);
    // 1 + 3 + 5 + 6 + 7 = 22.
    p.push_back({QStringLiteral("Tocca"), "RWRWRRRW", 1000, 22, 108});
    // 1 + 3 + 5 + 7 = 16, 4 x 1000 ms each.
    group(100, 50, "RWRWR-RW", 1000, 16, 109);
    // 7 + 8, from question 7 on.
    p.push_back({QStringLiteral("Ultimo"), "------RR", 1000, 15, 159});
    // 1 + 2, then it leaves: it played, so it has its place, but is told nothing more.
    p.push_back({QStringLiteral("Esce"), "RR------", 500, 3, 160});
    // Never a tap: 0 points, 0 ms, in nickname order.
    group(150, 40, "--------", 0, 0, 161);
    return p;
}

quint16 somePort() {
    return quint16(QRandomGenerator::global()->bounded(20000, 60000));
}

} // namespace

class TestRoomPlayAlong : public QObject {
    Q_OBJECT
private slots:
    void twoHundredPhonesPlayAGame();

private:
    bool waitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, waitMs); }
    // The phone's connection now; Rientra has two.
    PhoneClient& phone(int i) { return *clients_[std::size_t(i)].back(); }
    // Every message the player got, on all its connections.
    QList<QJsonObject> messagesOf(int i) const;
    QStringList rawOf(int i) const;
    int find(const char* nickname) const;
    // Every phone in the room got `type` about question q (`times` of them in all).
    bool everyoneGot(const char* type, int q, int times = 1);
    // These phones tap at `ms` after question q was shown; true once each has its `answered`.
    bool tap(const std::vector<std::pair<int, int>>& taps, int q, int ms);
    // The phone's message is refused with `error`.
    bool refused(int i, int q, int answer, const QString& error);

    std::vector<Player> table_ = room();
    std::vector<std::vector<std::unique_ptr<PhoneClient>>> clients_{std::size_t(players)};
    std::set<int> inRoom_;
    ManualClock clock_;
    // The last answer each phone had taken at each question, as the test sent it; -1 for none.
    std::vector<std::array<int, questions + 1>> taken_;
};

QList<QJsonObject> TestRoomPlayAlong::messagesOf(int i) const {
    QList<QJsonObject> all;
    for (const auto& c : clients_[std::size_t(i)])
        all += c->messages;
    return all;
}

QStringList TestRoomPlayAlong::rawOf(int i) const {
    QStringList all;
    for (const auto& c : clients_[std::size_t(i)])
        all += c->raw;
    return all;
}

int TestRoomPlayAlong::find(const char* nickname) const {
    for (std::size_t i = 0; i < table_.size(); ++i)
        if (table_[i].nickname == QLatin1String(nickname))
            return int(i);
    qFatal("no player %s", nickname);
}

bool TestRoomPlayAlong::everyoneGot(const char* type, int q, int times) {
    return waitFor([&] {
        return std::all_of(inRoom_.begin(), inRoom_.end(),
                           [&](int i) { return phone(i).count(QLatin1String(type), q) == times; });
    });
}

bool TestRoomPlayAlong::tap(const std::vector<std::pair<int, int>>& taps, int q, int ms) {
    clock_.now = shownAt(q) + ms;
    std::vector<int> before;
    for (const auto& [i, answer] : taps) {
        before.push_back(phone(i).count(QStringLiteral("answered"), q));
        phone(i).answer(q, answer);
        taken_[std::size_t(i)][std::size_t(q)] = answer;
    }
    return waitFor([&] {
        for (std::size_t k = 0; k < taps.size(); ++k)
            if (phone(taps[k].first).count(QStringLiteral("answered"), q) != before[k] + 1)
                return false;
        return true;
    });
}

bool TestRoomPlayAlong::refused(int i, int q, int answer, const QString& error) {
    const int before = phone(i).count(QStringLiteral("error"));
    phone(i).answer(q, answer);
    return waitFor([&] { return phone(i).count(QStringLiteral("error")) == before + 1; }) &&
           phone(i).lastError() == error;
}

void TestRoomPlayAlong::twoHundredPhonesPlayAGame() {
    QCOMPARE(int(table_.size()), players);
    taken_.assign(std::size_t(players), {});
    for (auto& t : taken_)
        t.fill(-1);
    const int cambia = find("Cambia");
    const int tardivo = find("Tardivo");
    const int tocca = find("Tocca");
    const int rientra = find("Rientra");
    const int ultimo = find("Ultimo");
    const int esce = find("Esce");

    Harness h;
    h.startGame();
    clock_.now = shownAt(1);
    RoomServer server(h.engine(), loopback, somePort(), {}, &clock_);
    QVERIFY(server.start());

    // Everyone but Ultimo is in from question 1.
    for (int i = 0; i < players; ++i) {
        if (i == ultimo)
            continue;
        clients_[std::size_t(i)].push_back(std::make_unique<PhoneClient>(server));
        inRoom_.insert(i);
    }
    QVERIFY(waitFor([&] {
        return std::all_of(inRoom_.begin(), inRoom_.end(), [&](int i) { return phone(i).opened; });
    }));
    for (const int i : inRoom_)
        phone(i).join(server.code(), table_[std::size_t(i)].nickname);
    QVERIFY(waitFor([&] { return server.phones() == players - 1; }));

    for (int q = 1; q <= questions; ++q) {
        if (q == 7) {
            // Ultimo comes in at question 7 and is shown it, with its answers.
            clients_[std::size_t(ultimo)].push_back(std::make_unique<PhoneClient>(server));
            QVERIFY(waitFor([&] { return phone(ultimo).opened; }));
            phone(ultimo).join(server.code(), QStringLiteral("Ultimo"));
            QVERIFY(waitFor([&] { return phone(ultimo).count(QStringLiteral("question")) == 1; }));
            QCOMPARE(phone(ultimo).types(), (QStringList{"welcome", "question"}));
            inRoom_.insert(ultimo);
        }
        QVERIFY2(everyoneGot("question", q), qPrintable(QStringLiteral("question %1").arg(q)));
        const QJsonObject shown = phone(0).lastOf(QStringLiteral("question"));
        QCOMPARE(shown, (QJsonObject{{"type", "question"},
                                     {"number", q},
                                     {"question", QStringLiteral("Domanda %1").arg(q)},
                                     {"answers", QJsonArray{"Risposta a", "Risposta b",
                                                            "Risposta c", "Risposta d"}}}));

        if (q == 4) {
            // The room's poll: every answer from now on is also the phone's vote.
            h.prompts.yes.push_back(true);
            h.engine().poll();
            h.engine().roomPollTimer.stop();
            QVERIFY(everyoneGot("poll", q));
        }
        if (q == 6) {
            h.prompts.yes.push_back(true);
            h.engine().fiftyFifty();
            const std::array<bool, 4> removed = h.engine().inPlay().removed;
            QCOMPARE(std::count(removed.begin(), removed.end(), true), 2);
            QVERIFY(!removed[std::size_t(right[q])]);
            QVERIFY(everyoneGot("removed", q));
            const QJsonArray answers =
                phone(0).lastOf(QStringLiteral("removed"))["answers"].toArray();
            for (std::size_t a = 0; a < 4; ++a)
                QCOMPARE(answers[qsizetype(a)].isNull(), removed[a]);
            // Tocca taps a removed answer first: refused, and it answers again.
            clock_.now = shownAt(q) + 500;
            const int gone = int(std::find(removed.begin(), removed.end(), true) - removed.begin());
            QVERIFY(refused(tocca, q, gone, QStringLiteral("bad-answer")));
        }

        // Every tap of this question, by when it comes.
        std::map<int, std::vector<std::pair<int, int>>> taps;
        for (const int i : inRoom_) {
            const Player& p = table_[std::size_t(i)];
            const char letter = p.taps[q - 1];
            if (letter == '-')
                continue;
            if (i == cambia && q == 2) {
                // A wrong answer first, changed to the right one 2.6 s later.
                taps[500].push_back({i, wrong(q)});
                taps[3100].push_back({i, right[q]});
                continue;
            }
            taps[p.ms].push_back({i, letter == 'R' ? right[q] : wrong(q)});
        }
        for (const auto& [ms, who] : taps)
            QVERIFY2(tap(who, q, ms), qPrintable(QStringLiteral("taps at %1 ms").arg(ms)));
        QCOMPARE(phone(cambia).count(QStringLiteral("answered"), q), q == 2 ? 2 : 1);

        if (q == 5) {
            // Rientra's page reloads: it is shown the question and its own answer.
            phone(rientra).close();
            QVERIFY(waitFor([&] { return server.phones() == int(inRoom_.size()) - 1; }));
            const QString token =
                phone(rientra).lastOf(QStringLiteral("welcome"))["token"].toString();
            clients_[std::size_t(rientra)].push_back(std::make_unique<PhoneClient>(server));
            QVERIFY(waitFor([&] { return phone(rientra).opened; }));
            phone(rientra).rejoin(server.code(), token);
            QVERIFY(waitFor([&] { return phone(rientra).count(QStringLiteral("answered")) == 1; }));
            QCOMPARE(phone(rientra).types(), (QStringList{"welcome", "question", "answered"}));
            QCOMPARE(phone(rientra).lastOf(QStringLiteral("answered")),
                     (QJsonObject{{"type", "answered"}, {"number", 5}, {"answer", right[5]}}));
        }

        // The contestant's final answer; the verdict waits until the test lets it come.
        h.engine().pick(q < questions ? right[q] : wrong(q));
        h.engine().confirm();
        h.engine().suspenseTimer.stop();
        QVERIFY(everyoneGot("locked", q));
        if (q == 4) {
            // The answers were the votes: 51 for A (Tel 100..149 and Tocca), 107 for D (Tel
            // 000..099 and the seven others answering right).
            const RoomTally& tally = h.view.tallies.back();
            QVERIFY(tally.final);
            QVERIFY(!tally.builtIn);
            QCOMPARE(tally.votes, (std::array<int, 4>{51, 0, 0, 107}));
            QCOMPARE(tally.voters, 158);
            for (const int i : inRoom_)
                QCOMPARE(phone(i).count(QStringLiteral("voted")),
                         table_[std::size_t(i)].taps[3] == '-' ? 0 : 1);
        }
        if (q == 3) {
            // Too late: its wrong answer stands.
            clock_.now = shownAt(q) + 4000;
            QVERIFY(refused(tardivo, q, right[q], QStringLiteral("locked")));
        }
        clock_.now = shownAt(q + 1);
        h.engine().suspenseTimer.start();
        h.runUntil([&] {
            const Phase p = h.phase();
            return p != Phase::VerdictPending && p != Phase::Reveal;
        });
        QVERIFY(!h.stuck);
        QVERIFY2(everyoneGot("result", q), qPrintable(QStringLiteral("result %1").arg(q)));

        if (q == 2) {
            phone(esce).close();
            inRoom_.erase(esce);
            QVERIFY(waitFor([&] { return server.phones() == int(inRoom_.size()); }));
        }
    }

    // The game is over: every phone still in the room has its place.
    QCOMPARE(h.phase(), Phase::Ended);
    QVERIFY(waitFor([&] {
        return std::all_of(inRoom_.begin(), inRoom_.end(), [&](int i) {
            return phone(i).count(QStringLiteral("rank")) == 1 &&
                   phone(i).count(QStringLiteral("waiting")) == 1;
        });
    }));
    for (int i = 0; i < players; ++i) {
        const Player& p = table_[std::size_t(i)];
        const QList<QJsonObject> messages = messagesOf(i);
        const auto all = [&](const char* type) {
            QList<QJsonObject> found;
            for (const QJsonObject& o : messages)
                if (o["type"].toString() == QLatin1String(type))
                    found << o;
            return found;
        };
        const QList<QJsonObject> ranks = all("rank");
        if (i == esce) {
            QVERIFY(ranks.isEmpty());
        } else {
            QCOMPARE(ranks.size(), 1);
            QVERIFY2(
                ranks[0] ==
                    (QJsonObject{
                        {"type", "rank"}, {"rank", p.rank}, {"of", players}, {"score", p.score}}),
                qPrintable(p.nickname + QLatin1Char(' ') +
                           QString::fromUtf8(QJsonDocument(ranks[0]).toJson())));
        }

        // One result per question played, each with the phone's own answer.
        const QList<QJsonObject> results = all("result");
        const int first = i == ultimo ? 7 : 1;
        const int last = i == esce ? 2 : questions;
        QCOMPARE(results.size(), last - first + 1);
        for (int k = 0; k < results.size(); ++k) {
            const int q = first + k;
            const QJsonObject& r = results[k];
            QCOMPARE(r["number"].toInt(), q);
            QCOMPARE(r["correct"].toInt(), right[q]);
            QCOMPARE(r["answer"].toInt(), taken_[std::size_t(i)][std::size_t(q)]);
            QCOMPARE(r["right"].toBool(), taken_[std::size_t(i)][std::size_t(q)] == right[q]);
            QVERIFY(!r["walkedAway"].toBool());
        }
        QCOMPARE(results.last()["score"].toInt(), p.score);

        // Nothing before the verdict says which answer is right: only verdicts and results
        // carry it, and each question's come after its lock.
        int lockedAt = -1;
        for (int k = 0; k < messages.size(); ++k) {
            const QString type = messages[k]["type"].toString();
            if (type == QLatin1String("locked"))
                lockedAt = k;
            if (messages[k].contains(QLatin1String("correct"))) {
                QVERIFY2(type == QLatin1String("verdict") || type == QLatin1String("result"),
                         qPrintable(type));
                QVERIFY2(lockedAt >= 0 && messages[lockedAt]["number"] == messages[k]["number"],
                         qPrintable(p.nickname));
            }
        }
        // No phone hears of another: a nickname is only in its own phone's welcome.
        for (const QString& text : rawOf(i)) {
            if (text.contains(QLatin1String("\"welcome\"")))
                continue;
            QVERIFY2(!text.contains(QLatin1String("Tel ")), qPrintable(text));
            for (const Player& other : table_)
                if (!other.nickname.startsWith(QLatin1String("Tel ")))
                    QVERIFY2(!text.contains(other.nickname), qPrintable(text));
        }
    }

    // With no question on screen, there is nothing to answer.
    QVERIFY(refused(find("Veloce"), questions, right[questions], QStringLiteral("no-question")));
}

QTEST_MAIN(TestRoomPlayAlong)
#include "test_room_play_along.moc"
