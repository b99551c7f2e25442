// The room's phones as the audience: the tally, its countdown and its end, on the engine alone.
#include "harness.h"

#include "lifelines/lifeline_rules.h"

#include <QtTest>

namespace {
using Votes = std::array<int, 4>;

// A game at its second question with `phones` phones in the room and their poll open.
void openRoomPoll(Harness& h, int phones) {
    h.startGame();
    h.answerRight();
    for (int p = 1; p <= phones; ++p)
        h.engine().phoneJoined(PhoneId(p), QString::number(p));
    h.prompts.yes.push_back(true);
    h.engine().poll();
    // On failure QVERIFY returns from this helper alone; the test is still marked failed, but the
    // caller carries on.
    QVERIFY(!h.view.roomPolls.empty());
}

// Calling back() on an empty list is undefined, so the runUntil predicates check for emptiness
// before they call this.
const RoomTally& lastTally(const Harness& h) {
    return h.view.tallies.back();
}
} // namespace

class TestRoomPoll : public QObject {
    Q_OBJECT
private slots:
    void sharesAddUpTo100_data();
    void sharesAddUpTo100();
    void votesAreTalliedOncePerPhoneAndMayChange();
    void pollEndsWhenEveryPhoneHasVoted();
    void countdownEndsThePollAndLaterVotesAreRefused();
    void aPhoneThatLeavesKeepsItsVote();
    void noVoteLetsTheBuiltInAudienceAnswer();
    void removedAndNonexistentAnswersAreRefused();
    void theFinalAnswerClosesThePollAndTheVerdictEndsIt();
    void withoutPhonesThePollIsTheBuiltInOne();
    void aViewAttachedMidPollGetsThePollAndItsTally();
};

// Each row's shares follow the largest remainder method, with ties going to the earlier letter.
// For example, {1, 2, 4, 0} over 7 gives 14.28, 28.57 and 57.14. The floors 14, 28 and 57 sum to
// 99, so the spare point goes to B's .57. For {2, 2, 2, 1}, the floors 28, 28, 28 and 14 leave two
// points, and they go to A and B.
void TestRoomPoll::sharesAddUpTo100_data() {
    QTest::addColumn<Votes>("votes");
    QTest::addColumn<Votes>("shares");
    QTest::newRow("nobody") << Votes{0, 0, 0, 0} << Votes{0, 0, 0, 0};
    QTest::newRow("one phone") << Votes{0, 0, 1, 0} << Votes{0, 0, 100, 0};
    QTest::newRow("thirds, the spare point to A") << Votes{1, 1, 1, 0} << Votes{34, 33, 33, 0};
    QTest::newRow("largest remainder wins") << Votes{1, 2, 4, 0} << Votes{14, 29, 57, 0};
    QTest::newRow("seven ways") << Votes{2, 2, 2, 1} << Votes{29, 29, 28, 14};
    QTest::newRow("a thousand") << Votes{333, 333, 333, 1} << Votes{34, 33, 33, 0};
}

void TestRoomPoll::sharesAddUpTo100() {
    QFETCH(Votes, votes);
    QFETCH(Votes, shares);
    QCOMPARE(roomShares(votes), shares);
}

// Phone 1 votes A twice and phone 2 moves from A to D. That leaves one vote each on A and D, two
// voters and 50/50. Only 2 of 4 phones have voted, so the countdown still runs.
void TestRoomPoll::votesAreTalliedOncePerPhoneAndMayChange() {
    Harness h;
    openRoomPoll(h, 4);
    GameEngine& g = h.engine();
    QCOMPARE(h.view.roomPolls.back().number, 2);
    QCOMPARE(h.view.roomPolls.back().countdownMs, h.engine().roomPollTimer.interval());
    QCOMPARE(g.roomVote(1, 0), RoomVoteRefusal::None);
    QCOMPARE(g.roomVote(2, 0), RoomVoteRefusal::None);
    QCOMPARE(g.roomVote(2, 3), RoomVoteRefusal::None); // changed, not added
    QCOMPARE(g.roomVote(1, 0), RoomVoteRefusal::None); // the same vote again
    QCOMPARE(lastTally(h).votes, (Votes{1, 0, 0, 1}));
    QCOMPARE(lastTally(h).voters, 2);
    QCOMPARE(lastTally(h).shares, (Votes{50, 0, 0, 50}));
    QVERIFY(!lastTally(h).final);
    QVERIFY(g.roomPollTimer.isActive());
}

// The third phone's vote ends the poll. The shares are 66.67 and 33.33; the floors 66 and 33 leave
// one point, which goes to B's larger remainder, giving 67.
void TestRoomPoll::pollEndsWhenEveryPhoneHasVoted() {
    Harness h;
    openRoomPoll(h, 3);
    GameEngine& g = h.engine();
    g.roomVote(1, 1);
    g.roomVote(2, 1);
    QVERIFY(!lastTally(h).final);
    g.roomVote(3, 2);
    QVERIFY(lastTally(h).final);
    QVERIFY(!lastTally(h).builtIn);
    QCOMPARE(lastTally(h).votes, (Votes{0, 2, 1, 0}));
    QCOMPARE(lastTally(h).shares, (Votes{0, 67, 33, 0}));
    QVERIFY(!g.roomPollTimer.isActive());
    // A refused vote must leave the published tally as it was.
    QCOMPARE(g.roomVote(3, 1), RoomVoteRefusal::PollOver);
    QCOMPARE(lastTally(h).votes, (Votes{0, 2, 1, 0}));
}

void TestRoomPoll::countdownEndsThePollAndLaterVotesAreRefused() {
    Harness h;
    openRoomPoll(h, 5);
    GameEngine& g = h.engine();
    g.roomVote(4, 3);
    // runUntil turns the event loop until the poll timer fires, since only one of five phones
    // voted.
    h.runUntil([&] { return !h.view.tallies.empty() && lastTally(h).final; });
    QCOMPARE(lastTally(h).votes, (Votes{0, 0, 0, 1}));
    QCOMPARE(lastTally(h).shares, (Votes{0, 0, 0, 100}));
    const auto tallies = h.view.tallies.size();
    QCOMPARE(g.roomVote(1, 0), RoomVoteRefusal::PollOver);
    QCOMPARE(h.view.tallies.size(), tallies);
    // The game goes on as without a room.
    QCOMPARE(h.phase(), Phase::Asking);
}

// Phone 1's vote for C outlives its leaving. The poll closes once every phone still in the room
// has voted, here when phone 3 leaves.
void TestRoomPoll::aPhoneThatLeavesKeepsItsVote() {
    Harness h;
    openRoomPoll(h, 3);
    GameEngine& g = h.engine();
    g.roomVote(1, 2);
    g.phoneLeft(1);
    g.roomVote(2, 0);
    QVERIFY(!lastTally(h).final); // phone 3 is still to vote
    g.phoneLeft(3);               // now everyone still in the room has voted
    QVERIFY(lastTally(h).final);
    QCOMPARE(lastTally(h).votes, (Votes{1, 0, 1, 0}));

    // Votes of phones that left do not stand in for a phone still to vote.
    Harness other;
    openRoomPoll(other, 3);
    other.engine().roomVote(1, 0);
    other.engine().roomVote(2, 0);
    other.engine().phoneLeft(1);
    QVERIFY(!lastTally(other).final);
}

void TestRoomPoll::noVoteLetsTheBuiltInAudienceAnswer() {
    Harness h;
    openRoomPoll(h, 2);
    h.runUntil([&] { return !h.view.tallies.empty() && lastTally(h).final; });
    const RoomTally& t = lastTally(h);
    QVERIFY(t.builtIn);
    QCOMPARE(t.voters, 0);
    QCOMPARE(t.shares[0] + t.shares[1] + t.shares[2] + t.shares[3], 100);
    // At question 2 the built-in audience gives the right answer the largest share.
    const int right = Harness::correctFor(1) - 1;
    for (int i = 0; i < 4; ++i)
        if (i != right)
            QVERIFY2(t.shares[right] > t.shares[i], qPrintable(QString::number(i)));
}

void TestRoomPoll::removedAndNonexistentAnswersAreRefused() {
    Harness h;
    h.startGame();
    GameEngine& g = h.engine();
    g.phoneJoined(7, QStringLiteral("Sette"));
    // Before any poll is open, every vote is refused with NoPoll.
    QCOMPARE(g.roomVote(7, 0), RoomVoteRefusal::NoPoll);
    // One yes answers the fifty-fifty's prompt and the other answers the poll's, so the poll opens
    // at question 1.
    h.prompts.yes = {true, true};
    g.fiftyFifty();
    g.poll();
    const RoomPollOpened& opened = h.view.roomPolls.back();
    int removed = -1;
    for (int i = 0; i < 4; ++i)
        if (opened.removed[i])
            removed = i;
    QVERIFY(removed >= 0);
    QCOMPARE(opened.removed, g.inPlay().removed);
    // Both a vote for an answer the fifty-fifty removed and an index outside 0..3 are refused.
    // This relies on the poll's opening having published a tally with no voters.
    QCOMPARE(g.roomVote(7, removed), RoomVoteRefusal::RemovedAnswer);
    QCOMPARE(g.roomVote(7, 4), RoomVoteRefusal::NoSuchAnswer);
    QCOMPARE(g.roomVote(7, -1), RoomVoteRefusal::NoSuchAnswer);
    QCOMPARE(lastTally(h).voters, 0);
}

void TestRoomPoll::theFinalAnswerClosesThePollAndTheVerdictEndsIt() {
    Harness h;
    openRoomPoll(h, 3);
    GameEngine& g = h.engine();
    g.roomVote(1, 1);
    // Confirming a final answer freezes the tally with the votes cast so far, here phone 1's B.
    h.pickAndConfirm(true);
    QVERIFY(lastTally(h).final);
    QCOMPARE(lastTally(h).votes, (Votes{0, 1, 0, 0}));
    QCOMPARE(g.roomVote(2, 1), RoomVoteRefusal::PollOver);
    h.runUntil([&] { return g.phase() == Phase::Asking; });
    QCOMPARE(g.level(), 2);
    // The next question has no poll: the lifeline is used.
    QCOMPARE(g.roomVote(2, 1), RoomVoteRefusal::NoPoll);
}

void TestRoomPoll::withoutPhonesThePollIsTheBuiltInOne() {
    Harness h;
    h.startGame();
    h.engine().phoneJoined(1, QStringLiteral("Uno"));
    // Once the room is closed, the poll goes to the host's built-in audience: a plain poll event,
    // no room poll, and the phone's vote is refused.
    h.engine().roomClosed();
    h.prompts.yes.push_back(true);
    h.engine().poll();
    QCOMPARE(h.view.polls.size(), size_t(1));
    QVERIFY(h.view.roomPolls.empty());
    QCOMPARE(h.engine().roomVote(1, 0), RoomVoteRefusal::NoPoll);
}

void TestRoomPoll::aViewAttachedMidPollGetsThePollAndItsTally() {
    Harness h;
    openRoomPoll(h, 3);
    h.engine().roomVote(2, 3);
    RecordingView late;
    // Attaching replays the open poll with the countdown time still left, along with its current
    // tally.
    h.engine().attach(late);
    QCOMPARE(late.roomPolls.size(), size_t(1));
    QCOMPARE(late.roomPolls.back().question, h.board().question);
    QVERIFY(late.roomPolls.back().countdownMs > 0);
    QCOMPARE(late.tallies.back().votes, (Votes{0, 0, 0, 1}));
    h.engine().detach(late);
}

QTEST_GUILESS_MAIN(TestRoomPoll)
#include "test_room_poll.moc"
