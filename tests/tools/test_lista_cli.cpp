// Runs the built krel-lista and checks its files, output and exit status.

#include "core/question_list.h"
#include "lista_files.h"

#include <QDirIterator>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <functional>
#include <memory>
#include <utility>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/sysmacros.h> // makedev
#endif

namespace {

const QByteArray bom("\xEF\xBB\xBF");

// RC4 written out again, so that the tool is checked against something it does not share.
QByteArray rc4(QByteArray data) {
    const QByteArray key("ToBBeRunCHe39MXP5ku");
    std::array<unsigned char, 256> s{};
    for (int i = 0; i < 256; ++i)
        s[i] = static_cast<unsigned char>(i);
    unsigned j = 0;
    for (int i = 0; i < 256; ++i) {
        j = (j + s[i] + static_cast<unsigned char>(key[i % key.size()])) & 0xFF;
        std::swap(s[i], s[j]);
    }
    unsigned i = 0;
    j = 0;
    for (char& c : data) {
        i = (i + 1) & 0xFF;
        j = (j + s[i]) & 0xFF;
        std::swap(s[i], s[j]);
        c = static_cast<char>(static_cast<unsigned char>(c) ^ s[(s[i] + s[j]) & 0xFF]);
    }
    return data;
}

// A playable list whose first answers carry the given bytes.
QByteArray listWith(const QByteArray& word, const QByteArray& lineEnd = "\r\n") {
    QByteArray text;
    for (int level = 1; level <= questionCount; ++level)
        text += "\"Domanda " + QByteArray::number(level) + "\",\"" + word +
                "\",\"b\",\"c\",\"d\",1," + QByteArray::number(level) + lineEnd;
    return text;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool writeSparse(const QString& path, qint64 size) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

// Every file and folder below dir, hidden ones included, as sorted relative paths.
QStringList listing(const QString& dir) {
    QStringList out;
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(dir).relativeFilePath(it.next());
    out.sort();
    return out;
}

struct Run {
    int code = -1; // -1: crashed or did not finish
    QByteArray out;
    QByteArray err;
};

// krel-lista speaks the language of its locale; every run sets it, so that the machine's own
// never matters. Italian unless a test asks otherwise.
const QStringList italianLocale{"LC_ALL=it_IT.UTF-8"};

// The test's environment with the variables that choose a language replaced by `locale`
// ("NAME=value" each).
QProcessEnvironment environmentWith(const QStringList& locale) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        env.remove(QString::fromLatin1(name));
    for (const QString& setting : locale)
        env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    return env;
}

void startLista(QProcess& process, const QString& dir, const QStringList& args,
                const QString& stdoutFile = {}, const QStringList& locale = italianLocale) {
    process.setProcessEnvironment(environmentWith(locale));
    process.setWorkingDirectory(dir);
    if (!stdoutFile.isEmpty())
        process.setStandardOutputFile(stdoutFile);
    process.start(QStringLiteral(KREL_LISTA_EXE), args);
}

Run finishLista(QProcess& process) {
    Run run;
    if (!process.waitForStarted(30000)) {
        qWarning("krel-lista did not start: %s", qPrintable(process.errorString()));
        return run;
    }
    process.closeWriteChannel();
    if (!process.waitForFinished(120000)) {
        qWarning("krel-lista did not finish within 2 minutes: killed");
        process.kill();
        process.waitForFinished();
        return run;
    }
    if (process.exitStatus() == QProcess::NormalExit)
        run.code = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

Run runLista(const QString& dir, const QStringList& args, const QString& stdoutFile = {},
             const std::function<void()>& inChild = {}) {
    QProcess process;
    if (inChild)
        process.setChildProcessModifier(inChild);
    startLista(process, dir, args, stdoutFile);
    return finishLista(process);
}

Run runListaIn(const QStringList& locale, const QString& dir, const QStringList& args) {
    QProcess process;
    startLista(process, dir, args, {}, locale);
    return finishLista(process);
}

#ifdef Q_OS_UNIX
// The test's end of a FIFO is opened without blocking and every wait on it is bounded, so that a
// krel-lista that never opens its end fails the test instead of hanging it.
constexpr int fifoWaitMs = 60000;

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

bool makeFifo(const QString& path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

mode_t fileType(const QString& path) {
    struct stat status;
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

// Waits a little for the FIFO or for krel-lista; true once krel-lista has ended.
bool ended(QProcess& process, int fd, short events) {
    pollfd p{fd, events, 0};
    ::poll(&p, 1, 10);
    return process.state() == QProcess::NotRunning || process.waitForFinished(0);
}

// Writes bytes into the FIFO for krel-lista to read. Returns what went wrong, empty on success.
QString fillFifo(const QString& path, QByteArrayView bytes, QProcess& reader) {
    const QDeadlineTimer deadline(fifoWaitMs);
    int opened;
    while ((opened = ::open(QFile::encodeName(path).constData(),
                            O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0) {
        if (errno != ENXIO) // ENXIO: no reader yet
            return qt_error_string(errno);
        if (ended(reader, -1, 0) || deadline.hasExpired())
            return QStringLiteral("krel-lista never opened the FIFO for reading");
    }
    const Fd fd(opened);
    while (!bytes.isEmpty()) {
        const ssize_t n = ::write(fd.get(), bytes.data(), static_cast<size_t>(bytes.size()));
        if (n > 0)
            bytes = bytes.sliced(n);
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            return qt_error_string(errno);
        else if (ended(reader, fd.get(), POLLOUT) || deadline.hasExpired())
            return QStringLiteral("krel-lista stopped reading the FIFO");
    }
    return {};
}

// Collects what krel-lista writes into the FIFO until it closes its end. Returns what went
// wrong, empty on success.
QString drainFifo(const QString& path, QProcess& writer, QByteArray& received) {
    const QDeadlineTimer deadline(fifoWaitMs);
    const Fd fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        return qt_error_string(errno);
    for (;;) {
        char piece[1 << 16];
        const ssize_t n = ::read(fd.get(), piece, sizeof piece);
        if (n > 0) {
            received.append(piece, n);
            continue;
        }
        // Reading gives 0 also before a writer comes: only after some bytes is it the end.
        if (n == 0 && !received.isEmpty())
            return {};
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return qt_error_string(errno);
        if (deadline.hasExpired())
            return QStringLiteral(
                "krel-lista did not finish writing into the FIFO within a minute");
        if (ended(writer, fd.get(), POLLIN) && received.isEmpty())
            return QStringLiteral("krel-lista ended without writing into the FIFO");
    }
}

// A character device node of the test's own, checked to open for writing. Returns why not.
QString makeDeviceNode(const QString& path, dev_t device) {
    const QByteArray native = QFile::encodeName(path);
    if (::mknod(native.constData(), S_IFCHR | 0666, device) != 0)
        return QStringLiteral("mknod: ") + qt_error_string(errno);
    const int fd = ::open(native.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        const QString why = QStringLiteral("open: ") + qt_error_string(errno);
        ::unlink(native.constData());
        return why;
    }
    ::close(fd);
    return {};
}
#endif

// One row of statistiche's table, its columns single-spaced; empty when it has none.
QString statisticsRow(const QString& out, const QString& label) {
    for (const QString& line : out.split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("  ") + label + QLatin1Char(' ')))
            return line.simplified();
    return QString();
}

} // namespace

class TestListaCli : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void exitStatus_data();
    void exitStatus();
    void cifraWritesRc4OfTheExpectedBytes_data();
    void cifraWritesRc4OfTheExpectedBytes();
    void aTargetIsNeverTouchedWhenNothingIsWritten_data();
    void aTargetIsNeverTouchedWhenNothingIsWritten();
    void aFailingStandardOutputIsAnError_data();
    void aFailingStandardOutputIsAnError();
    void aDeviceIsWrittenIntoNeverReplaced_data();
    void aDeviceIsWrittenIntoNeverReplaced();
    void decifraWritesIntoAFifo();
    void aListIsReadFromAFifo();
    void verificaPrintsTableProblemsAndVerdictLast();
    void verificaCountsProblemsPastTheFirstThousand();
    void cifraDropsTheMarksOfJoinedLists();
    void statisticheTable();
    void aSpreadsheetExportIsPlayableAndRoundTrips();
    void statisticheCountsASpreadsheetExport();
    void speaksTheLanguageOfItsLocale_data();
    void speaksTheLanguageOfItsLocale();

private:
    QString path(const QString& name) const { return dir_->filePath(name); }
    // Many copies of the sample: more than a pipe holds, so that it takes many reads and writes.
    QByteArray longText() const { return readAll(path("buona.txt")).repeated(200); }
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestListaCli::initTestCase() {
#ifdef Q_OS_UNIX
    // A FIFO whose reader is gone must fail a write, not kill the test.
    std::signal(SIGPIPE, SIG_IGN);
#endif
}

void TestListaCli::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    const QByteArray sample = readAll(QStringLiteral(KREL_LISTA_FIXTURES "/esempio.txt"));
    QVERIFY(sample.count('\n') == questionCount);
    // The sample without the question of level 3.
    QList<QByteArray> lines = sample.split('\n');
    lines.removeAt(2);
    const QByteArray missing3 = lines.join('\n');

    QRandomGenerator random(5);
    QByteArray noise(5000, Qt::Uninitialized);
    for (char& c : noise)
        c = static_cast<char>(random.bounded(256));

    QVERIFY(writeAll(path("buona.txt"), sample));
    QVERIFY(writeAll(path("buona.dom"), rc4(bom + sample)));
    QVERIFY(writeAll(path("manca3.txt"), missing3));
    QVERIFY(writeAll(path("manca3.dom"), rc4(bom + missing3)));
    QVERIFY(writeAll(path("vuota.dom"), QByteArray()));
    QVERIFY(writeAll(path("rumore.dom"), noise));
    QVERIFY(writeAll(path("bomrotta.txt"), bom + sample + "\xE8"));
    const qsizetype half = sample.indexOf("\n", sample.size() / 2) + 1;
    QVERIFY(writeAll(path("unite.txt"), bom + sample.left(half) + bom + sample.mid(half)));
    QVERIFY(writeSparse(path("grande.dom"), maxListBytes + 1));
    QVERIFY(writeSparse(path("grande.txt"), lista::maxTextBytes + 1));
    QVERIFY(writeSparse(path("lunga.txt"), maxListBytes + 1));
    QVERIFY(QDir(dir_->path()).mkdir("cartella"));
}

void TestListaCli::exitStatus_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("onStdout"); // where the message is expected
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("newFiles");
    const QStringList none;
    const auto row = [&](const char* name, const QStringList& args, int code, bool onStdout,
                         const QString& message, const QStringList& newFiles = {}) {
        QTest::newRow(name) << args << code << onStdout << message << newFiles;
    };
    row("help", {"--help"}, 0, true, "cifra TESTO LISTA.dom");
    row("help, short", {"-h"}, 0, true, "verifica FILE");
    row("help after a command", {"verifica", "--help"}, 0, true, "decifra LISTA.dom");
    row("help names statistiche", {"--help"}, 0, true, "statistiche FILE [--testo]");
    row("no arguments", {}, 2, false, "manca il comando");
    row("unknown command", {"mescola", "buona.dom"}, 2, false, "comando sconosciuto");
    row("unknown option", {"verifica", "buona.dom", "--presto"}, 2, false, "--presto");
    row("option of another command", {"decifra", "buona.dom", "--forza"}, 2, false, "--forza");
    row("too many arguments", {"verifica", "buona.dom", "altra.dom"}, 2, false, "troppi");
    row("too few arguments", {"cifra", "buona.txt"}, 2, false, "mancano");

    row("verifica, playable", {"verifica", "buona.dom"}, 0, true, "La lista è giocabile.");
    row("verifica, level missing", {"verifica", "manca3.dom"}, 1, true,
        "nessuna domanda pescabile per il livello 3");
    row("verifica --testo, playable", {"verifica", "buona.txt", "--testo"}, 0, true,
        "La lista è giocabile.");
    row("verifica --testo, level missing", {"--testo", "verifica", "manca3.txt"}, 1, true,
        "livello 3");
    row("verifica, empty file", {"verifica", "vuota.dom"}, 1, true, "non contiene domande");
    row("verifica, noise", {"verifica", "rumore.dom"}, 1, true, "non sembra un testo");
    row("verifica, missing file", {"verifica", "manca.dom"}, 2, false, "non esiste");
    row("verifica, folder", {"verifica", "cartella"}, 2, false, "cartella");
    row("verifica, too large", {"verifica", "grande.dom"}, 2, false, "troppo grande");

    row("statistiche", {"statistiche", "buona.dom"}, 0, true, "testo UTF-8");
    row("statistiche --testo", {"statistiche", "--testo", "buona.txt"}, 0, true,
        "testo Windows-1252");
    row("statistiche, missing file", {"statistiche", "manca.dom"}, 2, false, "non esiste");
    row("statistiche, BOM before bytes that are not UTF-8",
        {"statistiche", "bomrotta.txt", "--testo"}, 2, false, "riga 16");
    row("statistiche, option of another command", {"statistiche", "buona.dom", "--forza"}, 2, false,
        "--forza");
    row("statistiche without a file", {"statistiche"}, 2, false, "mancano");
    row("statistiche, too large", {"statistiche", "grande.dom"}, 2, false, "troppo grande");

    row("cifra", {"cifra", "buona.txt", "uscita.dom"}, 0, true, "Scritta", {"uscita.dom"});
    row("cifra, name with placeholders", {"cifra", "buona.txt", "a%1b%2.dom"}, 0, true,
        "Scritta «a%1b%2.dom»: 15 domande, testo Windows-1252.", {"a%1b%2.dom"});
    row("cifra refuses an unplayable list", {"cifra", "manca3.txt", "uscita.dom"}, 1, false,
        "--forza", none);
    row("cifra --forza writes it", {"cifra", "manca3.txt", "uscita.dom", "--forza"}, 0, false,
        "NON è giocabile", {"uscita.dom"});
    row("cifra, missing input", {"cifra", "manca.txt", "uscita.dom"}, 2, false, "non esiste", none);
    row("cifra, input too large", {"cifra", "grande.txt", "uscita.dom"}, 2, false, "troppo grande",
        none);
    row("cifra, list beyond what the game accepts", {"cifra", "lunga.txt", "uscita.dom"}, 1, false,
        "supera i 64 MiB", none);
    row("cifra, BOM before bytes that are not UTF-8", {"cifra", "bomrotta.txt", "uscita.dom"}, 2,
        false, "riga 16", none);
    row("cifra into a missing folder", {"cifra", "buona.txt", "manca/uscita.dom"}, 2, false,
        "impossibile scrivere", none);
    row("cifra onto a folder", {"cifra", "buona.txt", "cartella"}, 2, false, "impossibile scrivere",
        none);

    row("decifra to standard output", {"decifra", "buona.dom"}, 0, true, "Di che colore");
    row("decifra to a file", {"decifra", "buona.dom", "testo.txt"}, 0, false, "", {"testo.txt"});
    row("decifra, missing file", {"decifra", "manca.dom", "testo.txt"}, 2, false, "non esiste",
        none);
    row("decifra into a missing folder", {"decifra", "buona.dom", "manca/testo.txt"}, 2, false,
        "impossibile scrivere", none);
}

void TestListaCli::exitStatus() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(bool, onStdout);
    QFETCH(QString, message);
    QFETCH(QStringList, newFiles);
    QStringList expectedFiles = listing(dir_->path()) + newFiles;
    expectedFiles.sort();
    const Run run = runLista(dir_->path(), args);
    QCOMPARE(run.code, code);
    const QString stream = QString::fromUtf8(onStdout ? run.out : run.err);
    QVERIFY2(stream.contains(message), qPrintable(stream));
    if (code == 2)
        QVERIFY2(run.err.startsWith("krel-lista: "), run.err.constData());
    QCOMPARE(listing(dir_->path()), expectedFiles);
}

void TestListaCli::cifraWritesRc4OfTheExpectedBytes_data() {
    QTest::addColumn<QByteArray>("input");  // the author's text
    QTest::addColumn<QByteArray>("onDisk"); // deciphered bytes of the written list
    QTest::addColumn<QByteArray>("back");   // what decifra gives back
    const QByteArray e("\xC3\xA8");         // è in UTF-8
    const QByteArray l("\xC5\x82");         // ł in UTF-8
    const QByteArray smile("\xF0\x9F\x98\x80");
    QTest::newRow("Latin-1 letters become Windows-1252")
        << listWith("perch\xC3\xA9 " + e) << listWith("perch\xE9 \xE8")
        << listWith("perch\xC3\xA9 " + e);
    QTest::newRow("euro sign becomes Windows-1252")
        << listWith("\xE2\x82\xAC 5") << listWith("\x80 5") << listWith("\xE2\x82\xAC 5");
    QTest::newRow("Polish letter becomes UTF-8 with BOM")
        << listWith(e + l) << bom + listWith(e + l) << listWith(e + l);
    QTest::newRow("emoji with BOM stays UTF-8 with BOM")
        << bom + listWith(smile) << bom + listWith(smile) << listWith(smile);
    QTest::newRow("BOM dropped when Windows-1252 is enough")
        << bom + listWith(e) << listWith("\xE8") << listWith(e);
    QTest::newRow("Windows-1252 input kept")
        << listWith("caff\xE8") << listWith("caff\xE8") << listWith("caff" + e);
    QTest::newRow("LF line ends kept")
        << listWith(e, "\n") << listWith("\xE8", "\n") << listWith(e, "\n");
}

void TestListaCli::cifraWritesRc4OfTheExpectedBytes() {
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, onDisk);
    QFETCH(QByteArray, back);
    QVERIFY(writeAll(path("in.txt"), input));
    const Run cifra = runLista(dir_->path(), {"cifra", "in.txt", "out.dom"});
    QCOMPARE(cifra.code, 0);
    QCOMPARE(readAll(path("out.dom")).toHex(), rc4(onDisk).toHex());

    const Run decifra = runLista(dir_->path(), {"decifra", "out.dom", "back.txt"});
    QCOMPARE(decifra.code, 0);
    QCOMPARE(readAll(path("back.txt")), back);

    // A list enciphered outside the tool reads back the same, on standard output too.
    QVERIFY(writeAll(path("fuori.dom"), rc4(onDisk)));
    const Run shown = runLista(dir_->path(), {"decifra", "fuori.dom"});
    QCOMPARE(shown.code, 0);
    QCOMPARE(shown.out, back);
    QVERIFY2(shown.err.isEmpty(), shown.err.constData());
}

void TestListaCli::aTargetIsNeverTouchedWhenNothingIsWritten_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("sizeLimit"); // the largest file krel-lista may write; 0: no limit
    QTest::newRow("cifra refuses") << QStringList{"cifra", "manca3.txt", "uscita.dom"} << 1 << 0;
    QTest::newRow("cifra, text not readable")
        << QStringList{"cifra", "bomrotta.txt", "uscita.dom"} << 2 << 0;
    QTest::newRow("cifra, text too large")
        << QStringList{"cifra", "grande.txt", "uscita.dom"} << 2 << 0;
    QTest::newRow("decifra, list too large")
        << QStringList{"decifra", "grande.dom", "uscita.dom"} << 2 << 0;
    // The first write is cut short and the next one fails: a disk filling up.
    QTest::newRow("cifra, write cut short")
        << QStringList{"cifra", "buona.txt", "uscita.dom"} << 2 << 100;
    QTest::newRow("decifra, write cut short")
        << QStringList{"decifra", "buona.dom", "uscita.dom"} << 2 << 100;
}

void TestListaCli::aTargetIsNeverTouchedWhenNothingIsWritten() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(int, sizeLimit);
    std::function<void()> inChild;
    if (sizeLimit > 0) {
#ifdef Q_OS_UNIX
        inChild = [sizeLimit] {
            // Past the limit a write fails with EFBIG instead of the signal ending the process.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{rlim_t(sizeLimit), rlim_t(sizeLimit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        };
#else
        QSKIP("file size limits are set the Unix way");
#endif
    }
    const QByteArray old("lista di prima");
    QVERIFY(writeAll(path("uscita.dom"), old));
    const QStringList before = listing(dir_->path());
    QCOMPARE(runLista(dir_->path(), args, {}, inChild).code, code);
    QCOMPARE(readAll(path("uscita.dom")), old);
    QCOMPARE(listing(dir_->path()), before);
}

void TestListaCli::aFailingStandardOutputIsAnError_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("verifica") << QStringList{"verifica", "buona.dom"};
    QTest::newRow("decifra") << QStringList{"decifra", "buona.dom"};
    QTest::newRow("help") << QStringList{"--help"};
}

void TestListaCli::aFailingStandardOutputIsAnError() {
    QFETCH(QStringList, args);
    if (!QFile::exists("/dev/full"))
        QSKIP("needs /dev/full");
    const Run run = runLista(dir_->path(), args, "/dev/full");
    QCOMPARE(run.code, 2);
    QVERIFY2(run.err.contains("standard output"), run.err.constData());
}

void TestListaCli::aDeviceIsWrittenIntoNeverReplaced_data() {
    QTest::addColumn<QStringList>("args"); // NODE stands for the device node
    QTest::addColumn<unsigned>("minor");   // of a device numbered like /dev/full or /dev/null
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message"); // on standard error when it fails, else on output
    // krel-lista sets no locale: the reason is in the C library's own words.
    const QString full("impossibile scrivere «NODE» (No space left on device)\n");
    QTest::newRow("decifra into a full device")
        << QStringList{"decifra", "buona.dom", "NODE"} << 7u << 2 << full;
    QTest::newRow("cifra into a full device")
        << QStringList{"cifra", "buona.txt", "NODE"} << 7u << 2 << full;
    QTest::newRow("cifra into a null device") << QStringList{"cifra", "buona.txt", "NODE"} << 3u
                                              << 0 << QString("Scritta «NODE»: 15 domande");
}

void TestListaCli::aDeviceIsWrittenIntoNeverReplaced() {
    QFETCH(QStringList, args);
    QFETCH(unsigned, minor);
    QFETCH(int, code);
    QFETCH(QString, message);
#ifdef Q_OS_UNIX
    // Never the machine's own /dev, but a node of the test's own. Where the temporary folder is
    // mounted nodev the node cannot be opened, so a folder in the build tree is tried next.
    QTemporaryDir buildDir(QCoreApplication::applicationDirPath() + "/nodi-XXXXXX");
    QStringList folders{dir_->path()};
    if (buildDir.isValid())
        folders << buildDir.path();
    QString node;
    QStringList refusals;
    for (const QString& folder : std::as_const(folders)) {
        const QString candidate = folder + "/dispositivo";
        const QString why = makeDeviceNode(candidate, makedev(1, minor));
        if (why.isEmpty()) {
            node = candidate;
            break;
        }
        refusals << folder + ": " + why;
    }
    if (node.isEmpty())
        QSKIP(qPrintable("no usable device node (needs root and a mount without nodev): " +
                         refusals.join("; ")));
    const QString folder = QFileInfo(node).path();
    const QStringList before = listing(folder);

    args.replaceInStrings("NODE", node);
    const Run run = runLista(dir_->path(), args);
    QCOMPARE(run.code, code);
    const QString said = QString::fromUtf8(code == 0 ? run.out : run.err);
    QVERIFY2(said.contains(message.replace("NODE", node)), qPrintable(said));
    QVERIFY2(fileType(node) == S_IFCHR, "the device node was replaced");
    QCOMPARE(listing(folder), before);
#else
    Q_UNUSED(args)
    Q_UNUSED(minor)
    Q_UNUSED(code)
    Q_UNUSED(message)
    QSKIP("device nodes are made the Unix way");
#endif
}

void TestListaCli::decifraWritesIntoAFifo() {
#ifdef Q_OS_UNIX
    const QByteArray text = longText();
    QVERIFY(writeAll(path("lunga.dom"), rc4(bom + text)));
    const Run toFile = runLista(dir_->path(), {"decifra", "lunga.dom", "testo.txt"});
    QCOMPARE(toFile.code, 0);
    QCOMPARE(readAll(path("testo.txt")), text);

    QVERIFY(makeFifo(path("tubo")));
    QProcess process;
    startLista(process, dir_->path(), {"decifra", "lunga.dom", "tubo"});
    QByteArray received;
    const QString trouble = drainFifo(path("tubo"), process, received);
    const Run run = finishLista(process);
    QVERIFY2(trouble.isEmpty(), qPrintable(trouble + " / " + QString::fromUtf8(run.err)));
    QCOMPARE(run.code, 0);
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    QVERIFY(received == readAll(path("testo.txt"))); // QCOMPARE would print 200 KiB
    QCOMPARE(fileType(path("tubo")), mode_t(S_IFIFO));
#else
    QSKIP("FIFOs are made the Unix way");
#endif
}

// As cat reads one: a list can come from a FIFO, in more pieces than one read takes.
void TestListaCli::aListIsReadFromAFifo() {
#ifdef Q_OS_UNIX
    const QByteArray text = longText();
    QVERIFY(makeFifo(path("tubo.dom")));
    QProcess process;
    startLista(process, dir_->path(), {"decifra", "tubo.dom"});
    const QString trouble = fillFifo(path("tubo.dom"), rc4(bom + text), process);
    const Run run = finishLista(process);
    QVERIFY2(trouble.isEmpty(), qPrintable(trouble + " / " + QString::fromUtf8(run.err)));
    QCOMPARE(run.code, 0);
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    QVERIFY(run.out == text); // QCOMPARE would print 200 KiB
#else
    QSKIP("FIFOs are made the Unix way");
#endif
}

void TestListaCli::verificaPrintsTableProblemsAndVerdictLast() {
    // Level 2 twice (one a duplicate), level 3 only as a quoted word, a long answer.
    const QByteArray text = listWith("x").replace(",1,3\r\n", ",1,\"terzo\"\r\n") +
                            "\"domanda 1\",\"" + QByteArray(27, 'y') +
                            "\",\"b\",\"c\",\"d\",2,2\r\n";
    QVERIFY(writeAll(path("prova.dom"), rc4(text)));
    const Run run = runLista(dir_->path(), {"verifica", "prova.dom"});
    QCOMPARE(run.code, 1);
    const QStringList lines = QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts);
    QVERIFY2(lines.size() > 3, run.out.constData());
    QVERIFY(lines.contains("  livello  1:       1"));
    QVERIFY(lines.contains("  livello  2:       2"));
    QVERIFY(lines.contains("  livello  3:       0  (nessuna)"));
    const auto has = [&](const QString& start) {
        for (const QString& line : lines)
            if (line.startsWith(start))
                return true;
        return false;
    };
    QVERIFY(has("  riga 3, livello: errore: «terzo» tra virgolette non è un numero intero"));
    QVERIFY(has("  riga 16, domanda: errore: la stessa domanda c'è già alla riga 1"));
    QVERIFY(has("  riga 16, risposta A: avviso: 27 caratteri"));
    QCOMPARE(lines.last(),
             QString("La lista NON è giocabile: nessuna domanda pescabile per il livello 3."));
}

// Past a thousand problems verifica counts the rest: a broken list of millions of records must
// not take gigabytes or a screenful per record.
void TestListaCli::verificaCountsProblemsPastTheFirstThousand() {
    QByteArray text;
    for (int i = 0; i < 200; ++i)
        text += ",,,,,,\r\n"; // seven problems a record
    QVERIFY(writeAll(path("vuote.txt"), text));
    const Run run = runLista(dir_->path(), {"verifica", "--testo", "vuote.txt"});
    QCOMPARE(run.code, 1);
    const QString out = QString::fromUtf8(run.out);
    QCOMPARE(out.count(QStringLiteral(": errore: ")), 1000);
    QVERIFY2(out.contains(QStringLiteral("  … e altri 400 problemi\n\nTotale: 1400 errori")),
             qPrintable(out.right(300)));
    QVERIFY2(out.contains(QStringLiteral("riga 143, risposta esatta: errore: manca")),
             qPrintable(out.right(300)));
}

void TestListaCli::cifraDropsTheMarksOfJoinedLists() {
    const Run run = runLista(dir_->path(), {"cifra", "unite.txt", "unite.dom"});
    QCOMPARE(run.code, 0);
    QVERIFY2(run.err.contains("tolto un segno BOM (U+FEFF) dentro il testo, alla riga 9"),
             run.err.constData());
    const Run check = runLista(dir_->path(), {"verifica", "unite.dom"});
    QCOMPARE(check.code, 0);
    QVERIFY2(check.out.contains("Nessun problema."), check.out.constData());
    const Run back = runLista(dir_->path(), {"decifra", "unite.dom"});
    QCOMPARE(back.out, readAll(path("buona.txt")));
}

void TestListaCli::statisticheTable() {
    const QByteArray text = "\"Quanti?\",\"10\",\"5\",\"20\",\"30\",2,1\r\n"
                            "\"Chi?\",\"Lui\",\"Lei\",\"Proprio loro\",\"Io\",3,1\r\n"
                            "\"Dove?\",\"Qui\",\"Là\",\"Su\",\"Giù\",4,2\r\n";
    QVERIFY(writeAll(path("poche.txt"), text));
    const Run run = runLista(dir_->path(), {"statistiche", "poche.txt", "--testo"});
    QCOMPARE(run.code, 0);
    const QString out = QString::fromUtf8(run.out);
    QVERIFY2(out.startsWith(QStringLiteral("Lista «poche.txt»: 3 domande, testo Windows-1252.")),
             qPrintable(out));
    const auto rowOf = [&out](const QString& label) { return statisticsRow(out, label); };
    QCOMPARE(rowOf("1"), QStringLiteral("1 2 0% 50% 50% 0% 1 1 1 50%"));
    QCOMPARE(rowOf("2"), QStringLiteral("2 1 0% 0% 0% 100% 0 0 0 0%"));
    QCOMPARE(rowOf("3"), QStringLiteral("3 0 - - - - 0 0 0 -"));
    QCOMPARE(rowOf("totale"), QStringLiteral("totale 3 0% 33% 33% 33% 1 1 1 33%"));
}

// Saved from a spreadsheet: every field quoted, numbers too, CR LF line ends, UTF-8.
const char spreadsheetExport[] = KREL_LISTA_FIXTURES "/foglio_di_calcolo.csv";

void TestListaCli::aSpreadsheetExportIsPlayableAndRoundTrips() {
    const QByteArray text = readAll(QString::fromUtf8(spreadsheetExport));
    QVERIFY(text.contains(",\"Leonardo da Vinci\",\"4\",\"6\"\r\n"));
    QVERIFY(writeAll(path("foglio.csv"), text));

    const Run checked = runLista(dir_->path(), {"verifica", "--testo", "foglio.csv"});
    QCOMPARE(checked.code, 0);
    const QString out = QString::fromUtf8(checked.out);
    QVERIFY2(out.contains("\n\nNessun problema.\nLa lista è giocabile.\n"), qPrintable(out));
    QVERIFY2(out.contains("  livello  1:       2\n") && out.contains("  livello  8:       2\n") &&
                 out.contains("  livello 15:       2\n") && out.contains("  livello  6:       1\n"),
             qPrintable(out));
    QVERIFY2(!out.contains("nessuna"), qPrintable(out));

    // cifra writes it without a word of warning, and the game's list checks clean too.
    const Run written = runLista(dir_->path(), {"cifra", "foglio.csv", "foglio.dom"});
    QCOMPARE(written.code, 0);
    QCOMPARE(written.out, QByteArray("Scritta «foglio.dom»: 18 domande, testo Windows-1252.\n"));
    QVERIFY2(written.err.isEmpty(), written.err.constData());
    const Run again = runLista(dir_->path(), {"verifica", "foglio.dom"});
    QCOMPARE(again.code, 0);
    QVERIFY2(again.out.contains("Nessun problema."), again.out.constData());

    const Run back = runLista(dir_->path(), {"decifra", "foglio.dom", "indietro.csv"});
    QCOMPARE(back.code, 0);
    QVERIFY2(back.err.isEmpty(), back.err.constData());
    QVERIFY(readAll(path("indietro.csv")) == text); // byte for byte, CR LF and quotes kept
}

void TestListaCli::statisticheCountsASpreadsheetExport() {
    const Run run = runLista(dir_->path(), {"statistiche", "--testo", spreadsheetExport});
    QCOMPARE(run.code, 0);
    const QString out = QString::fromUtf8(run.out);
    QVERIFY2(!out.contains("Non contate"), qPrintable(out));
    const auto rowOf = [&out](const QString& label) { return statisticsRow(out, label); };
    // Two questions at level 1 (B, C), at 8 (C with numbers not in order, A), at 15 (B, D).
    QCOMPARE(rowOf("1"), QStringLiteral("1 2 0% 50% 50% 0% 0 0 0 0%"));
    QCOMPARE(rowOf("4"), QStringLiteral("4 1 100% 0% 0% 0% 1 0 0 0%"));
    QCOMPARE(rowOf("8"), QStringLiteral("8 2 50% 0% 50% 0% 1 1 0 0%"));
    QCOMPARE(rowOf("15"), QStringLiteral("15 2 0% 50% 0% 50% 0 0 1 50%"));
    QCOMPARE(rowOf("totale"), QStringLiteral("totale 18 22% 39% 28% 11% 4 1 3 17%"));
}

void TestListaCli::speaksTheLanguageOfItsLocale_data() {
    QTest::addColumn<QStringList>("locale");
    QTest::addColumn<bool>("english");
    QTest::newRow("LC_ALL English") << QStringList{"LC_ALL=en_US.UTF-8"} << true;
    QTest::newRow("LC_ALL Italian") << QStringList{"LC_ALL=it_IT.UTF-8"} << false;
    QTest::newRow("LANG English") << QStringList{"LANG=en_GB.UTF-8"} << true;
    QTest::newRow("LC_ALL Italian over LANG English")
        << QStringList{"LC_ALL=it_IT.UTF-8", "LANG=en_GB.UTF-8"} << false;
    QTest::newRow("LC_MESSAGES English over LANG Italian")
        << QStringList{"LC_MESSAGES=en_US.UTF-8", "LANG=it_IT.UTF-8"} << true;
    QTest::newRow("LANGUAGE English first")
        << QStringList{"LC_ALL=it_IT.UTF-8", "LANGUAGE=en:it"} << true;
    QTest::newRow("German") << QStringList{"LC_ALL=de_DE.UTF-8"} << false;
    QTest::newRow("C") << QStringList{"LC_ALL=C"} << false;
    QTest::newRow("no locale at all") << QStringList{} << false;
}

// The help, a usage error and a report's verdict, from the tool and from its list library.
void TestListaCli::speaksTheLanguageOfItsLocale() {
    QFETCH(QStringList, locale);
    QFETCH(bool, english);

    const Run help = runListaIn(locale, dir_->path(), {"--help"});
    QCOMPARE(help.code, 0);
    const QList<QByteArray> lines = help.out.split('\n');
    QVERIFY2(lines.size() > 5, help.out.constData());
    const QList<QByteArray> start = lines.mid(0, 5);
    if (english)
        QCOMPARE(start, (QList<QByteArray>{
                            "Usage: krel-lista COMMAND ARGUMENTS...",
                            "Enciphers, deciphers and checks Krel's question lists.",
                            "",
                            "Commands:",
                            "  cifra TEXT LIST.dom [--forza]    encipher the plain-text list TEXT "
                            "into LIST.dom",
                        }));
    else
        QCOMPARE(start, (QList<QByteArray>{
                            "Uso: krel-lista COMANDO ARGOMENTI...",
                            "Cifra, decifra e controlla le liste di domande di Krel.",
                            "",
                            "Comandi:",
                            "  cifra TESTO LISTA.dom [--forza]  cifra la lista in chiaro TESTO in "
                            "LISTA.dom",
                        }));

    const Run unknown = runListaIn(locale, dir_->path(), {"mescola", "buona.dom"});
    QCOMPARE(unknown.code, 2);
    QCOMPARE(unknown.err,
             english ? QByteArray("krel-lista: unknown command “mescola” (cifra, decifra, verifica "
                                  "or statistiche)\nFor help: krel-lista --help\n")
                     : QByteArray("krel-lista: comando sconosciuto «mescola» (cifra, decifra, "
                                  "verifica o statistiche)\nPer l'aiuto: krel-lista --help\n"));

    const Run verdict = runListaIn(locale, dir_->path(), {"verifica", "manca3.dom"});
    QCOMPARE(verdict.code, 1);
    QVERIFY2(verdict.out.endsWith(
                 english ? "\nNo problems.\nThe list is NOT playable: no question the game can "
                           "draw for level 3.\n"
                         : "\nNessun problema.\nLa lista NON è giocabile: nessuna domanda "
                           "pescabile per il livello 3.\n"),
             verdict.out.constData());
}

QTEST_GUILESS_MAIN(TestListaCli)
#include "test_lista_cli.moc"
