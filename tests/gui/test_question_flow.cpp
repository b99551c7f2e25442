#include "harness.h"

#include "core/game_clock.h"
#include "ui/fonts.h"

#include <QDir>
#include <QProgressBar>
#include <QtTest>

class TestQuestionFlow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontFallbacks(); }
    void newGameShowsQuestionOne();
    void welcomePromptUntilANameIsGiven();
    void answerTextsFollowTheDisplayRules_data();
    void answerTextsFollowTheDisplayRules();
    void laterQuestionsLightTheLadderAndPickTheirSound_data();
    void laterQuestionsLightTheLadderAndPickTheirSound();
    void aNewGameTurnsTheLightsOff();
    void aListThatCannotBeLoadedOffersAnother_data();
    void aListThatCannotBeLoadedOffersAnother();
    void aLevelWithoutQuestionsEndsTheProgramAfterAChoice();
    void loadingLeavesNoPlainTextOnDisk();
    void loadNewListAtTheFirstQuestionAsksTheName();
    void loadNewListMidGameKeepsTheClockAndRestartsAtQuestionOne();
    void cancellingTheListCommandChangesNothing();
    void clockShowsElapsedTimeAndNeverResetsItsTicks();
    void suspenseLastsTargetPlusTwoTicks_data();
    void suspenseLastsTargetPlusTwoTicks();
    void blinkRunsFiftyTicks_data();
    void blinkRunsFiftyTicks();
};

void TestQuestionFlow::newGameShowsQuestionOne() {
    Harness h;
    h.soundOn();
    h.startGame(QStringLiteral("Anna"));
    Form1& f = h.form();
    const auto* prompt = h.prompts.last(QStringLiteral("input"));
    QCOMPARE(prompt->title, QStringLiteral("Inserisci il tuo nome:"));
    QCOMPARE(prompt->text,
             QStringLiteral("Benvenuto/a su Krel!\r\nConosci le regole? Puoi sempre e "
                            "comunque consultare l'help. Ora sei pronto per giocare. "
                            "\r\n\r\nDigita il tuo nome:"));
    QCOMPARE(f.gameStatus, QStringLiteral("in gioco"));
    QCOMPARE(f.level, 0);
    QCOMPARE(f.domanda->caption(), QStringLiteral("Domanda 1"));
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(f.posss[i]->caption(), QStringLiteral("Risposta %1").arg(QChar('a' + i)));
        QVERIFY(f.posss[i]->isEnabled() && !f.posss[i]->isHidden());
        QVERIFY(f.Label1[i]->isEnabled() && !f.Label1[i]->isHidden());
    }
    for (QWidget* w : {static_cast<QWidget*>(f.cinquanta), static_cast<QWidget*>(f.pubblico),
                       static_cast<QWidget*>(f.telefonata), static_cast<QWidget*>(f.esci)})
        QVERIFY(w->isEnabled() && !w->isHidden());
    QVERIFY(f.Picture1->isHidden());
    QVERIFY(f.crono.isActive());
    QVERIFY(!f.cronos->isHidden() && f.Label2->isHidden());
    QVERIFY(f.loadnewlist->isEnabled());
    QCOMPARE(f.nome->caption(), QStringLiteral("Anna"));
    QCOMPARE(f.difficoltaw, QStringLiteral("0"));
    QCOMPARE(f.giusta, QString::number(Harness::correctFor(0)));
    QVERIFY(!f.firstGame);
    for (PictureBox* light : f.lucina)
        QVERIFY(light->isHidden());
    QCOMPARE(h.sound.names().last(), QStringLiteral("domfa.mp3"));
    QCOMPARE(h.film().movie, f.studioMovie);
    QVERIFY(h.film().playing);
    QCOMPARE(f.findChild<QProgressBar*>(QStringLiteral("ProgressBar1"))->value(), 14);
}

void TestQuestionFlow::welcomePromptUntilANameIsGiven() {
    Harness h;
    h.settings.write("Krel", "Ultima_lista_aperta",
                     h.writeList(QStringLiteral("l.dom"), Harness::oneRecordPerLevel()));
    Form1& f = h.make();
    f.Form_Load();
    f.starrtClick(); // cancelled
    QVERIFY(f.firstGame);
    QVERIFY(f.gameStatus != QLatin1String("in gioco"));
    h.prompts.inputs = {QStringLiteral("Bruno")};
    f.starrtClick();
    QVERIFY(
        h.prompts.last(QStringLiteral("input"))->text.startsWith(QStringLiteral("Benvenuto/a")));
    QCOMPARE(f.gameStatus, QStringLiteral("in gioco"));
    h.prompts.inputs = {QStringLiteral("Carla")};
    f.starrtClick();
    const auto* shortForm = h.prompts.last(QStringLiteral("input"));
    QCOMPARE(shortForm->text, QStringLiteral("Digita il tuo nome:"));
    QCOMPARE(shortForm->defaultText, QStringLiteral("Bruno"));
    QCOMPARE(f.nome->caption(), QStringLiteral("Carla"));
}

void TestQuestionFlow::answerTextsFollowTheDisplayRules_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("points");
    QTest::newRow("26 characters") << QString(26, 'x') << "X" + QString(25, 'x') << 9.0;
    QTest::newRow("27 characters") << QString(27, 'x') << "X" + QString(26, 'x') << 8.0;
    QTest::newRow("accented first letter") << "èlite"
                                           << "Èlite" << 9.0;
    QTest::newRow("empty") << ""
                           << "" << 9.0;
}

void TestQuestionFlow::answerTextsFollowTheDisplayRules() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(double, points);
    Harness h;
    h.startGame();
    Form1& f = h.form();
    f.answers[2][0] = text;
    f.questions[0] = QStringLiteral("àncora?");
    f.showQuestion();
    QCOMPARE(f.posss[2]->caption(), shown);
    QCOMPARE(f.posss[2]->font().pointSizeF(), points);
    QVERIFY(!f.Label1[2]->isHidden());
    QCOMPARE(f.domanda->caption(), QStringLiteral("Àncora?"));
}

void TestQuestionFlow::laterQuestionsLightTheLadderAndPickTheirSound_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("sound");
    QTest::newRow("question 6") << 5 << "domme.mp3";
    QTest::newRow("question 10") << 9 << "domme.mp3";
    QTest::newRow("question 11") << 10 << "domdu.mp3";
    QTest::newRow("question 15") << 14 << "domdu.mp3";
}

void TestQuestionFlow::laterQuestionsLightTheLadderAndPickTheirSound() {
    QFETCH(int, level);
    QFETCH(QString, sound);
    Harness h;
    h.soundOn();
    h.startGame();
    Form1& f = h.form();
    f.level = level;
    f.showQuestion(); // runs the blink of the previous answer first
    QCOMPARE(f.passa, QStringLiteral("si"));
    for (int i = 0; i < 15; ++i)
        QCOMPARE(!f.lucina[i]->isHidden(), i < level);
    QCOMPARE(f.domanda->caption(), QStringLiteral("Domanda %1").arg(level + 1));
    QCOMPARE(f.difficoltaw, QString::number(level));
    QCOMPARE(h.sound.names().last(), sound);
    QCOMPARE(h.film().frame, 665);

    const QStringList before = h.film().log;
    f.level = 15;
    f.showQuestion();
    QCOMPARE(h.film().log, before);
    QCOMPARE(f.domanda->caption(), QStringLiteral("Domanda %1").arg(level + 1));
}

void TestQuestionFlow::aNewGameTurnsTheLightsOff() {
    Harness h;
    h.startGame();
    Form1& f = h.form();
    h.answerRight();
    h.answerRight();
    QVERIFY(!f.lucina[1]->isHidden());
    h.prompts.inputs = {QStringLiteral("Anna")};
    f.starrtClick();
    for (PictureBox* light : f.lucina)
        QVERIFY(light->isHidden());
    QCOMPARE(f.level, 0);
}

void TestQuestionFlow::aListThatCannotBeLoadedOffersAnother_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("exists");
    QTest::newRow("missing file") << QByteArray() << false;
    QTest::newRow("empty file") << QByteArray() << true;
    QTest::newRow("record cut short") << QByteArray("\"q\",\"a\",\"b\"\r\n") << true;
    QTest::newRow("cut inside a quoted field")
        << QByteArray("\"q\",\"a\",\"b\",\"c\",\"d\",1,1\r\n\"q2") << true;
    QTest::newRow("only blank lines") << QByteArray("\r\n\r\n") << true;
}

void TestQuestionFlow::aListThatCannotBeLoadedOffersAnother() {
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    Harness h;
    const QString bad = exists ? h.writeList(QStringLiteral("bad.dom"), content)
                               : h.folder.filePath(QStringLiteral("gone.dom"));
    h.settings.write("Krel", "Ultima_lista_aperta", bad);
    Form1& f = h.make();
    f.Form_Load();
    h.prompts.inputs = {QStringLiteral("Anna")};
    f.starrtClick(); // the dialog is cancelled: no game
    const auto* error = h.prompts.last(QStringLiteral("message"));
    QVERIFY(error);
    QCOMPARE(error->text, QStringLiteral("Si è verificato un errore, l'ultima lista caricata ora "
                                         "non esiste più o è stata spostata. Selezionare "
                                         "un'altra lista."));
    QCOMPARE(error->title, QStringLiteral("Errore"));
    QCOMPARE(error->icon, Prompts::Icon::Critical);
    QCOMPARE(h.prompts.last(QStringLiteral("openList"))->text, QString());
    QVERIFY(f.gameStatus != QLatin1String("in gioco"));
    QVERIFY(!f.crono.isActive());

    // Choosing a good list retries and the game starts.
    h.prompts.inputs = {QStringLiteral("Anna")};
    h.prompts.lists = {h.writeList(QStringLiteral("good.dom"), Harness::oneRecordPerLevel())};
    f.starrtClick();
    QCOMPARE(f.gameStatus, QStringLiteral("in gioco"));
    QCOMPARE(f.domanda->caption(), QStringLiteral("Domanda 1"));
    QCOMPARE(h.settings.read("Krel", "Ultima_lista_aperta", {}), h.folder.filePath("good.dom"));
}

void TestQuestionFlow::aLevelWithoutQuestionsEndsTheProgramAfterAChoice() {
    QStringList lines = Harness::oneRecordPerLevel();
    lines.removeAt(6);
    lines << QStringLiteral("\"quoted tag\",\"a\",\"b\",\"c\",\"d\",1,\"7\"");
    Harness h;
    h.startGame(QStringLiteral("Anna"), lines);
    const auto* error = h.prompts.last(QStringLiteral("message"));
    QCOMPARE(error->text, QStringLiteral("Non esiste nel database selezionato una domanda per il "
                                         "livello 7. Provare a aprire un altro database."));
    QCOMPARE(error->icon, Prompts::Icon::Critical);
    QCOMPARE(h.quits, 0); // cancelled: the game simply does not start
    QVERIFY(h.form().gameStatus != QLatin1String("in gioco"));
    QCOMPARE(h.form().questions[5], QStringLiteral("domanda 6"));

    h.prompts.inputs = {QStringLiteral("Anna")};
    h.prompts.lists = {QStringLiteral("/altre/liste/nuova.dom")};
    h.form().starrtClick();
    QCOMPARE(h.quits, 1);
    QCOMPARE(h.settings.read("Krel", "Ultima_lista_aperta", {}),
             QStringLiteral("/altre/liste/nuova.dom"));
}

void TestQuestionFlow::loadingLeavesNoPlainTextOnDisk() {
    Harness h;
    const QStringList before = QDir(h.folder.path()).entryList(QDir::Files);
    h.startGame();
    QStringList after = QDir(h.folder.path()).entryList(QDir::Files);
    after.removeAll(QStringLiteral("game.dom"));
    QCOMPARE(after, before);
    QVERIFY(!QFile::exists(QDir(h.folder.path()).filePath(QStringLiteral("78978.tmp"))));
}

void TestQuestionFlow::loadNewListAtTheFirstQuestionAsksTheName() {
    Harness h;
    h.soundOn();
    h.startGame(QStringLiteral("Anna"));
    Form1& f = h.form();
    QStringList other = Harness::oneRecordPerLevel();
    other[0].replace(QStringLiteral("domanda 1"), QStringLiteral("nuova 1"));
    h.prompts.lists = {h.writeList(QStringLiteral("other.dom"), other)};
    h.prompts.inputs = {QStringLiteral("Dario")};
    f.loadnewlistClick();
    QCOMPARE(h.prompts.last(QStringLiteral("input"))->defaultText, QStringLiteral("Anna"));
    QCOMPARE(f.nome->caption(), QStringLiteral("...Dario..."));
    QCOMPARE(f.domanda->caption(), QStringLiteral("Nuova 1"));
    QVERIFY(f.Picture1->isHidden());
    QVERIFY(f.pubblico->isEnabled());
    QCOMPARE(h.film().movie, f.studioMovie);
}

void TestQuestionFlow::loadNewListMidGameKeepsTheClockAndRestartsAtQuestionOne() {
    Harness h;
    h.startGame();
    Form1& f = h.form();
    h.answerRight();
    h.answerRight();
    const int inputsBefore = int(h.prompts.shown.size());
    h.prompts.lists = {h.writeList(QStringLiteral("other.dom"), Harness::oneRecordPerLevel())};
    f.loadnewlistClick();
    QCOMPARE(f.level, 0);
    QCOMPARE(f.domanda->caption(), QStringLiteral("Domanda 1"));
    QVERIFY(f.crono.isActive());
    QVERIFY(!f.lucina[1]->isHidden()); // stays lit until later questions light them anew
    QCOMPARE(int(h.prompts.shown.size()), inputsBefore + 1); // only the dialog
}

void TestQuestionFlow::cancellingTheListCommandChangesNothing() {
    Harness h;
    h.startGame();
    Form1& f = h.form();
    const QString list = f.lastList;
    h.settings.writes.clear();
    f.loadnewlistClick();
    QCOMPARE(f.lastList, list);
    QVERIFY(h.settings.writes.isEmpty());
    QCOMPARE(f.domanda->caption(), QStringLiteral("Domanda 1"));
}

void TestQuestionFlow::clockShowsElapsedTimeAndNeverResetsItsTicks() {
    Harness h;
    h.clock.time = QTime(10, 59, 50);
    h.startGame();
    Form1& f = h.form();
    f.crono.stop();
    const qint64 ticks = f.clockTicks;
    h.clock.time = QTime(11, 0, 10);
    f.cronoTick();
    const QChar sep = timeSeparator(QLocale());
    QCOMPARE(f.cronos->caption(),
             QStringLiteral("00") + sep + QStringLiteral("00") + sep + QStringLiteral("20"));
    QCOMPARE(f.clockTicks, ticks + 1);
    h.prompts.inputs = {QStringLiteral("Anna")};
    f.starrtClick();
    f.crono.stop();
    f.cronoTick();
    QCOMPARE(f.clockTicks, ticks + 2);
    QCOMPARE(f.cronos->caption(),
             QStringLiteral("00") + sep + QStringLiteral("00") + sep + QStringLiteral("00"));
}

void TestQuestionFlow::suspenseLastsTargetPlusTwoTicks_data() {
    QTest::addColumn<double>("draw");
    QTest::addColumn<int>("ticks");
    QTest::newRow("target 0") << 0.0 << 2;
    QTest::newRow("target 7") << 0.99 << 9;
}

void TestQuestionFlow::suspenseLastsTargetPlusTwoTicks() {
    QFETCH(double, draw);
    QFETCH(int, ticks);
    Harness h;
    h.startGame();
    Form1& f = h.form();
    h.random.values = {draw};
    f.posssClick(0);
    // Drive the suspense by hand: stop the timer the evaluation starts and tick it ourselves.
    QTimer::singleShot(0, &f, [&] {
        f.Timer2.stop();
        int n = 0;
        while (f.passa != QLatin1String("si")) {
            f.Timer2Tick();
            ++n;
        }
        QCOMPARE(n, ticks);
        QCOMPARE(f.attendi, QString::number(ticks - 1));
        f.Timer3.stop();
        f.Timer3.start();
    });
    f.command1Click();
    QCOMPARE(f.level, 1);
}

void TestQuestionFlow::blinkRunsFiftyTicks_data() {
    QTest::addColumn<int>("correct");
    QTest::addColumn<bool>("barToggles");
    QTest::newRow("answer B") << 2 << true;
    QTest::newRow("answer number 7 names no bar") << 7 << false;
}

void TestQuestionFlow::blinkRunsFiftyTicks() {
    QFETCH(int, correct);
    QFETCH(bool, barToggles);
    Harness h;
    h.startGame();
    Form1& f = h.form();
    f.level = 1;
    f.correctAnswers[0] = correct;
    f.esatta->show();
    f.Shape1[1]->show();
    f.attendi = QStringLiteral("0");
    f.passa = QStringLiteral("no");
    int ticks = 0;
    while (f.passa != QLatin1String("si") && ticks < 100) {
        f.Timer3Tick();
        ++ticks;
    }
    QCOMPARE(ticks, 50);
    QCOMPARE(f.attendi, QStringLiteral("49"));
    QVERIFY(!f.Timer3.isActive());
    QCOMPARE(f.Shape1[1]->isHidden(), barToggles); // 49 toggles: a shown bar ends hidden
    for (Shape* bar : f.Shape1)
        QCOMPARE(bar->fillColour(), f.esatta->textColour());
}

QTEST_MAIN(TestQuestionFlow)
#include "test_question_flow.moc"
