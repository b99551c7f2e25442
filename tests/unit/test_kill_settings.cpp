#include "platform/clock.h"
#include "platform/settings_store.h"
#include "scores/score_store.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>

// Killing the game at any moment while it saves scores never leaves a settings file that the
// game cannot read: every change is written whole or not at all.
class TestKillSettings : public QObject {
    Q_OBJECT
private slots:
    void killedWhileSavingScores();
};

namespace {
// The writer: saves results as the end of a game does, forever, printing a dot per result, and
// before each dot the round it belongs to.
[[noreturn]] void writeScoresForever(const QString& path, const QString& round) {
    QtSettingsStore settings(path);
    SystemClock clock;
    ScoreStore store(settings, clock);
    QRandomGenerator random(QRandomGenerator::global()->generate());
    for (;;) {
        store.dayCheck();
        store.buildScoreLists();
        store.takeSnapshot();
        const ScoreTable today = store.todayTable, allTime = store.allTimeTable;
        const qint64 code = *scoreCode(random.bounded(-5000, 30000));
        store.insert(today, todaySection, code, QStringLiteral("Giocatore"));
        store.insert(allTime, allTimeSection, code, QStringLiteral("Giocatore"));
        settings.write(QStringLiteral("Krel"), QStringLiteral("Valuta"), QStringLiteral("lire"));
        settings.write(QStringLiteral("Prova"), QStringLiteral("Giro"), round);
        std::fputc('.', stdout);
        std::fflush(stdout);
    }
}
} // namespace

void TestKillSettings::killedWhileSavingScores() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Krel1.0.ini"));
    QRandomGenerator random(7);
    int scores = 0; // non-empty table entries seen over all rounds
    for (int round = 0; round < 12; ++round) {
        QProcess writer;
        writer.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--writer"), path, QString::number(round)});
        QVERIFY(writer.waitForStarted());
        const int results = 1 + int(random.bounded(8));
        QByteArray dots;
        // A busy machine may slow the writer; it only has to show it saves at all.
        QDeadlineTimer deadline(30000);
        while (dots.size() < results && !deadline.hasExpired() &&
               writer.waitForReadyRead(int(deadline.remainingTime())))
            dots += writer.readAllStandardOutput();
        QVERIFY2(dots.size() >= results, "the writer stopped saving scores");
        QTest::qWait(int(random.bounded(5)));
        // Until QProcess has seen the writer end, its process id stays reserved (a zombie at
        // worst); once it has, processId() is 0, and kill(0) would hit the whole process group.
        const qint64 pid = writer.processId();
        QVERIFY2(pid > 0 && writer.state() == QProcess::Running, "the writer ended by itself");
        ::kill(static_cast<pid_t>(pid), SIGKILL);
        QVERIFY(writer.waitForFinished());
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
        // A writer killed while it wrote its lock file leaves one that names no process; such a
        // lock only counts as stale after half a minute. Nobody else writes here: it goes.
        QFile::remove(path + QStringLiteral(".lock"));

        QSettings raw(path, QSettings::IniFormat);
        raw.allKeys();
        QCOMPARE(raw.status(), QSettings::NoError);
        QtSettingsStore settings(path);
        for (int rank = 1; rank <= 10; ++rank) {
            for (const QString& section : {todaySection, allTimeSection}) {
                const StoredCode code =
                    parseStoredCode(settings.read(section, scoreKey(rank), QStringLiteral("0")));
                QVERIFY(code.kind != StoredCode::Invalid);
                QVERIFY(code.kind == StoredCode::Zero || decodeScore(code.value).has_value());
                scores += code.kind == StoredCode::Zero ? 0 : 1;
            }
        }
        QCOMPARE(settings.read(QStringLiteral("Krel"), QStringLiteral("Valuta"), QString()),
                 QStringLiteral("lire"));
        // Written before each dot: this round's writer saved, not only an earlier one.
        QCOMPARE(settings.read(QStringLiteral("Prova"), QStringLiteral("Giro"), QString()),
                 QString::number(round));
    }
    // Some of the scores qualify for a table (not all do: the writer also loses money).
    QVERIFY(scores > 0);
}

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--writer")
        writeScoresForever(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TestKillSettings test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_kill_settings.moc"
