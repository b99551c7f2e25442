// The settings file across processes: a copy killed at any moment of a write leaves the old file
// or the new one, whole; two copies that record at the same moment both keep their entry.

#include "platform/clock.h"
#include "platform/ini_settings_store.h"
#include "scores/score_store.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

const QString dotsOf = QStringLiteral("Prova");

// The last key of the bulk that stands for other programs' settings: present only when the
// file is whole.
const QString bulkEnd = QStringLiteral("ultima");

// A settings file of about `bytes`, most of it another program's section.
QByteArray settingsFile(qint64 bytes) {
    QByteArray f = "[Altro]\n";
    f.reserve(bytes + 64);
    for (qint64 i = 0; f.size() < bytes; ++i)
        f += "chiave" + QByteArray::number(i) + "=un valore qualunque di un altro programma\n";
    f += bulkEnd.toLatin1() + "=fine\n\n[Krel]\nValuta=lire\n";
    return f;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// What a killed or racing writer must never leave: a file that does not read, a table entry
// that does not decode, another program's settings cut off.
void checkWhole(const QString& path) {
    IniSettingsStore settings(path);
    QVERIFY(!settings.openFailure());
    QCOMPARE(settings.read(QStringLiteral("Altro"), bulkEnd, {}), QStringLiteral("fine"));
    QCOMPARE(settings.read(QStringLiteral("Krel"), QStringLiteral("Valuta"), {}),
             QStringLiteral("lire"));
    for (int rank = 1; rank <= 10; ++rank) {
        for (const QString& section : {todaySection, allTimeSection}) {
            const StoredCode code =
                parseStoredCode(settings.read(section, scoreKey(rank), QStringLiteral("0")));
            QVERIFY(code.kind != StoredCode::Invalid);
            QVERIFY(code.kind == StoredCode::Zero || decodeScore(code.value).has_value());
        }
    }
}

// File calls that stop the writer at one point of a replacement until it is killed.
class PausingCalls final : public FileCalls {
public:
    explicit PausingCalls(QByteArray point) : point_(std::move(point)) {}
    long write(int fd, const char* data, std::size_t size) override {
        // Half the new file, then the pause.
        if (point_ == "written" && written_ > 0)
            pause();
        const long n = FileCalls::write(fd, data, std::min<std::size_t>(size, size / 2 + 1));
        written_ += n;
        return n;
    }
    int flush(int fd) override {
        const int result = FileCalls::flush(fd);
        if (point_ == "flushed")
            pause();
        return result;
    }
    int rename(const QByteArray& from, const QByteArray& to) override {
        if (point_ == "before rename")
            pause();
        const int result = FileCalls::rename(from, to);
        if (point_ == "after rename")
            pause();
        return result;
    }

private:
    [[noreturn]] static void pause() {
        std::fputs("paused\n", stdout);
        std::fflush(stdout);
        for (;;)
            ::pause();
    }
    QByteArray point_;
    long written_ = 0;
};

// A writer: records results as the end of a game does, printing a dot after each.
[[noreturn]] void recordForever(const QString& path, const QString& round) {
    IniSettingsStore settings(path);
    SystemClock clock;
    ScoreStore store(settings, clock);
    QRandomGenerator random(QRandomGenerator::global()->generate());
    for (;;) {
        store.record(*scoreCode(random.bounded(-5000, 30000)), QStringLiteral("Giocatore"));
        storeValue(settings, dotsOf, QStringLiteral("Giro"), round);
        std::fputc('.', stdout);
        std::fflush(stdout);
    }
}

int recordPaused(const QString& path, const QByteArray& point) {
    PausingCalls calls(point);
    IniSettingsStore settings(path, calls);
    SystemClock clock;
    ScoreStore store(settings, clock);
    store.record(*scoreCode(1000), QStringLiteral("Nuovo"));
    return 1; // never reached when the pause comes
}

// Records one result at a moment given in milliseconds since the epoch.
int recordAt(const QString& path, const QString& name, qint64 at) {
    IniSettingsStore settings(path);
    SystemClock clock;
    ScoreStore store(settings, clock);
    while (QDateTime::currentMSecsSinceEpoch() < at)
        QThread::usleep(200);
    return store.record(*scoreCode(2000), name) ? 1 : 0;
}

void killWriter(QProcess& writer) {
    // Until QProcess has seen the writer end, its process id stays reserved (a zombie at worst);
    // once it has, processId() is 0, and kill(0) would hit the whole process group.
    const qint64 pid = writer.processId();
    QVERIFY2(pid > 0 && writer.state() == QProcess::Running, "the writer ended by itself");
    ::kill(static_cast<pid_t>(pid), SIGKILL);
    QVERIFY(writer.waitForFinished());
    QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
}

} // namespace

class TestSettingsProcesses : public QObject {
    Q_OBJECT
private slots:
    void killedAtAChosenPointOfAWrite_data();
    void killedAtAChosenPointOfAWrite();
    void killedAtRandomMoments_data();
    void killedAtRandomMoments();
    void twoCopiesRecordingAtOnceKeepBothEntries();
};

void TestSettingsProcesses::killedAtAChosenPointOfAWrite_data() {
    QTest::addColumn<QByteArray>("point");
    QTest::addColumn<bool>("newFileExpected");
    QTest::newRow("part of the new file written") << QByteArray("written") << false;
    QTest::newRow("after the flush") << QByteArray("flushed") << false;
    QTest::newRow("just before the rename") << QByteArray("before rename") << false;
    QTest::newRow("just after the rename") << QByteArray("after rename") << true;
}

void TestSettingsProcesses::killedAtAChosenPointOfAWrite() {
    QFETCH(QByteArray, point);
    QFETCH(bool, newFileExpected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Krel1.0.ini"));
    const QByteArray old = settingsFile(64 * 1024);
    writeFile(path, old);
    QProcess writer;
    writer.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--paused"), path, QString::fromLatin1(point)});
    QVERIFY(writer.waitForStarted());
    QByteArray said;
    QDeadlineTimer deadline(60000);
    while (!said.contains("paused") && !deadline.hasExpired() &&
           writer.waitForReadyRead(int(deadline.remainingTime())))
        said += writer.readAllStandardOutput();
    QVERIFY2(said.contains("paused"), "the writer never reached its pause");
    killWriter(writer);

    checkWhole(path);
    IniSettingsStore settings(path);
    QCOMPARE(settings.read(allTimeSection, QStringLiteral("1name"), {}),
             newFileExpected ? QStringLiteral("Nuovo") : QString());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    if (!newFileExpected)
        QCOMPARE(f.readAll(), old);
    // The lock names a dead process and the next copy takes it over; it also clears what the
    // killed one left half written.
    QVERIFY(!storeValue(settings, dotsOf, QStringLiteral("Dopo"), QStringLiteral("1")));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Krel1.0.ini")});
}

void TestSettingsProcesses::killedAtRandomMoments_data() {
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("rounds");
    QTest::newRow("a small file") << qint64(4096) << 12;
#ifdef __SANITIZE_ADDRESS__
    // Every byte checked makes a 50 MB write take minutes; the sanitizers see the same code.
    QTest::newRow("an 8 MB file") << qint64(8) * 1024 * 1024 << 3;
#else
    QTest::newRow("a 50 MB file") << qint64(50) * 1024 * 1024 << 4;
#endif
}

void TestSettingsProcesses::killedAtRandomMoments() {
    QFETCH(qint64, size);
    QFETCH(int, rounds);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Krel1.0.ini"));
    writeFile(path, settingsFile(size));
    QRandomGenerator random(7);
    for (int round = 0; round < rounds; ++round) {
        QProcess writer;
        writer.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--writer"), path, QString::number(round)});
        QVERIFY(writer.waitForStarted());
        const int results = 1 + int(random.bounded(3));
        QByteArray dots;
        // A busy machine may slow the writer; it only has to show it saves at all.
        QDeadlineTimer deadline(120000);
        while (dots.size() < results && !deadline.hasExpired() &&
               writer.waitForReadyRead(int(deadline.remainingTime())))
            dots += writer.readAllStandardOutput();
        QVERIFY2(dots.size() >= results, "the writer stopped saving scores");
        // Somewhere in the next write, which takes longer the bigger the file.
        QThread::usleep(random.bounded(size > 1000000 ? 400000u : 5000u));
        killWriter(writer);
        // A writer killed while it wrote its lock file leaves one that names no process; such a
        // lock only counts as stale after half a minute. Nobody else writes here: it goes.
        QFile::remove(path + QStringLiteral(".lock"));

        checkWhole(path);
        // Written before each dot: this round's writer saved, not only an earlier one.
        QCOMPARE(IniSettingsStore(path).read(dotsOf, QStringLiteral("Giro"), QString()),
                 QString::number(round));
    }
}

// The tables hold three entries, so both new ones enter at rank 4 when they race.
void TestSettingsProcesses::twoCopiesRecordingAtOnceKeepBothEntries() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Krel1.0.ini"));
    for (int round = 0; round < 50; ++round) {
        QFile::remove(path);
        {
            IniSettingsStore settings(path);
            SystemClock clock;
            ScoreStore store(settings, clock);
            for (const char* name : {"Primo", "Secondo", "Terzo"})
                QVERIFY(!store.record(*scoreCode(9000), QString::fromLatin1(name)));
        }
        const qint64 at = QDateTime::currentMSecsSinceEpoch() + 300;
        QProcess a, b;
        for (auto [copy, name] : {std::pair{&a, "Anna"}, std::pair{&b, "Bruno"}})
            copy->start(
                QCoreApplication::applicationFilePath(),
                {QStringLiteral("--at"), path, QString::fromLatin1(name), QString::number(at)});
        for (QProcess* copy : {&a, &b}) {
            QVERIFY2(copy->waitForFinished(60000), "a copy did not end");
            QCOMPARE(copy->exitCode(), 0);
        }
        IniSettingsStore settings(path);
        for (const QString& section : {todaySection, allTimeSection}) {
            QStringList names;
            for (int rank = 1; rank <= 10; ++rank)
                names << settings.read(section, nameKey(rank), {});
            QVERIFY2(names.contains(QStringLiteral("Anna")) &&
                         names.contains(QStringLiteral("Bruno")),
                     qPrintable(QStringLiteral("round %1: %2").arg(round).arg(names.join(u','))));
        }
    }
}

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (argc == 4 && mode == "--writer")
        recordForever(QFile::decodeName(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 4 && mode == "--paused")
        return recordPaused(QFile::decodeName(argv[2]), QByteArray(argv[3]));
    if (argc == 5 && mode == "--at")
        return recordAt(QFile::decodeName(argv[2]), QString::fromLocal8Bit(argv[3]),
                        QByteArray(argv[4]).toLongLong());
    TestSettingsProcesses test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_settings_processes.moc"
