#include "harness.h"

#include "lifelines/poll_window.h"
#include "scores/score_rules.h"
#include "ui/fonts.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

#include <functional>

// Lists from strangers, hand-edited settings, and a player who clicks everything at once.
class TestRobustness : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontFallbacks(); }
    void hostileListsGiveTheirMessage_data();
    void hostileListsGiveTheirMessage();
    void hostileSettingsStillPlay_data();
    void hostileSettingsStillPlay();
    void everyCommandDuringEveryWait_data();
    void everyCommandDuringEveryWait();
};

namespace {
const QString secondFailure = QStringLiteral(
    "Si è verificato un errore, l'ultima lista caricata ora non esiste più o è stata spostata. "
    "Selezionare un'altra lista.");
QString shortageOf(int level) {
    return QStringLiteral("Non esiste nel database selezionato una domanda per il livello %1. "
                          "Provare a aprire un altro database.")
        .arg(level);
}
} // namespace

void TestRobustness::hostileListsGiveTheirMessage_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty file") << "empty" << secondFailure;
    QTest::newRow("cut in a quoted field") << "cut" << secondFailure;
    QTest::newRow("random binary") << "binary" << secondFailure;
    QTest::newRow("100 MB file") << "huge" << secondFailure;
    QTest::newRow("every tag quoted") << "quoted" << shortageOf(1);
    QTest::newRow("a missing level") << "missing" << shortageOf(12);
    QTest::newRow("deleted since last time") << "deleted" << secondFailure;
}

void TestRobustness::hostileListsGiveTheirMessage() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    Harness h;
    QString path = h.folder.filePath(QStringLiteral("hostile.dom"));
    if (kind == QLatin1String("empty")) {
        h.writeList(QStringLiteral("hostile.dom"), QByteArray());
    } else if (kind == QLatin1String("cut")) {
        h.writeList(QStringLiteral("hostile.dom"),
                    Harness::oneRecordPerLevel().join("\r\n").toLatin1() + "\r\n\"a quoted, cut");
    } else if (kind == QLatin1String("binary")) {
        // Random bytes with every separator taken out: one endless field, a record cut short.
        QByteArray bytes(200000, '\0');
        QRandomGenerator random(42);
        for (char& b : bytes) {
            b = static_cast<char>(random.bounded(256));
            if (b == ',' || b == '\r' || b == '\n' || b == '"')
                b = 'x';
        }
        h.writeList(QStringLiteral("hostile.dom"), bytes);
    } else if (kind == QLatin1String("huge")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(100LL * 1024 * 1024)); // sparse: costs no disk
    } else if (kind == QLatin1String("quoted")) {
        QStringList lines = Harness::oneRecordPerLevel();
        for (QString& line : lines)
            line.replace(QRegularExpression(QStringLiteral(",(\\d+)$")),
                         QStringLiteral(",\"\\1\""));
        h.writeList(QStringLiteral("hostile.dom"), lines);
    } else if (kind == QLatin1String("missing")) {
        QStringList lines = Harness::oneRecordPerLevel();
        lines.removeAt(11);
        h.writeList(QStringLiteral("hostile.dom"), lines);
    }
    h.settings.write("Krel", "Ultima_lista_aperta", path);
    Form1& f = h.make();
    f.Form_Load();
    h.prompts.inputs = {QStringLiteral("Anna")};
    f.starrtClick();
    QCOMPARE(h.prompts.messageTexts(), QStringList{message});
    QVERIFY(f.gameStatus != QLatin1String("in gioco"));
    // The player picks another list and plays: at once after the second message, at the next
    // start after a shortage.
    const QString good = h.writeList(QStringLiteral("good.dom"), Harness::oneRecordPerLevel());
    h.prompts.inputs = {QStringLiteral("Anna")};
    h.prompts.lists = {good};
    f.starrtClick();
    if (message == secondFailure) {
        QCOMPARE(f.gameStatus, QStringLiteral("in gioco"));
        h.answerRight();
        QCOMPARE(f.level, 1);
    } else {
        QCOMPARE(h.quits, 1);
        Harness next;
        next.settings.write("Krel", "Ultima_lista_aperta",
                            h.settings.read("Krel", "Ultima_lista_aperta", {}));
        Form1& again = next.make();
        again.Form_Load();
        next.prompts.inputs = {QStringLiteral("Anna")};
        again.starrtClick();
        QCOMPARE(again.gameStatus, QStringLiteral("in gioco"));
    }
}

void TestRobustness::hostileSettingsStillPlay_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("where");   // "file", "folder in its place", "unwritable"
    QTest::addColumn<QString>("topName"); // the all-time rank 1 afterwards
    const QByteArray valid = QByteArray::number(*scoreCode(50));
    QTest::newRow("corrupt file") << QByteArray("\xff\xfe[Score\x00\x01]]\n1score==\n", 22)
                                  << "file"
                                  << "Anna";
    QTest::newRow("unreadable: a folder in its place") << QByteArray() << "folder"
                                                       << "Anna";
    QTest::newRow("unwritable folder") << QByteArray() << "unwritable"
                                       << "Anna";
    QTest::newRow("code edited to text")
        << QByteArray("[Score]\nGenera\\1name=Bea\nGenera\\1score=cinquanta\n") << "file"
        << "Anna";
    QTest::newRow("code edited to a fraction")
        << QByteArray("[Score]\nGenera\\1name=Bea\nGenera\\1score=81234567.5\n") << "file"
        << "Anna";
    QTest::newRow("code edited to a huge number")
        << QByteArray("[Score]\nGenera\\1name=Bea\nGenera\\1score=99999999999999999999999\n")
        << "file"
        << "Anna";
    QTest::newRow("a valid code stays")
        << QByteArray("[Score]\nGenera\\1name=Bea\nGenera\\1score=") + valid + "\n"
        << "file"
        << "Anna";
    QTest::newRow("date in another format")
        << QByteArray("[Score]\nData=2026/12/12\nOggi\\1name=Bea\nOggi\\1score=") + valid + "\n"
        << "file"
        << "Anna";
}

void TestRobustness::hostileSettingsStillPlay() {
    QFETCH(QByteArray, ini);
    QFETCH(QString, where);
    QFETCH(QString, topName);
    Harness h;
    QString path = h.folder.filePath(QStringLiteral("Krel1.0.ini"));
    if (where == QLatin1String("file")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(ini);
    } else if (where == QLatin1String("folder")) {
        QVERIFY(QDir(h.folder.path()).mkdir(QStringLiteral("Krel1.0.ini")));
    } else {
        path = QStringLiteral("/proc/krel-unwritable/Krel1.0.ini");
    }
    QtSettingsStore store(path);
    h.store = &store;
    h.startGame();
    Form1& f = h.form();
    QCOMPARE(f.gameStatus, QStringLiteral("in gioco"));
    h.answerRight();
    h.answerRight();
    f.crono.stop();
    f.clockTicks = 0;
    h.prompts.yes = {true};
    f.esciClick();
    QCOMPARE(h.highAllTime.size(), 1);
    // A good result beats any surviving entry; a bad code anywhere emptied both tables first.
    QVERIFY(h.highAllTime.last().startsWith(QStringLiteral("\r\n1. ") + topName));
    QVERIFY(h.highToday.last().startsWith(QStringLiteral("\r\n1. ") + topName));
    if (ini.contains("Bea") && ini.contains(QByteArray::number(*scoreCode(50))) &&
        !ini.contains("Data"))
        QVERIFY(h.highAllTime.last().contains(QStringLiteral("2. Bea")));
    if (ini.contains("Data"))
        QVERIFY(!h.highToday.last().contains(QStringLiteral("Bea")));
}

namespace {
enum class Wait { Suspense, Blink, Cheque, PhoneTyping, PollCover, Loading };
const char* waitNames[] = {"suspense", "blink", "cheque", "phone typing", "poll cover", "loading"};

using Action = void (Form1::*)();
struct NamedAction {
    const char* name;
    Action action;
};
const NamedAction actions[] = {
    {"new game", &Form1::starrtClick}, {"new list", &Form1::loadnewlistClick},
    {"lire", &Form1::lireeClick},      {"euro", &Form1::eurooClick},
    {"high scores", &Form1::hiiClick}, {"help", &Form1::helpClick},
    {"info", &Form1::ssClick},         {"fifty-fifty", &Form1::cinquantaClick},
    {"poll", &Form1::pubblicoClick},   {"phone", &Form1::telefonataClick},
    {"walk away", &Form1::esciClick},  {"exit", &Form1::exitClick},
};
} // namespace

void TestRobustness::everyCommandDuringEveryWait_data() {
    QTest::addColumn<int>("wait");
    QTest::addColumn<int>("action");
    for (int w = 0; w < 6; ++w)
        for (int a = 0; a < int(std::size(actions)); ++a)
            QTest::addRow("%s during %s", actions[a].name, waitNames[w]) << w << a;
}

void TestRobustness::everyCommandDuringEveryWait() {
    QFETCH(int, wait);
    QFETCH(int, action);
    Harness h;
    QtSettingsStore store(h.folder.filePath(QStringLiteral("settings.ini")));
    h.store = &store;
    // Say yes to everything, give a name every time, choose a good list every time.
    const QString good = h.writeList(QStringLiteral("good.dom"), Harness::oneRecordPerLevel());
    h.prompts.yes.assign(200, true);
    h.prompts.inputs.assign(200, QStringLiteral("Anna"));
    h.prompts.lists.assign(200, good);
    h.startGame();
    Form1& f = h.form();
    h.answerRight();
    h.answerRight();
    bool acted = false;
    const Action command = actions[action].action;
    const auto act = [&f, &acted, command] {
        if (acted)
            return;
        acted = true;
        std::invoke(command, f);
    };
    switch (static_cast<Wait>(wait)) {
    case Wait::Suspense:
        connect(&f.Timer2, &QTimer::timeout, &f, act);
        h.answerRight();
        break;
    case Wait::Blink:
        connect(&f.Timer3, &QTimer::timeout, &f, act);
        h.answerRight();
        break;
    case Wait::Cheque:
        while (f.level < 15 && f.gameStatus == QLatin1String("in gioco"))
            h.answerRight();
        QVERIFY(f.assegno.isActive());
        act();
        break;
    case Wait::PhoneTyping:
        f.telefonataClick();
        QVERIFY(f.telefon.isActive());
        act();
        break;
    case Wait::PollCover:
        f.pubblicoClick();
        QVERIFY(f.pollWindow() && !f.pollWindow()->Shape2->isHidden());
        act();
        break;
    case Wait::Loading:
        QTimer::singleShot(0, &f, act);
        f.starrtClick();
        break;
    }
    QVERIFY(acted);
    // Let every pending step run out.
    QVERIFY(QTest::qWaitFor(
        [&] {
            return !f.Timer2.isActive() && !f.Timer3.isActive() && !f.assegno.isActive() &&
                   !f.telefon.isActive();
        },
        10000));
    QVERIFY(f.level >= 0 && f.level <= 15);
    if (actions[action].action == &Form1::exitClick) {
        QCOMPARE(h.quits, 1);
        QtSettingsStore reread(h.folder.filePath(QStringLiteral("settings.ini")));
        QCOMPARE(reread.read("Krel", "Ultima_lista_aperta", {}), h.folder.filePath("game.dom"));
        return;
    }
    // The next game is untouched by whatever the last one left pending.
    h.prompts.yes.clear();
    h.prompts.inputs = {QStringLiteral("Nuovo")};
    f.starrtClick();
    QCOMPARE(f.gameStatus, QStringLiteral("in gioco"));
    QCOMPARE(f.level, 0);
    QTest::qWait(20);
    QCOMPARE(f.level, 0);
    QVERIFY(f.Picture1->isHidden() && f.esatta->isHidden() && f.sbagliata->isHidden());
    QCOMPARE(f.domanda->caption(), QStringLiteral("Domanda 1"));
    h.answerRight();
    QCOMPARE(f.level, 1);
    QCOMPARE(f.domanda->caption(), QStringLiteral("Domanda 2"));
    h.answerWrong();
    QCOMPARE(f.gameStatus, QStringLiteral("finita"));
}

QTEST_MAIN(TestRobustness)
#include "test_robustness.moc"
