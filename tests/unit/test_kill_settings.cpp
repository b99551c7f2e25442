#include "platform/clock.h"
#include "platform/settings_store.h"
#include "scores/score_store.h"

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
// The writer: saves results as the end of a game does, forever, printing a dot per result.
[[noreturn]] void writeScoresForever(const QString& path) {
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
        std::fputc('.', stdout);
        std::fflush(stdout);
    }
}
} // namespace

void TestKillSettings::killedWhileSavingScores() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Krel1.0.ini"));
    QRandomGenerator random(7);
    for (int round = 0; round < 12; ++round) {
        QProcess writer;
        writer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--writer"), path});
        QVERIFY(writer.waitForStarted());
        const int results = 1 + int(random.bounded(8));
        QByteArray dots;
        while (dots.size() < results && writer.waitForReadyRead(10000))
            dots += writer.readAllStandardOutput();
        QTest::qWait(int(random.bounded(5)));
        ::kill(static_cast<pid_t>(writer.processId()), SIGKILL);
        QVERIFY(writer.waitForFinished());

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
            }
        }
        QCOMPARE(
            settings.read(QStringLiteral("Krel"), QStringLiteral("Valuta"), QStringLiteral("lire")),
            QStringLiteral("lire"));
    }
}

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--writer")
        writeScoresForever(QString::fromLocal8Bit(argv[2]));
    TestKillSettings test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_kill_settings.moc"
