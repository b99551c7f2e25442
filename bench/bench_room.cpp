// A full room over loopback while the studio animation plays: 1,000 phones join, the contestant
// asks the audience, every phone votes. The phones are a child process of this program, so the
// server's CPU time and memory are its own. The reference, measured in the same run, is the
// animation's frame interval with the game running and no room. Prints the join time, the
// vote-to-tally latency, the votes the game counted, the server's CPU time and memory per
// phone, and the frame interval p99 with and without the room. Exits 1 when the game did not
// count every vote, 2 when the run could not be made; never on a time.
//
//   bench_room [idle seconds] [voting seconds]     (default: 5 2)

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
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The room's default capacity: a full house.
constexpr int phoneCount = 1000;
// Descriptors each process needs: one socket per phone, and room for Qt's own.
constexpr rlim_t filesNeeded = phoneCount + 200;
// The film's place in the game area at the scene's design size.
const QRect filmPlace(49, 64, 413, 215);
const QSize gameArea(661, 464);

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
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    check.start();
    loop.exec();
    return done();
}

void runFor(int milliseconds) {
    runUntil([] { return false; }, milliseconds);
}

// --- the phones (the child process) ---

QString jsonText(const QJsonObject& o) {
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// Every phone connects at once and joins; once all of them have the poll, they vote one after
// another, evenly over `voteMs`. Reports on stdout, one line a stage:
//   joined <phones> <ms from the first connect to the last welcome>
//   votes <sent> <confirmed> <refused> <p50 ms> <p99 ms> <max ms>
//   failed <why>
int runPhones(quint16 socketPort, quint16 pagePort, const QString& code, int voteMs) {
    if (!raiseOpenFiles("phones"))
        return 2;
    struct Phone {
        std::unique_ptr<QWebSocket> socket;
        bool welcomed = false;
        bool polled = false;
        qint64 sentNs = 0;
        qint64 votedNs = 0;
    };
    std::vector<Phone> phones(phoneCount);
    int welcomes = 0, polls = 0, sent = 0, confirmed = 0, refused = 0, dropped = 0;
    qint64 firstConnectNs = 0, voteStartNs = 0;
    enum class Stage { Joining, AwaitingPoll, Voting, Done } stage = Stage::Joining;

    const auto report = [](const QByteArray& line) {
        std::printf("%s\n", line.constData());
        std::fflush(stdout);
    };
    const auto fail = [&](const QString& why) {
        report("failed " + why.toUtf8());
        stage = Stage::Done;
        QCoreApplication::exit(1);
    };
    std::function<void()> finishVoting;
    // Each stage has its own deadline: the phones never wait for ever.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [&] {
        const QString counts = QStringLiteral("(%1 welcomed, %2 polled, %3 dropped)")
                                   .arg(welcomes)
                                   .arg(polls)
                                   .arg(dropped);
        if (stage == Stage::Joining)
            fail(QStringLiteral("the phones did not all join within 60 s ") + counts);
        else if (stage == Stage::AwaitingPoll)
            fail(QStringLiteral("the poll did not reach every phone within 30 s ") + counts);
        else if (stage == Stage::Voting)
            finishVoting(); // with the votes confirmed so far
        else
            QCoreApplication::exit(0); // the server never said to leave
    });

    finishVoting = [&] {
        std::vector<double> latencies;
        for (const Phone& p : phones)
            if (p.votedNs)
                latencies.push_back(ms(p.votedNs - p.sentNs));
        report(QStringLiteral("votes %1 %2 %3 %4 %5 %6")
                   .arg(sent)
                   .arg(confirmed)
                   .arg(refused)
                   .arg(percentile(latencies, 0.50), 0, 'f', 3)
                   .arg(percentile(latencies, 0.99), 0, 'f', 3)
                   .arg(percentile(latencies, 1.0), 0, 'f', 3)
                   .toUtf8());
        // The phones stay in the room until the server has taken its figures.
        stage = Stage::Done;
        deadline.start(30000);
    };
    // The server says "leave", or closes our stdin, when the phones may go.
    QSocketNotifier leave(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&leave, &QSocketNotifier::activated, [&] {
        char buffer[64];
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0 || QByteArrayView(buffer, n).contains("leave")) {
            leave.setEnabled(false);
            QCoreApplication::exit(stage == Stage::Done ? 0 : 1);
        }
    });

    QTimer voter;
    voter.setTimerType(Qt::PreciseTimer);
    voter.setInterval(1);
    QObject::connect(&voter, &QTimer::timeout, [&] {
        const qint64 now = nowNs();
        while (sent < phoneCount &&
               voteStartNs + qint64(voteMs) * 1000000 * sent / phoneCount <= now) {
            Phone& p = phones[std::size_t(sent)];
            p.sentNs = nowNs();
            p.socket->sendTextMessage(jsonText({{"type", "vote"}, {"answer", sent % 4}}));
            p.socket->flush();
            ++sent;
        }
        if (sent == phoneCount)
            voter.stop();
    });
    const auto startVoting = [&] {
        stage = Stage::Voting;
        deadline.start(voteMs + 20000);
        voteStartNs = nowNs();
        voter.start();
    };

    const QUrl url(QStringLiteral("ws://127.0.0.1:%1/").arg(socketPort));
    const QString origin = QStringLiteral("http://127.0.0.1:%1").arg(pagePort);
    deadline.start(60000);
    firstConnectNs = nowNs();
    for (int i = 0; i < phoneCount; ++i) {
        Phone& p = phones[std::size_t(i)];
        p.socket = std::make_unique<QWebSocket>(origin);
        QWebSocket* s = p.socket.get();
        QObject::connect(s, &QWebSocket::connected, [s, code, i] {
            s->sendTextMessage(
                jsonText({{"type", "join"},
                          {"code", code},
                          {"nickname", QStringLiteral("tel%1").arg(i, 4, 10, QLatin1Char('0'))}}));
            s->flush();
        });
        QObject::connect(s, &QWebSocket::textMessageReceived, [&, i](const QString& text) {
            const qint64 at = nowNs();
            Phone& p = phones[std::size_t(i)];
            const QJsonObject m = QJsonDocument::fromJson(text.toUtf8()).object();
            const QString type = m.value(QLatin1String("type")).toString();
            if (type == QLatin1String("welcome") && !p.welcomed) {
                p.welcomed = true;
                if (++welcomes == phoneCount && stage == Stage::Joining) {
                    report(QStringLiteral("joined %1 %2")
                               .arg(welcomes)
                               .arg(ms(at - firstConnectNs), 0, 'f', 1)
                               .toUtf8());
                    stage = Stage::AwaitingPoll;
                    deadline.start(30000);
                }
            } else if (type == QLatin1String("poll") && !p.polled) {
                p.polled = true;
                if (++polls == phoneCount && stage == Stage::AwaitingPoll)
                    startVoting();
            } else if (type == QLatin1String("voted") && p.sentNs && !p.votedNs) {
                p.votedNs = at;
                if (++confirmed == phoneCount && stage == Stage::Voting)
                    finishVoting();
            } else if (type == QLatin1String("error")) {
                if (++refused <= 5)
                    std::fprintf(stderr, "bench_room (phones): phone %d refused: %s\n", i,
                                 qPrintable(text));
            }
        });
        QObject::connect(s, &QWebSocket::disconnected, [&, s, i] {
            if (stage != Stage::Done && ++dropped <= 5)
                std::fprintf(stderr, "bench_room (phones): phone %d lost its connection: %s\n", i,
                             qPrintable(s->errorString()));
        });
        s->open(url);
    }
    const int rc = QCoreApplication::exec();
    // Some phones may still be mid-way: leave quietly.
    for (Phone& p : phones)
        p.socket->disconnect();
    return rc;
}

// --- the game, its room and the studio animation (this process) ---

// When the votes arrive, as the game counts them; the server's figures at the last one.
class VoteWatcher final : public GameObserver {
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
    bool opened = false;
    qint64 firstVoteNs = 0;
    qint64 finalNs = 0;
    int counted = 0;
    bool builtIn = false;
    qint64 cpuAtFinalNs = 0;
    qint64 rssAtFinalKiB = 0;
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
    QString failure;

    void read(const QByteArray& line) {
        const QList<QByteArray> f = line.trimmed().split(' ');
        if (f.value(0) == "joined" && f.size() == 3) {
            joined = f[1].toInt() == phoneCount;
            joinMs = f[2].toDouble();
        } else if (f.value(0) == "votes" && f.size() == 7) {
            voted = true;
            sent = f[1].toInt();
            confirmed = f[2].toInt();
            refused = f[3].toInt();
            p50 = f[4].toDouble();
            p99 = f[5].toDouble();
            max = f[6].toDouble();
        } else if (f.value(0) == "failed") {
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

int runServer(int argc, char* argv[], int idleMs, int voteMs) {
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

    // The game at its first question, at the normal pace: the room's poll lasts its 15 s.
    Harness h;
    h.pace = 1.0;
    h.startGame();
    if (h.phase() != Phase::Asking)
        return failRun(QStringLiteral("the game did not reach its first question"));
    VoteWatcher watcher;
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
    // The phones stay until the frames after the last vote have painted: a room emptying at
    // once is not what is measured.
    runFor(300);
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
    return watcher.counted == phoneCount ? 0 : 1;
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
    // The poll lasts 15 s: the votes must all fit in it.
    if (argc > 3 || !(idleS >= 1 && idleS <= 60) || !(voteS >= 0.1 && voteS <= 10)) {
        std::fprintf(stderr, "usage: bench_room [idle seconds, 1..60] [voting seconds, 0.1..10]\n");
        return 2;
    }
    return runServer(argc, argv, int(idleS * 1000), int(voteS * 1000));
}
