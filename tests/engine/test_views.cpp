// Views in any number: every observer gets the same boards and events, and one attached late
// gets the present at once.
#include "harness.h"

#include <QtTest>

namespace {

// Records everything it is told, one line each, and keeps its own animation player.
class RecordingObserver final : public GameObserver {
public:
    void render(const Board& board) override {
        const Board::Animation& a = board.animation;
        log << QStringLiteral("board ") + boardText(board) +
                   QStringLiteral(" film %1 %2 %3").arg(a.movie).arg(a.frame).arg(a.playing);
        last = board;
        followAnimation(film, a, shown);
    }
    void questionShown(const QuestionShown& q) override {
        log << QStringLiteral("question %1 %2 %3").arg(q.number).arg(q.question, q.answers[0]);
        question = q;
    }
    void pollOpened(const PollResult& poll, int waitMs) override {
        log << QStringLiteral("poll %1 %2 %3 %4")
                   .arg(poll.shares[0])
                   .arg(poll.shares[1])
                   .arg(poll.shares[2])
                   .arg(poll.shares[3]);
        this->poll = poll;
        pollWait = waitMs;
    }
    void pollClosed() override { log << QStringLiteral("poll closed"); }
    void verdictGiven(const VerdictGiven& v) override {
        log << QStringLiteral("verdict %1 %2 %3 %4")
                   .arg(int(v.kind))
                   .arg(v.number)
                   .arg(v.picked)
                   .arg(v.correct);
        verdicts.push_back(v);
    }
    void gameEnded(const GameEnded& e) override {
        log << QStringLiteral("ended %1 %2 %3").arg(int(e.how)).arg(e.question).arg(e.code);
        ends.push_back(e);
    }

    QStringList log;
    Board last;
    std::optional<QuestionShown> question;
    std::optional<PollResult> poll;
    int pollWait = -1;
    std::vector<VerdictGiven> verdicts;
    std::vector<GameEnded> ends;
    FakeFilm film;
    Board::Animation shown;
};

} // namespace

class TestViews : public QObject {
    Q_OBJECT
private slots:
    void everyObserverGetsTheSameSequence();
    void eventsSayWhatHappened();
    void aLateObserverGetsThePresent_data();
    void aLateObserverGetsThePresent();
    void aDetachedObserverHearsNothingMore();
};

// A whole game with every lifeline, right answers and a wrong one: two observers attached from
// the start hear exactly what the host hears, in the same order.
void TestViews::everyObserverGetsTheSameSequence() {
    Harness h;
    h.soundOn();
    RecordingObserver first, second;
    h.make();
    h.engine().attach(first);
    h.engine().attach(second);
    h.startGame();
    GameEngine& g = h.engine();
    h.answerRight(2);
    h.prompts.yes = {true, true, true};
    h.prompts.inputs = {QStringLiteral("Bruno")};
    g.fiftyFifty();
    g.poll();
    g.phone();
    h.answerRight(4);
    h.answerWrong();
    QCOMPARE(g.phase(), Phase::Ended);
    QVERIFY(first.log.size() > 50);
    QCOMPARE(second.log, first.log);
    // The host drew every one of those boards too; the observer had one more, when attached.
    QCOMPARE(int(first.log.filter(QRegularExpression(QStringLiteral("^board "))).size()),
             h.view.renders + h.view.immediateRenders + 1);
    QCOMPARE(boardText(first.last), boardText(g.board()));
}

// What the events carry: the question without its right answer, the poll's figures, the
// verdict with the pick, the end with how and the score.
void TestViews::eventsSayWhatHappened() {
    Harness h;
    RecordingObserver o;
    h.make();
    h.engine().attach(o);
    h.startGame();
    GameEngine& g = h.engine();
    QVERIFY(o.question);
    QCOMPARE(o.question->number, 1);
    QCOMPARE(o.question->question, g.board().question);
    QCOMPARE(o.question->answers[2], g.board().answers[2].text);
    h.answerRight();
    QCOMPARE(o.question->number, 2);
    QCOMPARE(int(o.verdicts.size()), 1);
    QCOMPARE(o.verdicts[0].kind, VerdictGiven::Kind::Right);
    QCOMPARE(o.verdicts[0].number, 1);
    QCOMPARE(o.verdicts[0].picked, Harness::correctFor(0) - 1);
    h.prompts.yes = {true};
    g.poll();
    QVERIFY(o.poll);
    QCOMPARE(o.poll->shares, h.view.polls.back().shares);
    h.answerWrong();
    QCOMPARE(o.verdicts.back().kind, VerdictGiven::Kind::Wrong);
    QCOMPARE(o.verdicts.back().number, 2);
    QCOMPARE(o.verdicts.back().pickedColour, BarColour::Wrong);
    QCOMPARE(o.log.filter(QStringLiteral("poll closed")).size(), 1);
    QCOMPARE(int(o.ends.size()), 1);
    QCOMPARE(o.ends[0].how, GameEnded::How::Lost);
    QCOMPARE(o.ends[0].question, 2);
    QVERIFY(o.ends[0].code != 0);
}

void TestViews::aLateObserverGetsThePresent_data() {
    QTest::addColumn<QString>("when");
    QTest::newRow("at question 7") << "question 7";
    QTest::newRow("while the poll's votes wait") << "poll";
    QTest::newRow("during the suspense") << "suspense";
}

void TestViews::aLateObserverGetsThePresent() {
    QFETCH(QString, when);
    Harness h;
    h.startGame();
    GameEngine& g = h.engine();
    h.answerRight(6);
    if (when == QLatin1String("poll")) {
        h.prompts.yes = {true};
        g.poll();
    } else if (when == QLatin1String("suspense")) {
        h.pickAndConfirm(true);
        QCOMPARE(g.phase(), Phase::VerdictPending);
    }
    RecordingObserver late;
    g.attach(late);
    // The board as it stands, its animation player brought to the studio movie, playing.
    QCOMPARE(boardText(late.last), boardText(g.board()));
    QCOMPARE(late.film.movie, g.board().animation.movie);
    QVERIFY(late.film.movie.endsWith(QStringLiteral("studio.json")));
    QVERIFY(late.film.playing);
    QVERIFY(late.question);
    QCOMPARE(late.question->number, 7);
    QCOMPARE(late.question->question, g.board().question);
    if (when == QLatin1String("poll")) {
        QVERIFY(late.poll);
        QCOMPARE(late.poll->shares, h.view.polls.back().shares);
        QVERIFY(late.pollWait >= 0 && late.pollWait <= h.view.pollWaits.back());
    } else {
        QVERIFY(!late.poll);
    }
    if (when == QLatin1String("suspense")) {
        QVERIFY(late.last.panel.suspense);
        QVERIFY(late.verdicts.empty());
        // From here on it hears what everyone hears.
        h.runUntil([&] { return g.phase() == Phase::Asking; });
        QCOMPARE(int(late.verdicts.size()), 1);
        QCOMPARE(late.question->number, 8);
    }
}

void TestViews::aDetachedObserverHearsNothingMore() {
    Harness h;
    RecordingObserver o, once;
    h.make();
    h.engine().attach(o);
    h.engine().attach(o); // twice is once
    h.engine().attach(once);
    h.startGame();
    const qsizetype heard = o.log.size();
    QCOMPARE(o.log, once.log);
    h.engine().detach(o);
    h.answerRight();
    QCOMPARE(o.log.size(), heard);
}

QTEST_GUILESS_MAIN(TestViews)
#include "test_views.moc"
