// A full room over loopback while the studio animation plays. 1,000 phones join and the
// contestant asks the audience: every phone votes. Then the contestant plays the whole game to
// the top prize, driven through the engine at the game's pace, and every phone answers every
// question along. The phones are a child process of this program, so the server's CPU
// time and memory are its own. The reference, measured in the same run, is the animation's
// frame interval with the game running and no room.
//
// Prints, for the poll: the join time, the vote-to-tally latency, the votes the game counted,
// the server's CPU time and memory per phone, and the frame interval p99 with and without the
// room. For the game: the answer-to-'answered' latency, the time from each verdict to each
// phone's 'result', the frame interval p99 during the game, and whether every phone was told
// exactly the scores its answers earned. Exits 1 when the game did not count every vote or a
// phone's figures are not the expected ones, 2 when the run could not be made; never on a time.
//
//   bench_room [idle seconds] [voting seconds] [pace]     (default: 5 2 1)
//
// `pace` scales the game's own timers (suspense, blink, the cheque, the poll's countdown), as
// the game's pace setting does; 1 is the game as played. The contestant's thinking time is not
// scaled.

#include "harness.h"
#include "platform/lottie_film.h"
#include "room/room_server.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QTimer>
#include <QWebSocket>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <queue>
#include <vector>

namespace {

// The room's default capacity: a full house.
constexpr int phoneCount = 1000;
// Descriptors each process needs: one socket per phone, and room for Qt's own.
constexpr rlim_t filesNeeded = phoneCount + 200;
// The film's place in the game area at the scene's design size.
const QRect filmPlace(49, 64, 413, 215);
const QSize gameArea(661, 464);

constexpr int questionCount = 15;
// The contestant thinks this long over each question before answering and confirming; the
// phones tap within its first two seconds, and a phone that changes its mind does so a little
// later.
constexpr int thinkMs = 3000;
constexpr int tapWindowMs = 2000;
constexpr int changeAfterMs = 250;
// A verdict's results, and the frames around them: what the room adds at each verdict.
constexpr int afterVerdictMs = 1000;

qint64 nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

double ms(qint64 ns) {
    return double(ns) / 1e6;
}

// User and system time of this process.
qint64 cpuNs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const auto ns = [](const timeval& t) {
        return qint64(t.tv_sec) * 1000000000 + t.tv_usec * 1000;
    };
    return ns(u.ru_utime) + ns(u.ru_stime);
}

// Resident memory of this process, in KiB; 0 where /proc cannot tell.
qint64 rssKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// The system's load average over the last minute; NAN where /proc cannot tell. Other work on
// the computer shows in every figure: the report says how busy it was.
double loadAverage() {
    QFile load(QStringLiteral("/proc/loadavg"));
    if (!load.open(QIODevice::ReadOnly))
        return NAN;
    bool ok = false;
    const double value = load.readAll().split(' ').value(0).toDouble(&ok);
    return ok ? value : NAN;
}

// Nearest rank: the smallest value at least `p` of the values do not exceed.
double percentile(std::vector<double> v, double p) {
    if (v.empty())
        return NAN;
    std::sort(v.begin(), v.end());
    const auto rank = std::size_t(std::ceil(p * double(v.size())));
    return v[std::max<std::size_t>(rank, 1) - 1];
}

// A full room needs more descriptors than the usual soft limit of 1024.
bool raiseOpenFiles(const char* who) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        std::fprintf(stderr, "bench_room (%s): cannot read the open-file limit: %s\n", who,
                     std::strerror(errno));
        return false;
    }
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < filesNeeded) {
        std::fprintf(stderr,
                     "bench_room (%s): %d phones need %llu open files per process, and the "
                     "hard limit is %llu; raise it (ulimit -Hn, as root) and run again\n",
                     who, phoneCount, static_cast<unsigned long long>(filesNeeded),
                     static_cast<unsigned long long>(limit.rlim_max));
        return false;
    }
    limit.rlim_cur = limit.rlim_max;
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) {
        std::fprintf(stderr, "bench_room (%s): cannot raise the open-file limit: %s\n", who,
                     std::strerror(errno));
        return false;
    }
    return true;
}

// Runs the event loop until `done` holds or `timeoutMs` have passed; whether it holds. The
// same 10 ms check runs in every phase, the reference included.
bool runUntil(const std::function<bool()>& done, int timeoutMs) {
    if (done())
        return true;
    QEventLoop loop;
    QTimer check;
    check.setInterval(10);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(std::max(timeoutMs, 0), &loop, &QEventLoop::quit);
    check.start();
    loop.exec();
    return done();
}

void runFor(int milliseconds) {
    runUntil([] { return false; }, milliseconds);
}

// --- what every phone plays, known beforehand ---

// In the harness's list the right answer of question q is (q - 1) % 4: A, B, C, D, A, ...
int rightAnswer(int q) {
    return (q - 1) % 4;
}

// Phone i answers question q right when (i + q) % 3 != 0; otherwise with the answer after the
// right one.
bool answersRight(int phone, int q) {
    return (phone + q) % 3 != 0;
}

int finalAnswer(int phone, int q) {
    return answersRight(phone, q) ? rightAnswer(q) : (rightAnswer(q) + 1) % 4;
}

// Every tenth phone first taps an answer of the other kind (a wrong one before its right one,
// the right one before its wrong one), then changes it: only the last tap before SI counts.
bool changesMind(int phone) {
    return phone % 10 == 3;
}

int firstAnswer(int phone, int q) {
    if (!changesMind(phone))
        return finalAnswer(phone, q);
    return answersRight(phone, q) ? (rightAnswer(q) + 2) % 4 : rightAnswer(q);
}

// A phone's score after question q, from its answers alone: q points for each right one.
int expectedScore(int phone, int q) {
    int score = 0;
    for (int k = 1; k <= q; ++k)
        if (answersRight(phone, k))
            score += k;
    return score;
}

// When a phone taps, after the question reached it: evenly over the window, the phones in
// another order at each question.
qint64 tapDelayNs(int phone, int q) {
    return qint64(tapWindowMs) * 1000000 * ((phone * 7 + q * 131) % phoneCount) / phoneCount;
}

QString nickname(int phone) {
    return QStringLiteral("tel%1").arg(phone, 4, 10, QLatin1Char('0'));
}

// --- the phones (the child process) ---

QString jsonText(const QJsonObject& o) {
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// Every phone connects at once and joins; once all of them have the poll, they vote one after
// another, evenly over `voteMs`. Told "play" on stdin, every phone answers each question at
// its own time after the question reaches it, and checks each result and its rank against
// what its answers earned. Told "leave" (or at the end of stdin), the phones go. Reports on
// stdout, one line a stage:
//   joined <phones> <ms from the first connect to the last welcome>
//   votes <sent> <confirmed> <refused> <p50 ms> <p99 ms> <max ms>
//   answered <question>                   every phone's last answer to it was taken
//   answers <sent> <taken> <refused> <p50 ms> <p99 ms> <max ms>
//   cpu <the phones' CPU ns during the game> <wall-clock ns>
//   locks <question> <CLOCK_MONOTONIC ns at which each phone got 'locked'>...
//   results <question> <CLOCK_MONOTONIC ns at which each phone got its 'result'>...
//   scores <phones> <phones told a figure not expected> <such figures>   (the last line)
//   failed <why>
// and each figure not expected on stderr (the first 50).
class Phones {
public:
    Phones(quint16 socketPort, quint16 pagePort, const QString& code, int voteMs)
        : socketPort_(socketPort), pagePort_(pagePort), code_(code), voteMs_(voteMs),
          phones_(phoneCount), leave_(STDIN_FILENO, QSocketNotifier::Read) {}

    int run();

private:
    enum class Stage { Joining, AwaitingPoll, Voting, Voted, Playing, Done };
    // An answer sent, awaiting its 'answered' (or an error).
    struct Sent {
        int question = 0;
        int answer = 0;
        qint64 atNs = 0;
        bool last = false; // the phone's last tap on this question
    };
    struct Tap {
        qint64 dueNs = 0;
        int phone = 0;
        int question = 0;
        int answer = 0;
        bool last = false;
        bool operator>(const Tap& other) const { return dueNs > other.dueNs; }
    };
    struct Phone {
        std::unique_ptr<QWebSocket> socket;
        bool welcomed = false;
        bool polled = false;
        qint64 voteSentNs = 0;
        qint64 votedNs = 0;
        int shown = 0; // the last question it was sent
        std::array<bool, questionCount> tapped{};
        std::deque<Sent> unanswered;
        std::array<qint64, questionCount> lockedNs{};
        std::array<qint64, questionCount> resultNs{};
        int rank = 0;
        bool wrong = false; // it was told some figure its answers did not earn
    };

    static void report(const QByteArray& line) {
        std::fwrite(line.constData(), 1, std::size_t(line.size()), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    void fail(const QString& why) {
        report("failed " + why.toUtf8());
        stage_ = Stage::Done;
        QCoreApplication::exit(1);
    }
    void connectPhone(int i);
    void received(int i, const QString& text);
    void readStdin();
    void deadlineReached();
    void sendVotes();
    void finishVoting();
    void startPlaying();
    void scheduleTaps(int i, int q, qint64 fromNs);
    void sendTaps();
    void answerReply(int i, const QJsonObject& m, qint64 at, bool refused);
    void checkResult(int i, const QJsonObject& m, qint64 at);
    void checkRank(int i, const QJsonObject& m);
    void notExpected(int i, const QString& what);
    void finishGame();

    quint16 socketPort_, pagePort_;
    QString code_;
    int voteMs_;
    std::vector<Phone> phones_;
    Stage stage_ = Stage::Joining;
    // Each stage has its own deadline: the phones never wait for ever.
    QTimer deadline_;
    QSocketNotifier leave_;
    QByteArray stdin_;

    int welcomes_ = 0, polls_ = 0, dropped_ = 0;
    int votesSent_ = 0, votesConfirmed_ = 0, votesRefused_ = 0;
    qint64 firstConnectNs_ = 0, voteStartNs_ = 0;
    QTimer voter_;

    std::priority_queue<Tap, std::vector<Tap>, std::greater<Tap>> taps_;
    QTimer tapper_;
    int question_ = 0; // the latest question any phone was sent
    qint64 playFromNs_ = 0, playCpuFromNs_ = 0;
    int answersSent_ = 0, answersTaken_ = 0, answersRefused_ = 0;
    int errorsShown_ = 0; // on stderr, the first few of each stage
    std::vector<double> answerMs_;
    std::array<int, questionCount> lastTaken_{}; // phones whose last tap was taken, by question
    int ranks_ = 0;
    int figuresNotExpected_ = 0;
    QStringList notExpectedTexts_;
};

int Phones::run() {
    if (!raiseOpenFiles("phones"))
        return 2;
    deadline_.setSingleShot(true);
    QObject::connect(&deadline_, &QTimer::timeout, [this] { deadlineReached(); });
    QObject::connect(&leave_, &QSocketNotifier::activated, [this] { readStdin(); });
    voter_.setTimerType(Qt::PreciseTimer);
    voter_.setInterval(1);
    QObject::connect(&voter_, &QTimer::timeout, [this] { sendVotes(); });
    tapper_.setTimerType(Qt::PreciseTimer);
    tapper_.setInterval(1);
    QObject::connect(&tapper_, &QTimer::timeout, [this] { sendTaps(); });

    deadline_.start(60000);
    firstConnectNs_ = nowNs();
    for (int i = 0; i < phoneCount; ++i)
        connectPhone(i);
    const int rc = QCoreApplication::exec();
    // Some phones may still be mid-way: leave quietly.
    for (Phone& p : phones_)
        p.socket->disconnect();
    return rc;
}

void Phones::connectPhone(int i) {
    Phone& p = phones_[std::size_t(i)];
    p.socket = std::make_unique<QWebSocket>(QStringLiteral("http://127.0.0.1:%1").arg(pagePort_));
    QWebSocket* s = p.socket.get();
    QObject::connect(s, &QWebSocket::connected, [this, s, i] {
        s->sendTextMessage(
            jsonText({{"type", "join"}, {"code", code_}, {"nickname", nickname(i)}}));
        s->flush();
    });
    QObject::connect(s, &QWebSocket::textMessageReceived,
                     [this, i](const QString& text) { received(i, text); });
    QObject::connect(s, &QWebSocket::disconnected, [this, s, i] {
        if (stage_ != Stage::Done && ++dropped_ <= 5)
            std::fprintf(stderr, "bench_room (phones): phone %d lost its connection: %s\n", i,
                         qPrintable(s->errorString()));
    });
    s->open(QUrl(QStringLiteral("ws://127.0.0.1:%1/").arg(socketPort_)));
}

void Phones::received(int i, const QString& text) {
    const qint64 at = nowNs();
    Phone& p = phones_[std::size_t(i)];
    const QJsonObject m = QJsonDocument::fromJson(text.toUtf8()).object();
    const QString type = m.value(QLatin1String("type")).toString();
    const int number = m.value(QLatin1String("number")).toInt();
    const bool inGame = number >= 1 && number <= questionCount;
    if (type == QLatin1String("welcome") && !p.welcomed) {
        p.welcomed = true;
        if (++welcomes_ == phoneCount && stage_ == Stage::Joining) {
            report(QStringLiteral("joined %1 %2")
                       .arg(welcomes_)
                       .arg(ms(at - firstConnectNs_), 0, 'f', 1)
                       .toUtf8());
            stage_ = Stage::AwaitingPoll;
            deadline_.start(30000);
        }
    } else if (type == QLatin1String("poll") && !p.polled) {
        p.polled = true;
        if (++polls_ == phoneCount && stage_ == Stage::AwaitingPoll) {
            stage_ = Stage::Voting;
            deadline_.start(voteMs_ + 20000);
            voteStartNs_ = nowNs();
            voter_.start();
        }
    } else if (type == QLatin1String("voted") && p.voteSentNs && !p.votedNs) {
        p.votedNs = at;
        if (++votesConfirmed_ == phoneCount && stage_ == Stage::Voting)
            finishVoting();
    } else if (type == QLatin1String("question") && inGame) {
        p.shown = number;
        if (stage_ == Stage::Playing) {
            if (!p.tapped[std::size_t(number - 1)])
                scheduleTaps(i, number, at);
            // A game that stops moving ends the phones' wait, question by question.
            if (number > question_) {
                question_ = number;
                deadline_.start(120000);
            }
        }
    } else if (type == QLatin1String("answered") && stage_ == Stage::Playing) {
        answerReply(i, m, at, false);
    } else if (type == QLatin1String("locked") && stage_ == Stage::Playing && inGame) {
        qint64& locked = p.lockedNs[std::size_t(number - 1)];
        if (!locked)
            locked = at;
    } else if (type == QLatin1String("result") && stage_ == Stage::Playing) {
        checkResult(i, m, at);
    } else if (type == QLatin1String("rank") && stage_ == Stage::Playing) {
        checkRank(i, m);
    } else if (type == QLatin1String("error")) {
        // Every answer gets one reply: 'answered', or an error.
        if (stage_ == Stage::Playing && !p.unanswered.empty())
            answerReply(i, m, at, true);
        else
            ++votesRefused_;
        if (++errorsShown_ <= 5)
            std::fprintf(stderr, "bench_room (phones): phone %d refused: %s\n", i,
                         qPrintable(text));
    }
}

// The server says "play" when the game begins, and "leave" (or closes our stdin) when the
// phones may go.
void Phones::readStdin() {
    char buffer[64];
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) {
        leave_.setEnabled(false);
        QCoreApplication::exit(stage_ == Stage::Done || stage_ == Stage::Voted ? 0 : 1);
        return;
    }
    stdin_.append(buffer, n);
    for (qsizetype end = stdin_.indexOf('\n'); end >= 0; end = stdin_.indexOf('\n')) {
        const QByteArray line = stdin_.left(end).trimmed();
        stdin_.remove(0, end + 1);
        if (line == "play" && stage_ == Stage::Voted) {
            startPlaying();
        } else if (line == "leave") {
            leave_.setEnabled(false);
            QCoreApplication::exit(stage_ == Stage::Done || stage_ == Stage::Voted ? 0 : 1);
            return;
        }
    }
}

void Phones::deadlineReached() {
    const QString counts = QStringLiteral("(%1 welcomed, %2 polled, %3 dropped)")
                               .arg(welcomes_)
                               .arg(polls_)
                               .arg(dropped_);
    switch (stage_) {
    case Stage::Joining:
        fail(QStringLiteral("the phones did not all join within 60 s ") + counts);
        break;
    case Stage::AwaitingPoll:
        fail(QStringLiteral("the poll did not reach every phone within 30 s ") + counts);
        break;
    case Stage::Voting:
        finishVoting(); // with the votes confirmed so far
        break;
    case Stage::Playing:
        // The game stalled: the phones report what they have, and what never came.
        std::fprintf(stderr, "bench_room (phones): nothing new for 120 s at question %d\n",
                     question_);
        finishGame();
        break;
    case Stage::Voted:
    case Stage::Done:
        QCoreApplication::exit(0); // the server never said to play on, or to leave
        break;
    }
}

void Phones::sendVotes() {
    const qint64 now = nowNs();
    while (votesSent_ < phoneCount &&
           voteStartNs_ + qint64(voteMs_) * 1000000 * votesSent_ / phoneCount <= now) {
        Phone& p = phones_[std::size_t(votesSent_)];
        p.voteSentNs = nowNs();
        p.socket->sendTextMessage(jsonText({{"type", "vote"}, {"answer", votesSent_ % 4}}));
        p.socket->flush();
        ++votesSent_;
    }
    if (votesSent_ == phoneCount)
        voter_.stop();
}

void Phones::finishVoting() {
    std::vector<double> latencies;
    for (const Phone& p : phones_)
        if (p.votedNs)
            latencies.push_back(ms(p.votedNs - p.voteSentNs));
    report(QStringLiteral("votes %1 %2 %3 %4 %5 %6")
               .arg(votesSent_)
               .arg(votesConfirmed_)
               .arg(votesRefused_)
               .arg(percentile(latencies, 0.50), 0, 'f', 3)
               .arg(percentile(latencies, 0.99), 0, 'f', 3)
               .arg(percentile(latencies, 1.0), 0, 'f', 3)
               .toUtf8());
    // The phones stay in the room until the server has taken its figures, and may play.
    stage_ = Stage::Voted;
    errorsShown_ = 0;
    deadline_.start(60000);
}

// The question on screen reached the phones when they joined: they answer it from now.
void Phones::startPlaying() {
    stage_ = Stage::Playing;
    deadline_.start(120000);
    const qint64 now = nowNs();
    playFromNs_ = now;
    playCpuFromNs_ = cpuNs();
    for (int i = 0; i < phoneCount; ++i) {
        const Phone& p = phones_[std::size_t(i)];
        question_ = std::max(question_, p.shown);
        if (p.shown >= 1 && !p.tapped[std::size_t(p.shown - 1)])
            scheduleTaps(i, p.shown, now);
    }
}

void Phones::scheduleTaps(int i, int q, qint64 fromNs) {
    phones_[std::size_t(i)].tapped[std::size_t(q - 1)] = true;
    const qint64 due = fromNs + tapDelayNs(i, q);
    if (changesMind(i)) {
        taps_.push({due, i, q, firstAnswer(i, q), false});
        taps_.push({due + qint64(changeAfterMs) * 1000000, i, q, finalAnswer(i, q), true});
    } else {
        taps_.push({due, i, q, finalAnswer(i, q), true});
    }
    if (!tapper_.isActive())
        tapper_.start();
}

void Phones::sendTaps() {
    const qint64 now = nowNs();
    while (!taps_.empty() && taps_.top().dueNs <= now) {
        const Tap tap = taps_.top();
        taps_.pop();
        Phone& p = phones_[std::size_t(tap.phone)];
        p.unanswered.push_back({tap.question, tap.answer, nowNs(), tap.last});
        p.socket->sendTextMessage(
            jsonText({{"type", "answer"}, {"number", tap.question}, {"answer", tap.answer}}));
        p.socket->flush();
        ++answersSent_;
    }
    if (taps_.empty())
        tapper_.stop();
}

// The room answers a phone's messages in order: the reply is to its oldest answer unanswered.
void Phones::answerReply(int i, const QJsonObject& m, qint64 at, bool refused) {
    Phone& p = phones_[std::size_t(i)];
    if (p.unanswered.empty()) {
        notExpected(i, QStringLiteral("'answered' to no answer of its own"));
        return;
    }
    const Sent sent = p.unanswered.front();
    p.unanswered.pop_front();
    if (refused) {
        ++answersRefused_;
        notExpected(i, QStringLiteral("its answer %1 to question %2 was refused: %3")
                           .arg(sent.answer)
                           .arg(sent.question)
                           .arg(m.value(QLatin1String("code")).toString()));
        return;
    }
    const int number = m.value(QLatin1String("number")).toInt();
    const int answer = m.value(QLatin1String("answer")).toInt(-1);
    if (number != sent.question || answer != sent.answer)
        notExpected(i, QStringLiteral("'answered' question %1 answer %2 to its answer %3 to "
                                      "question %4")
                           .arg(number)
                           .arg(answer)
                           .arg(sent.answer)
                           .arg(sent.question));
    ++answersTaken_;
    answerMs_.push_back(ms(at - sent.atNs));
    if (sent.last && ++lastTaken_[std::size_t(sent.question - 1)] == phoneCount)
        report("answered " + QByteArray::number(sent.question));
}

void Phones::checkResult(int i, const QJsonObject& m, qint64 at) {
    const int q = m.value(QLatin1String("number")).toInt();
    if (q < 1 || q > questionCount) {
        notExpected(i, QStringLiteral("a result for question %1").arg(q));
        return;
    }
    qint64& when = phones_[std::size_t(i)].resultNs[std::size_t(q - 1)];
    if (when) {
        notExpected(i, QStringLiteral("a second result for question %1").arg(q));
        return;
    }
    when = at;
    const bool right = answersRight(i, q);
    struct Field {
        const char* name;
        int told;
        int expected;
    };
    const Field fields[] = {
        {"correct", m.value(QLatin1String("correct")).toInt(-9), rightAnswer(q)},
        {"answer", m.value(QLatin1String("answer")).toInt(-9), finalAnswer(i, q)},
        {"right",
         m.value(QLatin1String("right")).isBool() ? int(m.value(QLatin1String("right")).toBool())
                                                  : -9,
         int(right)},
        {"points", m.value(QLatin1String("points")).toInt(-9), right ? q : 0},
        {"score", m.value(QLatin1String("score")).toInt(-9), expectedScore(i, q)},
        {"walkedAway",
         m.value(QLatin1String("walkedAway")).isBool()
             ? int(m.value(QLatin1String("walkedAway")).toBool())
             : -9,
         0},
    };
    for (const Field& f : fields)
        if (f.told != f.expected)
            notExpected(i, QStringLiteral("question %1: %2 %3, expected %4")
                               .arg(q)
                               .arg(QLatin1String(f.name))
                               .arg(f.told)
                               .arg(f.expected));
}

void Phones::checkRank(int i, const QJsonObject& m) {
    Phone& p = phones_[std::size_t(i)];
    if (p.rank) {
        notExpected(i, QStringLiteral("a second rank"));
        return;
    }
    p.rank = m.value(QLatin1String("rank")).toInt(-1);
    const int of = m.value(QLatin1String("of")).toInt(-1);
    const int score = m.value(QLatin1String("score")).toInt(-1);
    if (of != phoneCount)
        notExpected(i, QStringLiteral("rank of %1, expected of %2").arg(of).arg(phoneCount));
    if (score != expectedScore(i, questionCount))
        notExpected(i, QStringLiteral("final score %1 with its rank, expected %2")
                           .arg(score)
                           .arg(expectedScore(i, questionCount)));
    if (++ranks_ == phoneCount)
        finishGame();
}

void Phones::notExpected(int i, const QString& what) {
    ++figuresNotExpected_;
    phones_[std::size_t(i)].wrong = true;
    if (notExpectedTexts_.size() < 50)
        notExpectedTexts_ << nickname(i) + QStringLiteral(": ") + what;
}

void Phones::finishGame() {
    if (stage_ != Stage::Playing)
        return;
    tapper_.stop();
    // What never came is as wrong as a wrong figure.
    std::vector<int> byRank(phoneCount + 1, -1);
    for (int i = 0; i < phoneCount; ++i) {
        const Phone& p = phones_[std::size_t(i)];
        for (int q = 1; q <= questionCount; ++q)
            if (!p.resultNs[std::size_t(q - 1)])
                notExpected(i, QStringLiteral("no result for question %1").arg(q));
        if (!p.unanswered.empty())
            notExpected(i, QStringLiteral("%1 answers never answered").arg(p.unanswered.size()));
        if (p.rank == 0)
            notExpected(i, QStringLiteral("no rank"));
        else if (p.rank < 1 || p.rank > phoneCount || byRank[std::size_t(p.rank)] >= 0)
            notExpected(i, QStringLiteral("rank %1, out of range or another phone's").arg(p.rank));
        else
            byRank[std::size_t(p.rank)] = i;
    }
    // Ties aside (by time, then nickname), the leaderboard goes by score.
    int above = -1;
    for (int rank = 1; rank <= phoneCount; ++rank) {
        const int i = byRank[std::size_t(rank)];
        if (i < 0)
            continue;
        if (above >= 0 && expectedScore(above, questionCount) < expectedScore(i, questionCount))
            notExpected(i, QStringLiteral("ranked %1, below %2 who scored less (%3 < %4)")
                               .arg(rank)
                               .arg(nickname(above))
                               .arg(expectedScore(above, questionCount))
                               .arg(expectedScore(i, questionCount)));
        above = i;
    }

    report(QStringLiteral("answers %1 %2 %3 %4 %5 %6")
               .arg(answersSent_)
               .arg(answersTaken_)
               .arg(answersRefused_)
               .arg(percentile(answerMs_, 0.50), 0, 'f', 3)
               .arg(percentile(answerMs_, 0.99), 0, 'f', 3)
               .arg(percentile(answerMs_, 1.0), 0, 'f', 3)
               .toUtf8());
    report("cpu " + QByteArray::number(cpuNs() - playCpuFromNs_) + ' ' +
           QByteArray::number(nowNs() - playFromNs_));
    // One line a question: when each phone heard of its lock, or of its result.
    const auto times = [this](const char* what, int q, bool locks) {
        QByteArray line = QByteArray(what) + ' ' + QByteArray::number(q);
        line.reserve(phoneCount * 18);
        for (const Phone& p : phones_) {
            const qint64 t = (locks ? p.lockedNs : p.resultNs)[std::size_t(q - 1)];
            if (t)
                line += ' ' + QByteArray::number(t);
        }
        report(line);
    };
    for (int q = 1; q <= questionCount; ++q) {
        times("locks", q, true);
        times("results", q, false);
    }
    int phonesWrong = 0;
    for (const Phone& p : phones_)
        phonesWrong += p.wrong ? 1 : 0;
    for (const QString& text : notExpectedTexts_)
        std::fprintf(stderr, "bench_room (phones): %s\n", qPrintable(text));
    if (figuresNotExpected_ > notExpectedTexts_.size())
        std::fprintf(stderr, "bench_room (phones): ... and %lld more\n",
                     static_cast<long long>(figuresNotExpected_ - notExpectedTexts_.size()));
    report(QStringLiteral("scores %1 %2 %3")
               .arg(phoneCount)
               .arg(phonesWrong)
               .arg(figuresNotExpected_)
               .toUtf8());
    // The phones stay in the room until the server has taken its figures.
    stage_ = Stage::Done;
    deadline_.start(30000);
}

int runPhones(quint16 socketPort, quint16 pagePort, const QString& code, int voteMs) {
    Phones phones(socketPort, pagePort, code, voteMs);
    return phones.run();
}

// --- the game, its room and the studio animation (this process) ---

// What the game tells its views, and when: the poll's votes, and the game's steps.
class GameWatcher final : public GameObserver {
public:
    void render(const Board&) override {}
    void roomPollOpened(const RoomPollOpened&) override { opened = true; }
    void roomTallied(const RoomTally& tally) override {
        if (tally.voters > 0 && !firstVoteNs)
            firstVoteNs = nowNs();
        if (tally.final && !finalNs) {
            finalNs = nowNs();
            counted = tally.voters;
            builtIn = tally.builtIn;
            cpuAtFinalNs = cpuNs();
            rssAtFinalKiB = rssKiB();
        }
    }
    void questionShown(const QuestionShown& e) override { stamp(shownNs, e.number); }
    // Attached before the room's server, so the lock and the verdict are timed before the room
    // hears of them; a zero timer then marks the end of the step that told them (every phone's
    // message queued), when the event loop next turns.
    void roomAnswersLocked(const RoomAnswersLocked& e) override {
        stamp(lockedNs, e.number);
        QTimer::singleShot(0, [this, q = e.number] { stamp(lockStepDoneNs, q); });
    }
    void verdictGiven(const VerdictGiven& e) override {
        stamp(verdictNs, e.number);
        QTimer::singleShot(0, [this, q = e.number] { stamp(verdictStepDoneNs, q); });
        ++verdicts;
        lastVerdict = e.kind;
    }
    void roomLeaderboard(const RoomLeaderboard& e) override {
        leaderboardNs = nowNs();
        cpuAtLeaderboardNs = cpuNs();
        ranked = int(e.entries.size());
    }
    void gameEnded(const GameEnded& e) override {
        ended = true;
        how = e.how;
    }

    // The poll.
    bool opened = false;
    qint64 firstVoteNs = 0;
    qint64 finalNs = 0;
    int counted = 0;
    bool builtIn = false;
    qint64 cpuAtFinalNs = 0;
    qint64 rssAtFinalKiB = 0;
    // The game, by question.
    std::array<qint64, questionCount> shownNs{};
    std::array<qint64, questionCount> lockedNs{};
    std::array<qint64, questionCount> verdictNs{};
    std::array<qint64, questionCount> lockStepDoneNs{};
    std::array<qint64, questionCount> verdictStepDoneNs{};
    int verdicts = 0;
    VerdictGiven::Kind lastVerdict = VerdictGiven::Kind::Right;
    qint64 leaderboardNs = 0;
    qint64 cpuAtLeaderboardNs = 0;
    int ranked = 0;
    bool ended = false;
    GameEnded::How how = GameEnded::How::Lost;

private:
    static void stamp(std::array<qint64, questionCount>& when, int number) {
        if (number >= 1 && number <= questionCount)
            when[std::size_t(number - 1)] = nowNs();
    }
};

// When each frame of the film was painted (the paint renders the frame the timer advanced to).
class FramePainted final : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            times.push_back(nowNs());
        return false;
    }
    // Intervals between consecutive frames that overlap [from, to]; or, `endingBefore`, those
    // that end within it.
    std::vector<double> intervals(qint64 from, qint64 to, bool endingBefore = false) const {
        std::vector<double> v;
        for (std::size_t i = 1; i < times.size(); ++i)
            if (times[i] > from && (endingBefore ? times[i] <= to : times[i - 1] < to))
                v.push_back(ms(times[i] - times[i - 1]));
        return v;
    }
    std::vector<qint64> times;
};

// What the phones' process said, line by line.
struct PhonesReport {
    bool joined = false;
    double joinMs = 0;
    bool voted = false;
    int sent = 0, confirmed = 0, refused = 0;
    double p50 = 0, p99 = 0, max = 0;
    // The game.
    std::array<qint64, questionCount> answeredNs{}; // when every phone's last answer was taken
    bool answered = false;
    int answersSent = 0, answersTaken = 0, answersRefused = 0;
    double answerP50 = 0, answerP99 = 0, answerMax = 0;
    std::array<std::vector<qint64>, questionCount> lockArrivals, resultArrivals;
    qint64 phonesCpuNs = 0, phonesWallNs = 0;
    bool scored = false;
    int scoredPhones = 0, phonesWrong = 0, figuresWrong = 0;
    QString failure;

    void read(const QByteArray& line) {
        const QList<QByteArray> f = line.trimmed().split(' ');
        const QByteArray& what = f.value(0);
        const int q = f.value(1).toInt();
        const bool inGame = q >= 1 && q <= questionCount;
        if (what == "joined" && f.size() == 3) {
            joined = f[1].toInt() == phoneCount;
            joinMs = f[2].toDouble();
        } else if (what == "votes" && f.size() == 7) {
            voted = true;
            sent = f[1].toInt();
            confirmed = f[2].toInt();
            refused = f[3].toInt();
            p50 = f[4].toDouble();
            p99 = f[5].toDouble();
            max = f[6].toDouble();
        } else if (what == "answered" && inGame) {
            answeredNs[std::size_t(q - 1)] = nowNs();
        } else if (what == "answers" && f.size() == 7) {
            answered = true;
            answersSent = f[1].toInt();
            answersTaken = f[2].toInt();
            answersRefused = f[3].toInt();
            answerP50 = f[4].toDouble();
            answerP99 = f[5].toDouble();
            answerMax = f[6].toDouble();
        } else if (what == "cpu" && f.size() == 3) {
            phonesCpuNs = f[1].toLongLong();
            phonesWallNs = f[2].toLongLong();
        } else if ((what == "locks" || what == "results") && inGame) {
            std::vector<qint64>& v =
                (what == "locks" ? lockArrivals : resultArrivals)[std::size_t(q - 1)];
            for (qsizetype k = 2; k < f.size(); ++k)
                v.push_back(f[k].toLongLong());
        } else if (what == "scores" && f.size() == 4) {
            scored = true;
            scoredPhones = f[1].toInt();
            phonesWrong = f[2].toInt();
            figuresWrong = f[3].toInt();
        } else if (what == "failed") {
            failure = QString::fromUtf8(line.trimmed().mid(7));
        }
    }
};

int failRun(const QString& why) {
    std::fprintf(stderr, "bench_room: %s\n", qPrintable(why));
    return 2;
}

const char* met(bool ok) {
    return ok ? "met" : "NOT met";
}

// How the whole game went, as the contestant played it.
struct GameRun {
    QString failure; // empty when the game was played to its end
    qint64 fromNs = 0, toNs = 0;
    qint64 cpuFromNs = 0;
    int waitedForPhones = 0; // questions answered after the thinking time, for the phones
    int confirmedEarly = 0;  // questions confirmed without every phone's last answer taken
};

// The contestant plays to the top prize: thinks over each question for `thinkMs`, and does not
// answer before every phone's last tap was taken (or 15 s more have passed), then picks the
// right answer and confirms. The verdict and the next question come on the game's timers.
GameRun playGame(Harness& h, const GameWatcher& watcher, const PhonesReport& said,
                 QProcess& phones) {
    const auto phonesGone = [&] { return phones.state() == QProcess::NotRunning; };
    GameRun run;
    run.fromNs = nowNs();
    run.cpuFromNs = cpuNs();
    phones.write("play\n");
    for (int q = 1; q <= questionCount; ++q) {
        // The longest suspense and blink at the normal pace are 9 s and 2.5 s.
        const bool shown = runUntil(
            [&] {
                return (h.phase() == Phase::Asking && h.engine().inPlay().number() == q) ||
                       phonesGone();
            },
            60000);
        if (!shown || phonesGone()) {
            run.failure = phonesGone()
                              ? QStringLiteral("the phones' process ended at question %1").arg(q)
                              : QStringLiteral("the game did not show question %1 "
                                               "within 60 s (it is at %2, question %3)")
                                    .arg(q)
                                    .arg(QLatin1String(phaseName(h.phase())))
                                    .arg(h.engine().inPlay().number());
            return run;
        }
        // Question 1 was on screen already: the phones answer it from "play" on.
        const qint64 from = q == 1 ? run.fromNs : watcher.shownNs[std::size_t(q - 1)];
        const qint64 thought = from + qint64(thinkMs) * 1000000;
        const qint64& allTaken = said.answeredNs[std::size_t(q - 1)];
        runUntil([&] { return (nowNs() >= thought && allTaken) || phonesGone(); },
                 int((thought - nowNs()) / 1000000) + 15000);
        if (!allTaken)
            ++run.confirmedEarly;
        else if (allTaken > thought)
            ++run.waitedForPhones;
        h.pickAndConfirm(true);
    }
    // The top prize: its blink, then the cheque, then the leaderboard and the phones' report.
    runUntil([&] { return (watcher.leaderboardNs && said.scored) || phonesGone(); }, 90000);
    run.toNs = watcher.leaderboardNs ? watcher.leaderboardNs : nowNs();
    if (!watcher.ended || watcher.how != GameEnded::How::Won)
        run.failure = QStringLiteral("the game did not end with the top prize within 90 s of "
                                     "the last answer (it is at %1)")
                          .arg(QLatin1String(phaseName(h.phase())));
    else if (!said.scored)
        run.failure = QStringLiteral("the phones did not report on the game");
    return run;
}

// Prints the game's figures; whether every phone was told exactly what its answers earned.
bool reportGame(const GameRun& run, const GameWatcher& watcher, const PhonesReport& said,
                const FramePainted& frames, const std::vector<double>& idleFrames,
                double idleCpuPerS, double pace) {
    std::printf("\nThe whole game: the contestant plays %d questions to the top prize at pace %g "
                "(suspense, blink and cheque on the game's own timers), answering right after "
                "%.1f s of thought; every phone taps within %.1f s of each question reaching it "
                "(one phone in ten changes its mind %d ms later); %.1f s from the first "
                "question to the leaderboard\n",
                questionCount, pace, thinkMs / 1000.0, tapWindowMs / 1000.0, changeAfterMs,
                double(run.toNs - run.fromNs) / 1e9);
    if (!run.failure.isEmpty())
        std::printf("game: NOT played through: %s\n", qPrintable(run.failure));
    if (run.waitedForPhones || run.confirmedEarly)
        std::printf("  the contestant waited past the thinking time for the phones' answers at "
                    "%d questions, and confirmed %d questions without every answer taken\n",
                    run.waitedForPhones, run.confirmedEarly);

    if (said.answered)
        std::printf("answer to 'answered' (answer sent -> the phone hears it counts), %d answers "
                    "sent, %d taken, %d refused: p50 %.2f ms, p99 %.2f ms, max %.2f ms   [aim: "
                    "lock acknowledgement p99 <= 100 ms: %s]\n",
                    said.answersSent, said.answersTaken, said.answersRefused, said.answerP50,
                    said.answerP99, said.answerMax, met(said.answerP99 <= 100));
    else
        std::printf("answer to 'answered': the phones reported no answers   [aim: lock "
                    "acknowledgement p99 <= 100 ms: not measured]\n");

    // Across processes: both clocks are this computer's CLOCK_MONOTONIC.
    std::vector<double> toLocked, toResult;
    std::array<double, questionCount> lastUpdated{};
    int missing = 0;
    int worstQ = 0;
    for (int q = 1; q <= questionCount; ++q) {
        const std::size_t k = std::size_t(q - 1);
        for (qint64 t : said.lockArrivals[k])
            if (watcher.lockedNs[k])
                toLocked.push_back(ms(t - watcher.lockedNs[k]));
        const std::vector<qint64>& arrivals = said.resultArrivals[k];
        missing += phoneCount - int(arrivals.size());
        if (!watcher.verdictNs[k] || arrivals.empty()) {
            lastUpdated[k] = NAN;
            continue;
        }
        for (qint64 t : arrivals)
            toResult.push_back(ms(t - watcher.verdictNs[k]));
        lastUpdated[k] =
            ms(*std::max_element(arrivals.begin(), arrivals.end()) - watcher.verdictNs[k]);
        if (worstQ == 0 || lastUpdated[k] > lastUpdated[std::size_t(worstQ - 1)])
            worstQ = q;
    }
    const double worst = worstQ ? lastUpdated[std::size_t(worstQ - 1)] : NAN;
    const bool everyPhoneUpdated = missing == 0 && watcher.verdicts == questionCount;
    std::printf("verdict to 'result' (the engine's verdict -> the phone has its result and "
                "score), %d results of %d: p50 %.1f ms, p99 %.1f ms; last phone updated at the "
                "worst question (%d): %.1f ms   [aim: all %d phones updated within 500 ms of the "
                "verdict: %s]\n",
                int(toResult.size()), phoneCount * questionCount, percentile(toResult, 0.50),
                percentile(toResult, 0.99), worstQ, worst, phoneCount,
                met(everyPhoneUpdated && worst <= 500));
    std::printf("  last phone updated, by question (ms):");
    for (int q = 1; q <= questionCount; ++q)
        std::printf(" %d:%.0f", q, lastUpdated[std::size_t(q - 1)]);
    std::printf("\n  SI to 'locked' (the engine locks -> the phone hears it), %zu: p50 %.1f ms, "
                "p99 %.1f ms, max %.1f ms (for reading it)\n",
                toLocked.size(), percentile(toLocked, 0.50), percentile(toLocked, 0.99),
                percentile(toLocked, 1.0));

    // Where the time goes: the server's own step, against the delivery that follows it.
    std::vector<double> lockSteps, verdictSteps;
    for (std::size_t k = 0; k < std::size_t(questionCount); ++k) {
        if (watcher.lockedNs[k] && watcher.lockStepDoneNs[k])
            lockSteps.push_back(ms(watcher.lockStepDoneNs[k] - watcher.lockedNs[k]));
        if (watcher.verdictNs[k] && watcher.verdictStepDoneNs[k])
            verdictSteps.push_back(ms(watcher.verdictStepDoneNs[k] - watcher.verdictNs[k]));
    }
    std::printf("  the server's own step (the event -> the event loop turns again, every phone's "
                "message queued), over %zu questions: at SI p50 %.1f ms, max %.1f ms; at the "
                "verdict p50 %.1f ms, max %.1f ms (for reading it)\n",
                verdictSteps.size(), percentile(lockSteps, 0.50), percentile(lockSteps, 1.0),
                percentile(verdictSteps, 0.50), percentile(verdictSteps, 1.0));

    const double idleP99 = percentile(idleFrames, 0.99);
    const std::vector<double> gameFrames = frames.intervals(run.fromNs, run.toNs);
    const double gameP99 = percentile(gameFrames, 0.99);
    std::vector<double> verdictFrames;
    for (qint64 v : watcher.verdictNs)
        if (v) {
            const std::vector<double> after =
                frames.intervals(v, v + qint64(afterVerdictMs) * 1000000);
            verdictFrames.insert(verdictFrames.end(), after.begin(), after.end());
        }
    std::printf("frame interval p99: %.1f ms during the game (%zu intervals), %.1f ms with no "
                "room (%zu intervals), difference %+.1f ms   [aim: within 5 ms of idle: %s]\n",
                gameP99, gameFrames.size(), idleP99, idleFrames.size(), gameP99 - idleP99,
                met(!gameFrames.empty() && gameP99 - idleP99 <= 5));
    std::printf("  for reading it: %.1f ms within %d ms of each verdict (%zu intervals, max "
                "%.1f ms)\n",
                percentile(verdictFrames, 0.99), afterVerdictMs, verdictFrames.size(),
                percentile(verdictFrames, 1.0));
    if (watcher.leaderboardNs) {
        const qint64 cpu = watcher.cpuAtLeaderboardNs - run.cpuFromNs;
        const double seconds = double(run.toNs - run.fromNs) / 1e9;
        std::printf("server CPU time during the game: %.2f s over %.1f s (%.0f ms/s; %.0f ms/s "
                    "with no room)\n",
                    double(cpu) / 1e9, seconds, double(cpu) / 1e6 / seconds, idleCpuPerS * 1000);
    }
    if (said.phonesWallNs > 0)
        std::printf(
            "the phones' process CPU time during the game: %.2f s over %.1f s (%.0f ms/s)\n",
            double(said.phonesCpuNs) / 1e9, double(said.phonesWallNs) / 1e9,
            double(said.phonesCpuNs) / 1e6 / (double(said.phonesWallNs) / 1e9));

    const bool scoresRight = said.scored && said.scoredPhones == phoneCount &&
                             said.phonesWrong == 0 && said.figuresWrong == 0;
    if (said.scored)
        std::printf("scores: %d phones checked against their known answers (every result's "
                    "right answer, answer, points and score, the final score with the rank, the "
                    "ranks by score): %d phones told %d figures not expected, the leaderboard "
                    "had %d players   [count check: %s]\n",
                    said.scoredPhones, said.phonesWrong, said.figuresWrong, watcher.ranked,
                    scoresRight ? "passed" : "FAILED");
    else
        std::printf("scores: the phones did not report   [count check: FAILED]\n");
    return scoresRight;
}

int runServer(int argc, char* argv[], int idleMs, int voteMs, double pace) {
    if (!raiseOpenFiles("server"))
        return 2;
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    // The animation is measured as it paints in a window, with no display needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const QString studio =
        QDir(QStringLiteral(KREL_GAME_DIR)).filePath(QStringLiteral("studio.json"));
    if (!QFileInfo::exists(studio))
        return failRun(QStringLiteral("%1 is missing: build the game's data first (ninja "
                                      "krel_game_data)")
                           .arg(studio));

    // The game at its first question, at the given pace: the room's poll lasts 15 s at 1.
    Harness h;
    h.pace = pace;
    h.startGame();
    if (h.phase() != Phase::Asking)
        return failRun(QStringLiteral("the game did not reach its first question"));
    GameWatcher watcher;
    h.engine().attach(watcher);

    QWidget window;
    window.resize(gameArea);
    auto* film = new LottieFilm(&window);
    film->setGeometry(filmPlace);
    film->setMovie(studio);
    if (film->frameCount() == 0)
        return failRun(QStringLiteral("%1 is not an animation rlottie can play").arg(studio));
    FramePainted frames;
    film->installEventFilter(&frames);
    window.show();
    film->play();

    // The reference: the game and its animation with no room, after a second to settle.
    const double loadAtStart = loadAverage();
    runFor(1000);
    const qint64 idleFrom = nowNs();
    const qint64 idleCpu0 = cpuNs();
    runFor(idleMs);
    const qint64 idleTo = nowNs();
    const double idleCpuPerS = double(cpuNs() - idleCpu0) / double(idleTo - idleFrom);
    const std::vector<double> idleFrames = frames.intervals(idleFrom, idleTo);
    if (idleFrames.size() < 10)
        return failRun(QStringLiteral("the animation painted only %1 frames in %2 s with no room")
                           .arg(idleFrames.size() + 1)
                           .arg(idleMs / 1000.0));

    // The room opens and the phones come in.
    const qint64 roomFrom = nowNs();
    const qint64 cpu0 = cpuNs();
    const qint64 rss0 = rssKiB();
    RoomServer server(h.engine(), QHostAddress(QHostAddress::LocalHost),
                      quint16(QRandomGenerator::global()->bounded(20000, 60000)), RoomLimits{});
    if (!server.start())
        return failRun(QStringLiteral("the room did not open: %1").arg(server.errorString()));

    PhonesReport said;
    QProcess phones;
    phones.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    qint64 joinedNs = 0;
    QObject::connect(&phones, &QProcess::readyReadStandardOutput, [&] {
        while (phones.canReadLine())
            said.read(phones.readLine());
        if (said.joined && !joinedNs)
            joinedNs = nowNs();
    });
    phones.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--phones"), QString::number(server.socketPort()),
                  QString::number(server.httpPort()), server.code(), QString::number(voteMs)});
    if (!phones.waitForStarted(10000))
        return failRun(
            QStringLiteral("the phones' process did not start: %1").arg(phones.errorString()));
    const auto phonesGone = [&] { return phones.state() == QProcess::NotRunning; };
    const auto endPhones = [&] {
        if (!phonesGone()) {
            phones.kill();
            phones.waitForFinished(5000);
        }
    };

    if (!runUntil([&] { return said.joined || !said.failure.isEmpty() || phonesGone(); }, 90000) ||
        !said.joined) {
        endPhones();
        return failRun(QStringLiteral("the phones did not join: %1")
                           .arg(said.failure.isEmpty() ? QStringLiteral("no report within 90 s")
                                                       : said.failure));
    }
    // The game has heard of every phone before its welcome went out.
    if (h.engine().phonesInRoom() != phoneCount) {
        endPhones();
        return failRun(QStringLiteral("%1 phones joined, and the game has %2 in its room")
                           .arg(phoneCount)
                           .arg(h.engine().phonesInRoom()));
    }

    // The contestant asks the audience, and confirms.
    h.prompts.yes.push_back(true);
    h.engine().poll();
    if (!watcher.opened) {
        endPhones();
        return failRun(QStringLiteral("the game did not open the room's poll"));
    }
    const int voteWaitMs = voteMs + 40000;
    runUntil(
        [&] { return (watcher.finalNs && said.voted) || !said.failure.isEmpty() || phonesGone(); },
        voteWaitMs);
    // Without every vote the poll closes at the end of its countdown.
    runUntil([&] { return watcher.finalNs != 0; }, 20000);
    // The phones play on once the frames after the last vote have painted: the game's first
    // answers are not what the poll's figures measure.
    runFor(300);

    // The contestant plays the whole game with the room answering along.
    GameRun game;
    if (said.voted && !phonesGone())
        game = playGame(h, watcher, said, phones);
    else
        game.failure = QStringLiteral("the phones did not report their votes");

    phones.write("leave\n");
    phones.closeWriteChannel();
    if (!runUntil(phonesGone, 10000))
        endPhones();
    server.stop();
    h.engine().detach(watcher);

    if (!said.voted)
        std::fprintf(stderr, "bench_room: the phones did not report their votes%s%s\n",
                     said.failure.isEmpty() ? "" : ": ", qPrintable(said.failure));

    const qint64 roomTo = watcher.finalNs ? watcher.finalNs : nowNs();
    const double roomS = double(roomTo - roomFrom) / 1e9;
    const qint64 cpu = (watcher.finalNs ? watcher.cpuAtFinalNs : cpuNs()) - cpu0;
    const double filmCpuNs = idleCpuPerS * double(roomTo - roomFrom);
    const qint64 rss = (watcher.finalNs ? watcher.rssAtFinalKiB : rssKiB()) - rss0;
    const double idleP99 = percentile(idleFrames, 0.99);
    const std::vector<double> voteFrames =
        watcher.firstVoteNs ? frames.intervals(watcher.firstVoteNs, roomTo) : std::vector<double>{};
    const double voteP99 = percentile(voteFrames, 0.99);
    // The same, less the frame in progress when the last vote closed the poll (every phone then
    // gets `pollClosed`): where the time goes, not another aim.
    const std::vector<double> beforeClose =
        watcher.firstVoteNs ? frames.intervals(watcher.firstVoteNs, roomTo, true)
                            : std::vector<double>{};
    const std::vector<double> joinFrames =
        joinedNs ? frames.intervals(roomFrom, joinedNs) : std::vector<double>{};

    std::printf("Load average (1 min): %.2f at the start, %.2f at the end, on %ld CPUs: other work "
                "on this computer shows in every figure\n",
                loadAtStart, loadAverage(), sysconf(_SC_NPROCESSORS_ONLN));
    std::printf("Room of %d phones on 127.0.0.1, phones in a process of their own (open files: "
                "each process raised its soft limit to the hard limit, %llu); studio animation "
                "%d frames at %.0f fps, %dx%d, offscreen\n",
                phoneCount, static_cast<unsigned long long>(files.rlim_cur), film->frameCount(),
                film->frameRate(), filmPlace.width(), filmPlace.height());
    std::printf("join: %.0f ms from the first connect to the last welcome\n", said.joinMs);
    if (said.voted)
        std::printf("vote to tally (vote sent -> 'voted': the game has counted it), %d votes sent "
                    "over %.1f s, %d confirmed, %d refused: p50 %.2f ms, p99 %.2f ms, max %.2f ms"
                    "   [aim: p99 <= 100 ms: %s]\n",
                    said.sent, voteMs / 1000.0, said.confirmed, said.refused, said.p50, said.p99,
                    said.max, met(said.p99 <= 100));
    else
        std::printf("vote to tally: the phones reported no votes   [aim: p99 <= 100 ms: not "
                    "measured]\n");
    std::printf("votes counted by the game: %d of %d%s   [aim: every vote counted: %s]\n",
                watcher.counted, phoneCount,
                watcher.builtIn ? " (the built-in audience answered)" : "",
                met(watcher.counted == phoneCount));
    std::printf("server CPU time: %.2f ms per phone (%.2f s from the room's start to the last "
                "vote counted, %.1f s later; %.2f ms per phone less what the game and its "
                "animation use with no room, %.0f ms/s)\n",
                ms(cpu) / phoneCount, double(cpu) / 1e9, roomS,
                (double(cpu) - filmCpuNs) / 1e6 / phoneCount, idleCpuPerS * 1000);
    std::printf("server memory growth: %.1f KiB per phone (VmRSS %.1f -> %.1f MiB)\n",
                double(rss) / phoneCount, double(rss0) / 1024, double(rss0 + rss) / 1024);
    std::printf("frame interval p99: %.1f ms while the votes arrive (%zu intervals), %.1f ms "
                "with no room (%zu intervals), difference %+.1f ms   [aim: within 5 ms of idle: "
                "%s]\n",
                voteP99, voteFrames.size(), idleP99, idleFrames.size(), voteP99 - idleP99,
                met(!voteFrames.empty() && voteP99 - idleP99 <= 5));
    std::printf("  for reading it: %.1f ms before the last vote closed the poll (%zu intervals); "
                "%.1f ms while the phones joined (%zu intervals); nearest rank, so with under "
                "100 intervals p99 is the largest\n",
                percentile(beforeClose, 0.99), beforeClose.size(), percentile(joinFrames, 0.99),
                joinFrames.size());

    const bool scoresRight = reportGame(game, watcher, said, frames, idleFrames, idleCpuPerS, pace);
    if (watcher.counted != phoneCount || (said.scored && !scoresRight))
        return 1;
    return game.failure.isEmpty() && said.scored ? 0 : 2;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 6 && std::strcmp(argv[1], "--phones") == 0) {
        QCoreApplication app(argc, argv);
        return runPhones(quint16(QByteArray(argv[2]).toUInt()),
                         quint16(QByteArray(argv[3]).toUInt()), QString::fromLatin1(argv[4]),
                         QByteArray(argv[5]).toInt());
    }
    const double idleS = argc > 1 ? QByteArray(argv[1]).toDouble() : 5;
    const double voteS = argc > 2 ? QByteArray(argv[2]).toDouble() : 2;
    const double pace = argc > 3 ? QByteArray(argv[3]).toDouble() : 1;
    // The poll lasts 15 s at pace 1: the votes must all fit well within it.
    if (argc > 4 || !(idleS >= 1 && idleS <= 60) || !(pace >= 0.05 && pace <= 1) ||
        !(voteS >= 0.1 && voteS <= 10 * pace)) {
        std::fprintf(stderr, "usage: bench_room [idle seconds, 1..60] [voting seconds, 0.1..10 "
                             "x pace] [pace of the game's timers, 0.05..1]\n");
        return 2;
    }
    return runServer(argc, argv, int(idleS * 1000), int(voteS * 1000), pace);
}
