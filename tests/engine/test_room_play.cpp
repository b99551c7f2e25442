// The room playing along, on the engine alone: each case is a short game with a few phones,
// their taps (question, answer, time since the question was shown) and the leaderboard it must
// end with, worked out by hand from the rules: q points for a right answer at question q, ties
// broken by the summed time to the right answers, then by nickname.
#include "harness.h"

#include <QtTest>

namespace {
// In the harness's list the right answer of question q is (q - 1) % 4: A, B, C, D, A, ...
int right(int q) {
    return (q - 1) % 4;
}
int wrong(int q) {
    return q % 4;
}
constexpr int removedAnswer = -1; // a tap on an answer the fifty-fifty removed

struct Tap {
    PhoneId phone;
    int question;
    int answer; // 0..3, or removedAnswer
    qint64 ms;
    bool afterSi = false;
    RoomAnswerRefusal expected = RoomAnswerRefusal::None;
};

struct Join {
    PhoneId phone;
    const char* nickname;
    int atQuestion = 1;
};

struct Placed {
    const char* nickname;
    int score;
    qint64 rightMs;
};

struct Case {
    int losesAt; // the contestant answers right until this question, then wrong
    std::vector<Join> joins;
    std::vector<Tap> taps;
    std::vector<Placed> leaderboard; // best first
    int fiftyFiftyAt = 0;
};

// Plays the case; returns the leaderboard the engine published.
RoomLeaderboard play(Harness& h, const Case& c) {
    h.startGame();
    GameEngine& g = h.engine();
    for (int q = 1; q <= c.losesAt; ++q) {
        for (const Join& j : c.joins)
            if (j.atQuestion == q)
                g.phoneJoined(j.phone, QString::fromUtf8(j.nickname));
        if (c.fiftyFiftyAt == q) {
            h.prompts.yes.push_back(true);
            g.fiftyFifty();
        }
        int removed = -1;
        for (int i = 0; i < 4; ++i)
            if (g.inPlay().removed[i])
                removed = i;
        const auto tap = [&](bool afterSi) {
            for (const Tap& t : c.taps)
                if (t.question == q && t.afterSi == afterSi) {
                    const int answer = t.answer == removedAnswer ? removed : t.answer;
                    const RoomAnswerRefusal got = g.roomAnswer(t.phone, answer, t.ms);
                    if (got != t.expected)
                        QTest::qFail(qPrintable(QStringLiteral("tap of phone %1 at question %2")
                                                    .arg(t.phone)
                                                    .arg(q)),
                                     __FILE__, __LINE__);
                }
        };
        tap(false);
        int lose = wrong(q);
        while (lose == right(q) || g.inPlay().removed[lose])
            lose = (lose + 1) % 4;
        g.pick(q == c.losesAt ? lose : right(q));
        g.confirm();
        tap(true);
        h.runUntil([&] { return g.phase() == Phase::Asking || g.phase() == Phase::Ended; });
    }
    return h.view.leaderboards.empty() ? RoomLeaderboard{} : h.view.leaderboards.back();
}
} // namespace

Q_DECLARE_METATYPE(Case)

class TestRoomPlay : public QObject {
    Q_OBJECT
private slots:
    void theLeaderboardFollowsTheRules_data();
    void theLeaderboardFollowsTheRules();
    void phonesAreToldTheirOwnResults();
    void aWalkAwayScoresNobody();
    void aNewGameStartsEveryoneAtZero();
};

void TestRoomPlay::theLeaderboardFollowsTheRules_data() {
    QTest::addColumn<Case>("game");
    using R = RoomAnswerRefusal;
    QTest::newRow("lock before SI")
        << Case{3,
                {{1, "Anna"}},
                {{1, 1, right(1), 500}, {1, 2, right(2), 700}, {1, 3, right(3), 300}},
                {{"Anna", 1 + 2 + 3, 500 + 700 + 300}}};
    QTest::newRow("the last tap before SI counts") << Case{2,
                                                           {{1, "Bruno"}, {2, "Carla"}},
                                                           {{1, 1, wrong(1), 100},
                                                            {1, 1, right(1), 900},
                                                            {2, 1, right(1), 200},
                                                            {2, 1, wrong(1), 400}},
                                                           {{"Bruno", 1, 900}, {"Carla", 0, 0}}};
    QTest::newRow("no answer scores nothing") << Case{
        2, {{1, "Dario"}, {2, "Anna"}}, {{2, 2, right(2), 50}}, {{"Anna", 2, 50}, {"Dario", 0, 0}}};
    QTest::newRow("an answer after SI is refused")
        << Case{2,
                {{1, "Elena"}},
                {{1, 1, wrong(1), 100}, {1, 1, right(1), 200, true, R::Locked}},
                {{"Elena", 0, 0}}};
    QTest::newRow("a removed answer is refused, the earlier tap stands")
        << Case{2,
                {{1, "Fabio"}},
                {{1, 2, right(2), 300},
                 {1, 2, removedAnswer, 400, false, R::RemovedAnswer},
                 {1, 2, 4, 450, false, R::NoSuchAnswer}},
                {{"Fabio", 2, 300}},
                2};
    QTest::newRow("joining at question 7") << Case{8,
                                                   {{1, "Anna"}, {2, "Gina", 7}},
                                                   {{1, 1, right(1), 10},
                                                    {2, 6, right(6), 10, false, R::NoQuestion},
                                                    {2, 7, right(7), 900},
                                                    {2, 8, right(8), 100},
                                                    {1, 8, right(8), 100}},
                                                   {{"Gina", 7 + 8, 1000}, {"Anna", 1 + 8, 110}}};
    QTest::newRow("ties: time, then nickname")
        << Case{2,
                {{1, "Ugo"}, {2, "Ivo"}, {3, "Luca"}, {4, "lia"}},
                {{1, 1, right(1), 400},
                 {2, 1, right(1), 300},
                 {3, 1, right(1), 500},
                 {4, 1, right(1), 500}},
                {{"Ivo", 1, 300}, {"Ugo", 1, 400}, {"lia", 1, 500}, {"Luca", 1, 500}}};
}

void TestRoomPlay::theLeaderboardFollowsTheRules() {
    QFETCH(Case, game);
    Harness h;
    const RoomLeaderboard board = play(h, game);
    QCOMPARE(h.phase(), Phase::Ended);
    QCOMPARE(board.entries.size(), game.leaderboard.size());
    for (std::size_t i = 0; i < board.entries.size(); ++i) {
        const RoomLeaderboard::Entry& e = board.entries[i];
        const Placed& want = game.leaderboard[i];
        QCOMPARE(e.nickname, QString::fromUtf8(want.nickname));
        QCOMPARE(e.score, want.score);
        QCOMPARE(e.rightMs, want.rightMs);
        QCOMPARE(e.rank, int(i) + 1);
    }
}

// After each verdict every playing phone hears its own answer, points and running score; the
// answers lock at SI, and the right answer is in no event before the verdict.
void TestRoomPlay::phonesAreToldTheirOwnResults() {
    Harness h;
    const RoomLeaderboard board =
        play(h, Case{2, {{1, "Anna"}, {2, "Bea"}}, {{1, 1, right(1), 5}, {2, 1, wrong(1), 5}}, {}});
    QCOMPARE(board.entries.size(), size_t(2));
    QCOMPARE(h.view.locks, (QList<int>{1, 2}));
    QCOMPARE(h.view.scored.size(), size_t(2));
    const RoomScored& first = h.view.scored.front();
    QCOMPARE(first.number, 1);
    QCOMPARE(first.correct, right(1));
    QVERIFY(!first.walkedAway);
    for (const RoomScored::Phone& p : first.phones) {
        QCOMPARE(p.right, p.phone == 1);
        QCOMPARE(p.points, p.phone == 1 ? 1 : 0);
        QCOMPARE(p.answer, p.phone == 1 ? right(1) : wrong(1));
    }
    // The order of events for question 2: shown, locked, verdict, scored; the game's end and
    // the leaderboard, before the host's high-score window.
    const QStringList& e = h.view.events;
    const qsizetype shown = e.lastIndexOf(QStringLiteral("question 2"));
    QVERIFY(shown >= 0);
    QCOMPARE(e.mid(shown, 7), (QStringList{"question 2", "locked 2", "verdict 2", "scored 2",
                                           "gameEnded", "leaderboard", "highScores"}));
}

void TestRoomPlay::aWalkAwayScoresNobody() {
    Harness h;
    h.startGame();
    GameEngine& g = h.engine();
    g.phoneJoined(1, QStringLiteral("Anna"));
    h.answerRight();
    QCOMPARE(g.roomAnswer(1, right(2), 100), RoomAnswerRefusal::None);
    h.prompts.yes.push_back(true);
    g.walkAway();
    QCOMPARE(h.phase(), Phase::Ended);
    const RoomScored& s = h.view.scored.back();
    QVERIFY(s.walkedAway);
    QCOMPARE(s.correct, -1);
    QCOMPARE(s.phones.size(), size_t(1));
    QCOMPARE(s.phones[0].points, 0);
    QCOMPARE(h.view.leaderboards.back().entries[0].score, 0);
    QCOMPARE(g.roomAnswer(1, right(2), 100), RoomAnswerRefusal::NoQuestion);
}

// Scores, the last leaderboard and the phones' answers go with a new game; the phones stay.
void TestRoomPlay::aNewGameStartsEveryoneAtZero() {
    Harness h;
    play(h, Case{3, {{1, "Anna"}}, {{1, 1, right(1), 5}, {1, 2, right(2), 5}}, {}});
    QCOMPARE(h.engine().roomPlayer(1)->score, 3);
    h.prompts.inputs.push_back(QStringLiteral("Anna"));
    h.engine().newGame();
    QCOMPARE(h.phase(), Phase::Asking);
    QCOMPARE(h.engine().roomPlayer(1)->score, 0);
    QCOMPARE(h.engine().roomPlayer(1)->rightMs, 0);
    QVERIFY(h.engine().roomPlayer(1)->playing);
    RecordingView late;
    h.engine().attach(late);
    QVERIFY(late.leaderboards.empty());
    h.engine().detach(late);
}

QTEST_GUILESS_MAIN(TestRoomPlay)
#include "test_room_play.moc"
