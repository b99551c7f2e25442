// The settings file: read and written the way Qt's settings classes read and write it, every
// change whole or not at all, failures reported, and nothing but a regular file ever opened.

#include "platform/ini_settings_store.h"
#include "scores/score_store.h"

#include "rule_fakes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <future>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads the whole file; a file that cannot be opened yields the text "<missing>" rather than empty
// bytes, so a deleted file never compares equal to an emptied one.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Replaces the file's contents with exactly these bytes; a failed open or short write records a
// test failure and returns from this helper only, so the calling test runs its next step.
void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// What Qt's settings class reads from these bytes, read from a file of a name never used before:
// its cache of files would otherwise answer for a file it read earlier in this process.
QVariantMap qtValues(const QByteArray& bytes) {
    // Static folder and counter give each call in the process a fresh name, qt1.ini, qt2.ini and
    // so on; the folder and its files stay until the program ends.
    static QTemporaryDir folder;
    static int n = 0;
    const QString path = folder.filePath(QStringLiteral("qt%1.ini").arg(++n));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    f.close();
    // Qt's keys come back as "section/key", for example "Krel/Valuta", and a value with commas
    // such as "uno, due ,tre" comes back as a string list.
    QSettings qt(path, QSettings::IniFormat);
    QVariantMap values;
    for (const QString& key : qt.allKeys())
        values.insert(key, qt.value(key));
    return values;
}

// Shorthand for storeValue with Latin-1 names; the optional is empty when the change was stored,
// which is why tests write QVERIFY(!store(...)).
std::optional<SettingsFailure> store(SettingsStore& s, const char* section, const char* key,
                                     const QString& value) {
    return storeValue(s, QString::fromLatin1(section), QString::fromLatin1(key), value);
}

// A settings file as an earlier game and other programs left it: a foreign section before and
// after the game's, a comment, quoted and escaped values, a list, a nested header.
const QByteArray lived = "[Altro]\n"
                         "colore=\"rosso, verde\"\n"
                         "lista=uno, due ,tre\n"
                         "; un commento\n"
                         "vuoto=\n"
                         "\n"
                         "[Krel]\n"
                         "Skin=/giochi/krel/studio.json\n"
                         "Sound=no\n"
                         "Ultima_lista_aperta=/home/anna/domande.dom\n"
                         "Valuta=lire\n"
                         "\n"
                         "[Score]\n"
                         "Data=12-12-2026\n"
                         "Genera\\1name=Bea\n"
                         "Genera\\1score=624133007\n"
                         "Oggi\\1name=Ugo\n"
                         "Oggi\\1score=624133007\n"
                         "\n"
                         "[Zeta%20Uno]\n"
                         "percorso=C:\\\\dati\\\\x.txt\n"
                         "testo=@@chiocciola\n";

// File calls that fail where a test says, as a full disk or a broken rename would.
class FailingCalls final : public FileCalls {
public:
    // Which file call fails; None lets every call through, so a test can switch failures off and
    // retry with the same objects.
    enum class Step { None, Create, Write, Flush, Close, Rename };
    Step step = Step::None;
    qint64 atByte = 0; // with Step::Write: how much is written before the failure
    // The errno the failing call leaves; the store turns it into a reason, as the table rows show:
    // EDQUOT gives NoSpace, EACCES gives NotWritable, EIO gives Other.
    int error = ENOSPC;

    int create(const QByteArray& path, int mode) override {
        return step == Step::Create ? fail() : FileCalls::create(path, mode);
    }
    // With Step::Write, bytes pass until atByte in all have gone out, then each later write fails.
    // Example: atByte 1 and a 300-byte write: this call writes 1 byte and returns 1, the store's
    // next call returns -1. With atByte 0 the first call fails.
    long write(int fd, const char* data, std::size_t size) override {
        if (step != Step::Write)
            return FileCalls::write(fd, data, size);
        if (written_ >= atByte)
            return fail();
        const long n = FileCalls::write(fd, data, std::min<std::size_t>(size, atByte - written_));
        // Only bytes actually written advance the count; a -1 from the real call goes back
        // unchanged and leaves the count as it was.
        written_ += n > 0 ? n : 0;
        return n;
    }
    int flush(int fd) override { return step == Step::Flush ? fail() : FileCalls::flush(fd); }
    // The real close runs first, so the descriptor is released even when its result is replaced by
    // a failure.
    int close(int fd) override {
        const int result = FileCalls::close(fd);
        return step == Step::Close ? fail() : result;
    }
    int rename(const QByteArray& from, const QByteArray& to) override {
        return step == Step::Rename ? fail() : FileCalls::rename(from, to);
    }

private:
    // Sets errno before returning -1, as a failing system call reports, so the store sees the
    // chosen error.
    int fail() const {
        errno = error;
        return -1;
    }
    // Counts bytes over every write made through this object, whatever the descriptor; nothing
    // resets it.
    qint64 written_ = 0;
};

} // namespace

// Each private slot is a Qt Test case, run in declaration order; the data slots feed the rows of
// the slot of the same name.
class TestSettingsStore : public QObject {
    Q_OBJECT
private slots:
    void valuesSurviveAReopen();
    void sectionNamesMatchWithoutRegardToCase();
    void deletingASectionDeletesItsChildren();
    void readsBackAsQtWouldHaveWrittenIt_data();
    void readsBackAsQtWouldHaveWrittenIt();
    void readsWhatQtReads_data();
    void readsWhatQtReads();
    void aChangeKeepsEverySectionItDoesNotTouch();
    void aFailedChangeLeavesTheFileAsItWas_data();
    void aFailedChangeLeavesTheFileAsItWas();
    void aWriteBeyondTheFileSizeLimitFails();
    void oneChangeIsOneWrite();
    void aCorruptFileGivesDefaults();
    void anUnwritableLocationIsReported();
    void nothingButARegularFileIsOpened();
    void theGameStoreHonoursXdgConfigHome();

private:
    // One temporary folder for every slot, removed with the test object, so each slot uses its own
    // file name; tests that check the folder holds a single file make their own QTemporaryDir.
    QTemporaryDir dir_;
};

void TestSettingsStore::valuesSurviveAReopen() {
    const QString path = dir_.filePath(QStringLiteral("reopen.ini"));
    {
        // This store goes out of scope before the file is opened again, so the reopen reads what
        // reached the disk, not what the first object holds.
        IniSettingsStore s(path);
        QVERIFY(!s.change([](SettingsValues& v) {
            v.write(QStringLiteral("Krel"), QStringLiteral("Valuta"), QStringLiteral("lire"));
            v.write(QStringLiteral("Score\\Oggi"), QStringLiteral("1name"), QStringLiteral("Anna"));
        }));
    }
    IniSettingsStore again(path);
    QCOMPARE(again.read(QStringLiteral("Krel"), QStringLiteral("Valuta"), {}),
             QStringLiteral("lire"));
    // Written as "Score\\Oggi", read as "Score/Oggi": both separators name the same nested
    // section.
    QCOMPARE(again.read(QStringLiteral("Score/Oggi"), QStringLiteral("1name"), {}),
             QStringLiteral("Anna"));
    // Sound was never written, so the default passed in comes back.
    QCOMPARE(again.read(QStringLiteral("Krel"), QStringLiteral("Sound"), QStringLiteral("no")),
             QStringLiteral("no"));
}

void TestSettingsStore::sectionNamesMatchWithoutRegardToCase() {
    IniSettingsStore s(dir_.filePath(QStringLiteral("case.ini")));
    store(s, "Score\\Genera", "1score", QStringLiteral("42"));
    // Section and key names match whatever their case or separator: "Score\\genera",
    // "SCORE/GENERA" and key "1Score" all find the value written under "Score\\Genera" and
    // "1score".
    QCOMPARE(s.read(QStringLiteral("Score\\genera"), QStringLiteral("1score"), {}),
             QStringLiteral("42"));
    QCOMPARE(s.read(QStringLiteral("SCORE/GENERA"), QStringLiteral("1Score"), {}),
             QStringLiteral("42"));
    // A write under other casing replaces the value rather than adding a key; the file then shows
    // the nested section folded into the key under [Score], as Qt writes it.
    store(s, "score\\genera", "1SCORE", QStringLiteral("43"));
    QCOMPARE(s.read(QStringLiteral("Score\\Genera"), QStringLiteral("1score"), {}),
             QStringLiteral("43"));
    // One key, spelt as it was first written.
    QCOMPARE(contents(s.fileName()), QByteArray("[Score]\nGenera\\1score=43\n"));
}

void TestSettingsStore::deletingASectionDeletesItsChildren() {
    IniSettingsStore s(dir_.filePath(QStringLiteral("delete.ini")));
    s.change([](SettingsValues& v) {
        v.write(QStringLiteral("Score"), QStringLiteral("Data"), QStringLiteral("12-12-2026"));
        v.write(QStringLiteral("Score\\Oggi"), QStringLiteral("1name"), QStringLiteral("A"));
        v.write(QStringLiteral("Score\\Genera"), QStringLiteral("1name"), QStringLiteral("B"));
    });
    // Deleting "score\\oggi" removes only that nested section; its sibling Score\\Genera keeps its
    // entry.
    s.change([](SettingsValues& v) { v.deleteSection(QStringLiteral("score\\oggi")); });
    QCOMPARE(s.read(QStringLiteral("Score\\Oggi"), QStringLiteral("1name"), QStringLiteral("-")),
             QStringLiteral("-"));
    QCOMPARE(s.read(QStringLiteral("Score\\Genera"), QStringLiteral("1name"), {}),
             QStringLiteral("B"));
    s.change([](SettingsValues& v) {
        // Deleting the parent removes Score itself, Score\\Genera and any other child; with the
        // missing section and key doing nothing, no section remains.
        v.deleteSection(QStringLiteral("Score"));
        v.deleteSection(QStringLiteral("Missing\\Section")); // not an error
        v.deleteKey(QStringLiteral("Krel"), QStringLiteral("None"));
    });
    QCOMPARE(s.read(QStringLiteral("Score\\Genera"), QStringLiteral("1name"), QStringLiteral("-")),
             QStringLiteral("-"));
    // With every section gone the file holds zero bytes, not an empty header.
    QCOMPARE(contents(s.fileName()), QByteArray());
}

// The game's writes, one change at a time, against the same writes through Qt's settings
// class, as an earlier version stored them: each file reads back the same in the other's reader.
// (Sections the game does not touch keep their bytes with us, where Qt rewrites them.)
void TestSettingsStore::readsBackAsQtWouldHaveWrittenIt_data() {
    // start is the file both writers begin from, empty meaning no file; value i goes to key "k<i>"
    // in section i mod 5, so with eleven values value 6 goes to "Score/Oggi" as k6.
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QStringList>("values");
    // Values that Qt's INI writer must quote or escape: commas, a leading '@', '=' and ';',
    // backslashes, non-ASCII, edge spaces, quotes, control characters, a NUL and the empty string.
    const QStringList awkward{"Rossi, Mario",
                              "@Variant(x)",
                              "a = b ; c",
                              "C:\\liste\\a.dom",
                              "Perché € 😀",
                              " spazi ",
                              "\"tra virgolette\"",
                              "riga\nnuova\t",
                              QString(QChar(0)) + "1f",
                              QString(QChar(1)) + "a",
                              ""};
    QTest::newRow("a new file") << QByteArray() << awkward;
    QTest::newRow("a lived-in file") << lived << awkward;
    // A UTF-8 byte order mark with CRLF line ends; two values, so only "Krel" and "Score/Oggi" get
    // keys.
    QTest::newRow("a file with a BOM and CRLF")
        << QByteArray("\xef\xbb\xbf[Krel]\r\nValuta=euro\r\n\r\n[Altro]\r\nx=1\r\n")
        << QStringList{"lire", "si"};
}

void TestSettingsStore::readsBackAsQtWouldHaveWrittenIt() {
    QFETCH(QByteArray, start);
    QFETCH(QStringList, values);
    const QString ours = dir_.filePath(QStringLiteral("ours.ini"));
    const QString theirs = dir_.filePath(QStringLiteral("theirs.ini"));
    // dir_ is shared by all rows, so a file left by the previous row would otherwise become this
    // row's start.
    QFile::remove(ours);
    QFile::remove(theirs);
    if (!start.isEmpty()) {
        put(ours, start);
        put(theirs, start);
    }
    IniSettingsStore s(ours);
    // theirs is written by QSettings itself, giving the file Qt would have produced from the same
    // start and writes.
    QSettings qt(theirs, QSettings::IniFormat);
    const QStringList sections{"Krel", "Score/Oggi", "Score", "Nuova", "Score/Genera"};
    auto same = [&] {
        // Both files are read by a fresh QSettings through qtValues, whose new names keep Qt's
        // cache out, and by fresh stores; "?" stands for a key either reader lacks.
        QCOMPARE(qtValues(contents(ours)), qtValues(contents(theirs)));
        const IniSettingsStore oursRead(ours), theirsRead(theirs);
        for (int i = 0; i < values.size(); ++i) {
            const QString section = sections[i % sections.size()];
            const QString key = QStringLiteral("k%1").arg(i);
            QCOMPARE(oursRead.read(section, key, QStringLiteral("?")),
                     theirsRead.read(section, key, QStringLiteral("?")));
        }
    };
    for (int i = 0; i < values.size(); ++i) {
        const QString section = sections[i % sections.size()];
        const QString key = QStringLiteral("k%1").arg(i);
        QVERIFY(!storeValue(s, section, key, values[i]));
        qt.setValue(section + u'/' + key, values[i]);
        // sync() makes QSettings write now, so theirs is on disk before the comparison reads it.
        qt.sync();
        same();
        // A store opened anew must return the exact value, which catches a loss that both files
        // might share.
        QCOMPARE(IniSettingsStore(ours).read(section, key, QStringLiteral("?")), values[i]);
    }
    // The same nested section deleted both ways must still leave the two files reading alike.
    s.change([](SettingsValues& v) { v.deleteSection(QStringLiteral("Score/Oggi")); });
    qt.remove(QStringLiteral("Score/Oggi"));
    qt.sync();
    same();
}

// Files written by hand or by other programs: every key Qt's settings class finds, we find
// with the same text (a list as its items joined by ", ").
void TestSettingsStore::readsWhatQtReads_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("lived-in") << lived;
    // Quoted values holding ';' followed by a comment, hex, octal and newline escapes, padded and
    // quoted padding, '@' prefixes, a backslash line continuation and a quoted value over two
    // lines.
    QTest::newRow("escapes and quotes")
        << QByteArray("[Krel]\nv1=\"a;b\" ; coda\nv2=\\x41\\101\\n\\\"q\\\"\nv3=  sp  \n"
                      "v4=\"  sp  \"\nv5=@@x\nv6=@ByteArray(abc)\nv7=a\\\n b\nv8=\"due\nrighe\"\n");
    // Keys before any header and a [General] section, which Qt reads as top-level keys.
    QTest::newRow("keys outside sections")
        << QByteArray("Krel\\Valuta=lire\ngenerale=1\n[Krel]\nSound=si\n[General]\nx=2\n");
    QTest::newRow("nested and repeated headers")
        << QByteArray("[Score\\Oggi]\n1name=A\n[Krel]\nValuta=euro\n[Score]\nData=x\n"
                      "[Krel]\nValuta=lire\n[%General]\nk=v\n");
    // Percent escapes in section and key names, a %U escape among them and one that is no valid
    // escape.
    QTest::newRow("escaped key names")
        << QByteArray("[Kr%65l]\nVal%75ta=lire\n%U00E8=e\n[Zeta]\nbad%zz=1\n");
    // An unclosed header, a line without '=', a key without a name, an empty header and a
    // commented-out header.
    QTest::newRow("broken lines") << QByteArray(
        "[Krel\nValuta=lire\nsenza uguale\n=vuota\n[]\nk=1\n;[X]\n");
}

void TestSettingsStore::readsWhatQtReads() {
    QFETCH(QByteArray, file);
    const QString path = dir_.filePath(QStringLiteral("read.ini"));
    put(path, file);
    IniSettingsStore s(path);
    QSettings qt(path, QSettings::IniFormat);
    const QStringList keys = qt.allKeys();
    // Each row must give Qt at least one key, or the loop would check nothing.
    QVERIFY(!keys.isEmpty());
    for (const QString& key : keys) {
        const QVariant v = qt.value(key);
        // Keys Qt reads as other types, such as the @ByteArray value, are skipped; only text and
        // lists are compared.
        if (v.typeId() != QMetaType::QString && v.typeId() != QMetaType::QStringList)
            continue;
        const QString expected = v.typeId() == QMetaType::QStringList
                                     ? v.toStringList().join(QStringLiteral(", "))
                                     : v.toString();
        // The part before the last '/' is the section. For "Krel/Valuta", slash is 4: section
        // "Krel", key "Valuta". A top-level key like "generale" has slash -1: qMax gives left(0),
        // an empty section, and mid(0) is the whole key.
        const qsizetype slash = key.lastIndexOf(u'/');
        QCOMPARE(
            s.read(key.left(qMax<qsizetype>(slash, 0)), key.mid(slash + 1), QStringLiteral("?")),
            expected);
    }
}

// A change to the game's sections leaves every other section's bytes as they were, and Qt's
// settings class still reads every foreign value the same.
void TestSettingsStore::aChangeKeepsEverySectionItDoesNotTouch() {
    const QString path = dir_.filePath(QStringLiteral("foreign.ini"));
    put(path, lived);
    IniSettingsStore s(path);
    // Qt's reading of the original; after the change only Krel/Valuta may differ.
    QVariantMap values = qtValues(lived);
    QVERIFY(!store(s, "Krel", "Valuta", QStringLiteral("euro")));
    const QByteArray after = contents(path);
    // The bytes before "[Krel]" and from "[Zeta" to the end must be identical: foreign sections at
    // both ends are kept verbatim, not rewritten.
    QVERIFY(after.startsWith(lived.left(lived.indexOf("[Krel]"))));
    QVERIFY(after.endsWith(lived.mid(lived.indexOf("[Zeta"))));
    values[QStringLiteral("Krel/Valuta")] = QStringLiteral("euro");
    QCOMPARE(qtValues(after), values);
}

void TestSettingsStore::aFailedChangeLeavesTheFileAsItWas_data() {
    // Step and Reason are carried as int columns and cast back in the test.
    QTest::addColumn<int>("step");
    QTest::addColumn<qint64>("atByte");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("reason");
    using Step = FailingCalls::Step;
    using Reason = SettingsFailure::Reason;
    QTest::newRow("no room for the new file")
        << int(Step::Create) << 0LL << ENOSPC << int(Reason::NoSpace);
    QTest::newRow("full at the first byte")
        << int(Step::Write) << 0LL << ENOSPC << int(Reason::NoSpace);
    QTest::newRow("full after one byte")
        << int(Step::Write) << 1LL << ENOSPC << int(Reason::NoSpace);
    QTest::newRow("full in the middle")
        << int(Step::Write) << qint64(lived.size() / 2) << ENOSPC << int(Reason::NoSpace);
    // The write fails once as many bytes as the original file holds have gone out.
    QTest::newRow("quota at the last byte")
        << int(Step::Write) << qint64(lived.size()) << EDQUOT << int(Reason::NoSpace);
    QTest::newRow("the flush fails") << int(Step::Flush) << 0LL << EIO << int(Reason::Other);
    // The real close has run; an ENOSPC reported at close still counts as no space.
    QTest::newRow("the close fails") << int(Step::Close) << 0LL << ENOSPC << int(Reason::NoSpace);
    QTest::newRow("the rename is refused")
        << int(Step::Rename) << 0LL << EACCES << int(Reason::NotWritable);
}

void TestSettingsStore::aFailedChangeLeavesTheFileAsItWas() {
    QFETCH(int, step);
    QFETCH(qint64, atByte);
    QFETCH(int, error);
    QFETCH(int, reason);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Krel1.0.ini"));
    put(path, lived);
    FailingCalls calls;
    calls.step = FailingCalls::Step(step);
    calls.atByte = atByte;
    calls.error = error;
    // The store gets the failing calls, and the score goes in through ScoreStore as at a game's
    // end.
    IniSettingsStore s(path, calls);
    FakeClock clock;
    ScoreStore scores(s, clock);
    const auto failure = scores.record(*scoreCode(4000), QStringLiteral("Nuovo"));
    QVERIFY(failure);
    QCOMPARE(int(failure->reason), reason);
    // The failure names the folder that holds the file.
    QCOMPARE(failure->folder, folder.path());
    // Only Reason::Other is checked for a detail text.
    if (failure->reason == SettingsFailure::Reason::Other)
        QVERIFY(!failure->detail.isEmpty());
    // The original file is unchanged byte for byte, and no temporary or lock file is left beside
    // it.
    QCOMPARE(contents(path), lived);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Krel1.0.ini")});
    // The tables show what would have been stored; reads show what is.
    QCOMPARE(scores.allTimeTable[0].name, QStringLiteral("Nuovo"));
    // A read goes to the file, which still holds the old first entry.
    QCOMPARE(s.read(QStringLiteral("Score\\Genera"), QStringLiteral("1name"), {}),
             QStringLiteral("Bea"));
    // With failures off, the same record succeeds on the same objects, so the failed attempt left
    // nothing that blocks the next write.
    calls.step = FailingCalls::Step::None;
    QVERIFY(!scores.record(*scoreCode(4000), QStringLiteral("Nuovo")));
    QCOMPARE(
        IniSettingsStore(path).read(QStringLiteral("Score\\Genera"), QStringLiteral("1name"), {}),
        QStringLiteral("Nuovo"));
}

// A real write failure, with no privilege needed: a child process whose file-size limit is
// below the new file's size.
void TestSettingsStore::aWriteBeyondTheFileSizeLimitFails() {
    const QString path = dir_.filePath(QStringLiteral("limit.ini"));
    put(path, lived);
    QProcess child;
    // The child is this same binary with "--limited"; main runs the write there, so the limit
    // never applies to the test process.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--limited"), path});
    QVERIFY2(child.waitForFinished(60000), "the child did not end");
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    // The child prints the failure reason as a number, or -1 when the write went through.
    QCOMPARE(child.readAllStandardOutput().trimmed(),
             QByteArray::number(int(SettingsFailure::Reason::TooLarge)));
    // The failed write left the file as it was.
    QCOMPARE(contents(path), lived);
}

// A game's end, a clearing and a menu choice: each one replacement of the file, and a change
// that changes nothing writes nothing.
void TestSettingsStore::oneChangeIsOneWrite() {
    // Counts renames, one for each replacement of the file.
    class CountingCalls final : public FileCalls {
    public:
        int rename(const QByteArray& from, const QByteArray& to) override {
            ++renames;
            return FileCalls::rename(from, to);
        }
        int renames = 0;
    } calls;
    const QString path = dir_.filePath(QStringLiteral("count.ini"));
    put(path, lived);
    IniSettingsStore s(path, calls);
    FakeClock clock;
    ScoreStore scores(s, clock);
    QVERIFY(!scores.record(*scoreCode(4000), QStringLiteral("Uno")));
    QCOMPARE(calls.renames, 1);
    // A refresh with nothing new and storing the value the file already holds ("Valuta=lire" is in
    // lived) write nothing; the count stays 1.
    QVERIFY(!scores.refresh());
    QCOMPARE(calls.renames, 1);
    QVERIFY(!store(s, "Krel", "Valuta", QStringLiteral("lire")));
    QCOMPARE(calls.renames, 1);
    // Clearing both tables is one replacement, not one per entry.
    QVERIFY(!scores.clearAll());
    QCOMPARE(calls.renames, 2);
}

void TestSettingsStore::aCorruptFileGivesDefaults() {
    const QString path = dir_.filePath(QStringLiteral("corrupt.ini"));
    // Bytes no INI reader makes sense of, then 3000 more; taking sizeof minus one keeps the
    // embedded NUL at the start and drops only the array's closing NUL.
    static const char garbage[] = "\x00\xff[[[Krel\n=\n\x01garbage=";
    put(path, QByteArray(garbage, sizeof garbage - 1) + QByteArray(3000, '\xfe'));
    IniSettingsStore s(path);
    QCOMPARE(s.read(QStringLiteral("Krel"), QStringLiteral("Valuta"), QStringLiteral("euro")),
             QStringLiteral("euro"));
    // A change over the corrupt file succeeds and replaces it: a fresh store reads the new value.
    QVERIFY(!store(s, "Krel", "Valuta", QStringLiteral("lire")));
    QCOMPARE(IniSettingsStore(path).read(QStringLiteral("Krel"), QStringLiteral("Valuta"), {}),
             QStringLiteral("lire"));
}

// A folder that cannot be made (below a regular file, which holds even for root) or written:
// the change fails and says so; the game's values stay as they were.
void TestSettingsStore::anUnwritableLocationIsReported() {
    // A regular file used as a folder in the path, so "plain-file/Krel1.0" cannot be made.
    const QString blocker = dir_.filePath(QStringLiteral("plain-file"));
    put(blocker, "x");
    for (const QString& path : {blocker + QStringLiteral("/Krel1.0/Krel1.0.ini"),
                                QStringLiteral("/proc/krel-no-such-folder/Krel1.0.ini")}) {
        IniSettingsStore s(path);
        const auto failure = store(s, "Krel", "Valuta", QStringLiteral("lire"));
        QVERIFY(failure);
        // Both paths give NotWritable, and the read still returns the default.
        QCOMPARE(failure->reason, SettingsFailure::Reason::NotWritable);
        QCOMPARE(s.read(QStringLiteral("Krel"), QStringLiteral("Valuta"), QStringLiteral("-")),
                 QStringLiteral("-"));
    }
    // The regular file in the way is left untouched.
    QCOMPARE(contents(blocker), QByteArray("x"));
}

// A FIFO, a folder: the store never waits on them, never reads them, never replaces them.
void TestSettingsStore::nothingButARegularFileIsOpened() {
    const QString fifo = dir_.filePath(QStringLiteral("fifo.ini"));
    // mkfifo returns 0 when it made the FIFO.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir_.filePath(QStringLiteral("folder.ini"));
    QVERIFY(QDir().mkdir(folder));
    for (const QString& path : {fifo, folder}) {
        // Opening a FIFO for reading blocks until a writer appears, so the store runs on another
        // thread and the test waits at most 20 seconds.
        auto opened = std::async(std::launch::async, [&path] {
            IniSettingsStore s(path);
            return std::pair{s.openFailure(), store(s, "Krel", "Valuta", QStringLiteral("lire"))};
        });
        if (opened.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            // Frees the blocked reader so the test can end.
            ::close(::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK));
            QFAIL("opening the settings waited on a FIFO");
        }
        const auto [atOpen, atChange] = opened.get();
        QVERIFY(atOpen && atChange);
        QCOMPARE(atOpen->reason, SettingsFailure::Reason::NotRegularFile);
        QCOMPARE(atChange->reason, SettingsFailure::Reason::NotRegularFile);
    }
    // Afterwards the FIFO is still a FIFO and the folder still a folder: nothing replaced them.
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(fifo).constData(), &st), 0);
    QVERIFY(S_ISFIFO(st.st_mode));
    QVERIFY(QFileInfo(folder).isDir());
}

void TestSettingsStore::theGameStoreHonoursXdgConfigHome() {
    // The variable stays set for the rest of this process; a store made without a path builds its
    // file name from it.
    qputenv("XDG_CONFIG_HOME", dir_.filePath(QStringLiteral("config")).toLocal8Bit());
    IniSettingsStore s;
    QVERIFY(!store(s, "Krel", "Sound", QStringLiteral("si")));
    QCOMPARE(s.fileName(), dir_.filePath(QStringLiteral("config/Krel1.0/Krel1.0.ini")));
    // QSettings for organization and application "Krel1.0" in user scope names the same file, so
    // Qt and the game share one file.
    QSettings qt(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Krel1.0"),
                 QStringLiteral("Krel1.0"));
    QCOMPARE(qt.fileName(), s.fileName());
    QVERIFY(QFile::exists(s.fileName()));
}

// The test binary is also its own child: "--limited <path>" runs one write under a file-size limit
// and exits; anything else runs the tests.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--limited") {
        // The new file is bigger than the old one, so its write crosses the limit.
        const QString path = QFile::decodeName(argv[2]);
        const rlim_t limit = rlim_t(QFileInfo(path).size());
        // The limit is the old file's size, and the 4096-byte value makes the new file larger;
        // SIGXFSZ is ignored so crossing the limit makes the write fail rather than killing the
        // process.
        const rlimit rl{limit, limit};
        ::signal(SIGXFSZ, SIG_IGN);
        // A limit that cannot be set ends with 3 and prints nothing, so the parent's output check
        // fails.
        if (::setrlimit(RLIMIT_FSIZE, &rl) != 0)
            return 3;
        IniSettingsStore s(path);
        const auto failure =
            storeValue(s, QStringLiteral("Krel"), QStringLiteral("Lungo"), QString(4096, u'x'));
        // Prints the reason as a number for the parent to compare, -1 when the change was stored.
        std::printf("%d\n", failure ? int(failure->reason) : -1);
        return 0;
    }
    TestSettingsStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_settings_store.moc"
