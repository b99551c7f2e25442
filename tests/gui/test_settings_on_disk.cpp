// The game through its real window on hostile disks: a full one, and FIFOs where a list or the
// settings file should be.

#include "window_harness.h"

#include "platform/ini_settings_store.h"
#include "scores/score_rules.h"
#include "scores/score_store.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <thread>
#include <unistd.h>

namespace {

const QString loadFailed = QStringLiteral(
    "Si è verificato un errore, l'ultima lista caricata ora non esiste più o è stata spostata. "
    "Selezionare un'altra lista.");
const QString unsavedScore =
    QStringLiteral("Il punteggio di questa partita non è stato salvato nella cartella");

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A settings file with both tables full of low scores, another program's section, and the list
// the harness plays.
QByteArray fullTables(const QString& list) {
    QByteArray ini = "[Altro]\nchiave=valore di un altro programma\n\n[Krel]\n"
                     "Ultima_lista_aperta=" +
                     list.toUtf8() + "\nValuta=euro\n\n[Score]\nData=12-12-2026\n";
    const QByteArray low = QByteArray::number(*scoreCode(2));
    for (const char* table : {"Genera", "Oggi"})
        for (int rank = 1; rank <= 10; ++rank)
            ini += QByteArray(table) + "\\" + QByteArray::number(rank) + "name=Giocatore " +
                   QByteArray::number(rank) + "\n" + table + "\\" + QByteArray::number(rank) +
                   "score=" + low + "\n";
    return ini;
}

qint64 freeBytes(const QString& folder) {
    struct statvfs fs {};
    return ::statvfs(QFile::encodeName(folder).constData(), &fs) == 0
               ? qint64(fs.f_bavail) * qint64(fs.f_frsize)
               : -1;
}

// Fills the file system of `folder` until `leave` bytes are free (0: until it refuses).
void fill(const QString& folder, qint64 leave) {
    const int fd = ::open(QFile::encodeName(folder + QStringLiteral("/riempitivo")).constData(),
                          O_WRONLY | O_CREAT | O_APPEND, 0600);
    QVERIFY(fd >= 0);
    const QByteArray page(1024, 'x');
    while (freeBytes(folder) > leave && ::write(fd, page.constData(), page.size()) > 0) {
    }
    ::close(fd);
}

// Opens a FIFO for writing after a while, which frees a reader blocked on it; says whether it
// had to.
class FifoWatchdog {
public:
    explicit FifoWatchdog(QString fifo) : fifo_(std::move(fifo)), thread_([this] { watch(); }) {}
    ~FifoWatchdog() {
        done_ = true;
        thread_.join();
    }
    bool fired() const { return fired_; }

private:
    void watch() {
        for (int i = 0; i < 200 && !done_; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (done_)
            return;
        const int fd = ::open(QFile::encodeName(fifo_).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
            fired_ = true;
            ::close(fd);
        }
    }
    QString fifo_;
    std::atomic<bool> done_{false}, fired_{false};
    std::thread thread_;
};

} // namespace

class TestSettingsOnDisk : public QObject {
    Q_OBJECT
private slots:
    void aFullDiskKeepsEveryStoredScore_data();
    void aFullDiskKeepsEveryStoredScore();
    void aFifoIsNeverOpened_data();
    void aFifoIsNeverOpened();
};

void TestSettingsOnDisk::aFullDiskKeepsEveryStoredScore_data() {
    QTest::addColumn<qint64>("leave");
    QTest::newRow("nearly full: 4 KiB free") << qint64(4096);
    QTest::newRow("exactly full") << qint64(0);
}

void TestSettingsOnDisk::aFullDiskKeepsEveryStoredScore() {
    QFETCH(qint64, leave);
    WindowHarness h;
    const QString disk = h.folder.filePath(QStringLiteral("disco"));
    QVERIFY(QDir().mkdir(disk));
    QProcess mount;
    mount.start(QStringLiteral("mount"),
                {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                 QStringLiteral("size=64k"), QStringLiteral("tmpfs"), disk});
    if (!mount.waitForFinished(30000) || mount.exitStatus() != QProcess::NormalExit ||
        mount.exitCode() != 0)
        QSKIP(qPrintable(QStringLiteral("mounting a small tmpfs is refused here: %1")
                             .arg(QString::fromLocal8Bit(mount.readAllStandardError().trimmed()))));
    const auto unmount = qScopeGuard([&disk] {
        QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), disk});
    });
    const QString path = disk + QStringLiteral("/Krel1.0.ini");
    const QString list = h.writeList(QStringLiteral("game.dom"), Harness::oneRecordPerLevel());
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(fullTables(list));
    }
    const QByteArray before = contents(path);
    fill(disk, leave);
    if (leave == 0)
        QCOMPARE(freeBytes(disk), 0);

    IniSettingsStore store(path);
    h.store = &store;
    h.startGame(QStringLiteral("Nuova"));
    QCOMPARE(h.phase(), Phase::Asking);
    h.engine().clockTimer.stop();
    h.answerRight(3);
    h.answerWrong();
    QCOMPARE(h.phase(), Phase::Ended);

    // The window showed the new entry at the top of both tables either way.
    QVERIFY(h.highAllTime.last().startsWith(QStringLiteral("\r\n1. Nuova")));
    const QByteArray after = contents(path);
    const bool stored = after.contains("Genera\\1name=Nuova");
    const bool told = !h.prompts.messageTexts().filter(unsavedScore).isEmpty();
    QCOMPARE(told, !stored);
    if (leave == 0)
        QVERIFY2(!stored, "a score was stored on a full disk");
    if (!stored) {
        QCOMPARE(after, before);
    } else {
        // Stored whole: every other entry moved down one rank, nothing else lost.
        IniSettingsStore reread(path);
        QCOMPARE(reread.read(allTimeSection, QStringLiteral("10name"), {}),
                 QStringLiteral("Giocatore 9"));
        QCOMPARE(reread.read(QStringLiteral("Altro"), QStringLiteral("chiave"), {}),
                 QStringLiteral("valore di un altro programma"));
    }
    QCOMPARE(QDir(disk).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("Krel1.0.ini"), QStringLiteral("riempitivo")}));
}

// A FIFO as the list in use is refused with the message of a list that cannot be read; a FIFO
// as the settings file gives defaults and a message. Either way the window goes on answering.
void TestSettingsOnDisk::aFifoIsNeverOpened_data() {
    QTest::addColumn<bool>("settingsFifo");
    QTest::newRow("the list") << false;
    QTest::newRow("the settings file") << true;
}

void TestSettingsOnDisk::aFifoIsNeverOpened() {
    QFETCH(bool, settingsFifo);
    WindowHarness h;
    const QString fifo = h.folder.filePath(QStringLiteral("fifo"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString good = h.writeList(QStringLiteral("good.dom"), Harness::oneRecordPerLevel());
    std::optional<IniSettingsStore> store;
    if (settingsFifo) {
        store.emplace(fifo);
        h.store = &*store;
    } else {
        h.settings.write(QStringLiteral("Krel"), QStringLiteral("Ultima_lista_aperta"), fifo);
    }
    h.prompts.lists = {good};
    h.prompts.inputs = {QStringLiteral("Anna")};
    {
        FifoWatchdog watchdog(fifo);
        GameEngine& game = h.make();
        game.start();
        game.newGame();
        QVERIFY2(!watchdog.fired(), "the game waited on a FIFO");
    }
    QCOMPARE(h.phase(), Phase::Asking);
    const QStringList messages = h.prompts.messageTexts();
    if (settingsFifo) {
        QCOMPARE(messages.filter(QStringLiteral("non è un file normale")).size(), 1);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(fifo).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
    } else {
        QCOMPARE(messages, QStringList{loadFailed});
    }
    // The window still answers: a click on an answer picks it.
    h.window().show();
    QTest::mouseClick(h.window().scene().answerLabels[0], Qt::LeftButton);
    QCOMPARE(h.phase(), Phase::Confirming);
}

QTEST_MAIN(TestSettingsOnDisk)
#include "test_settings_on_disk.moc"
