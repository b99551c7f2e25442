#include "harness.h"

#include "scores/high_window.h"
#include "scores/score_rules.h"
#include "ui/fonts.h"

#include <QPushButton>
#include <QtTest>

class TestWholeGame : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontFallbacks(); }
    void pickLightsOneAnswerAndLocksTheOthers();
    void noWithdrawsThePick_data();
    void noWithdrawsThePick();
    void answersAreDeafWhileThePanelShows();
    void rightAnswerClimbsOneStep_data();
    void rightAnswerClimbsOneStep();
    void wrongAnswerPaysTheLastSafeStep_data();
    void wrongAnswerPaysTheLastSafeStep();
    void topPrizeWaitsForTheChequeThenScores();
    void walkingAway_data();
    void walkingAway();
    void scoreCodeIsStoredForKnownClockTicks();
    void playAgainOffersThePreviousName();
    void cancellingTheNameAfterYesLeavesTheBoardIdle();
    void highScoreWindowClearsAfterConfirmation();
    void menuOnANewDayEmptiesTheDaysList();
    void aHandEditedCodeClearsEverything();
    void namesLoseTheirDotsAndOverlongLinesAreLeftOut();
    void walkingAwayDuringTheSuspenseDropsTheVerdict();
    void newGameDuringTheRevealIsUntouchedByIt();
    void newListDuringTheBlinkIsUntouchedByIt();
    void nothingToDoWhileTheTopPrizeIsPending();
    void newGameDuringTheChequeCancelsIt();
};

void TestWholeGame::pickLightsOneAnswerAndLocksTheOthers() {
    Harness h;
    h.startGame();
    Form1& f = h.form();
    f.posssClick(1);
    f.posssClick(2);
    QCOMPARE(f.indice, QStringLiteral("1"));
    QVERIFY(!f.Shape1[1]->isHidden());
    QCOMPARE(f.Shape1[1]->fillColour(), Form1::giallo());
    QVERIFY(f.Shape1[2]->isHidden());
    QVERIFY(!f.Picture1->isHidden() && !f.definitiva->isHidden());
    QVERIFY(!f.Command1->isHidden() && !f.Command2->isHidden());
    QVERIFY(f.Label3->isHidden() && f.Label4->isHidden());
}

void TestWholeGame::noWithdrawsThePick_data() {
    QTest::addColumn<int>("rightAnswers");
    QTest::addColumn<QString>("sound");
    QTest::newRow("question 6") << 5 << "wrofa.mp3";
    QTest::newRow("question 7") << 6 << "wrome.mp3";
}

void TestWholeGame::noWithdrawsThePick() {
    QFETCH(int, rightAnswers);
    QFETCH(QString, sound);
    Harness h;
    h.soundOn();
    h.startGame();
    Form1& f = h.form();
    h.answerRight(rightAnswers);
    f.posssClick(3);
    f.command2Click();
    QCOMPARE(h.sound.names().last(), sound);
    QVERIFY(f.Picture1->isHidden());
    for (Shape* bar : f.Shape1) {
        QVERIFY(bar->isHidden());
        QCOMPARE(bar->fillColour(), f.esatta->textColour());
        QCOMPARE(bar->borderColour(), f.esatta->textColour());
    }
    f.posssClick(0);
    QVERIFY(!f.Shape1[0]->isHidden());
    QVERIFY(f.Shape1[3]->isHidden());
    QCOMPARE(f.indice, QStringLiteral("0"));
}

void TestWholeGame::answersAreDeafWhileThePanelShows() {
    Harness h;
    h.startGame();
    Form1& f = h.form();
    // The loading notice on the panel.
    f.Picture1->show();
    f.posssClick(2);
    QVERIFY(f.indice.isEmpty());
    f.Picture1->hide();
    // An answer removed by the fifty-fifty is disabled: a real click does nothing.
    f.posss[1]->setEnabled(false);
    f.show();
    QTest::mouseClick(f.posss[1], Qt::LeftButton);
    QVERIFY(f.Picture1->isHidden());
    QTest::mouseClick(f.posss[2], Qt::LeftButton);
    QCOMPARE(f.indice, QStringLiteral("2"));
}

void TestWholeGame::rightAnswerClimbsOneStep_data() {
    QTest::addColumn<int>("question");
    QTest::addColumn<QString>("sound");
    QTest::newRow("1") << 1 << "corfa.mp3";
    QTest::newRow("4") << 4 << "corfa.mp3";
    QTest::newRow("5") << 5 << "corme.mp3";
    QTest::newRow("9") << 9 << "corme.mp3";
    QTest::newRow("10") << 10 << "cordi.mp3";
    QTest::newRow("14") << 14 << "cordi.mp3";
}

void TestWholeGame::rightAnswerClimbsOneStep() {
    QFETCH(int, question);
    QFETCH(QString, sound);
    Harness h;
    h.soundOn();
    h.startGame();
    Form1& f = h.form();
    h.answerRight(question - 1);
    f.posss[0]->setEnabled(false); // as if removed by the fifty-fifty
    f.telefonf->show();
    f.film->setVisible(false);
    h.sound.played.clear();
    h.answerRight();
    QCOMPARE(f.level, question);
    QCOMPARE(h.sound.names().first(), sound);
    QVERIFY(f.posss[0]->isEnabled());
    QVERIFY(f.telefonf->isHidden());
    QVERIFY(!f.film->widget()->isHidden());
    QCOMPARE(f.domanda->caption(), QStringLiteral("Domanda %1").arg(question + 1));
    QVERIFY(!f.lucina[question - 1]->isHidden());
    QVERIFY(f.Picture1->isHidden());
    // After the blink the bars are green and the picked one ended hidden.
    for (Shape* bar : f.Shape1)
        QVERIFY(bar->isHidden());
}

void TestWholeGame::wrongAnswerPaysTheLastSafeStep_data() {
    QTest::addColumn<int>("question");
    QTest::addColumn<bool>("euro");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("sound");
    QTest::newRow("5 euro") << 5 << true << "Non hai vinto nulla!"
                            << "wrofa.mp3";
    QTest::newRow("6 euro") << 6 << true << "Hai vinto 500 Euro!"
                            << "wrofa.mp3";
    QTest::newRow("6 lire") << 6 << false << "Hai vinto 1.000.000 Lire!"
                            << "wrofa.mp3";
    QTest::newRow("10 lire") << 10 << false << "Hai vinto 1.000.000 Lire!"
                             << "wrome.mp3";
    QTest::newRow("11 euro") << 11 << true << "Hai vinto 16.000 Euro!"
                             << "wrome.mp3";
    QTest::newRow("15 lire") << 15 << false << "Hai vinto 32.000.000 Lire!"
                             << "wrome.mp3";
}

void TestWholeGame::wrongAnswerPaysTheLastSafeStep() {
    QFETCH(int, question);
    QFETCH(bool, euro);
    QFETCH(QString, message);
    QFETCH(QString, sound);
    Harness h;
    h.soundOn();
    h.startGame();
    Form1& f = h.form();
    h.answerRight(question - 1);
    // The currency may change during the game: the message follows the ladder shown.
    euro ? f.eurooClick() : f.lireeClick();
    h.sound.played.clear();
    bool redAndCorrectShown = false;
    h.prompts.onShown = [&](const ScriptedPrompts::Shown& s) {
        if (s.text != message)
            return;
        const int picked = f.indice.toInt();
        const int correct = Harness::correctFor(question - 1) - 1;
        redAndCorrectShown = !f.Shape1[picked]->isHidden() && !f.Shape1[correct]->isHidden() &&
                             f.Shape1[picked]->fillColour() == f.sbagliata->textColour() &&
                             !f.sbagliata->isHidden();
    };
    h.answerWrong();
    const auto* shown = h.prompts.last(QStringLiteral("message"));
    QVERIFY(shown);
    QCOMPARE(shown->text, QStringLiteral("Desideri giocare ancora?"));
    QVERIFY(h.prompts.messageTexts().contains(message));
    QVERIFY(redAndCorrectShown);
    QCOMPARE(h.sound.names().first(), sound); // before the suspense
    QCOMPARE(h.highAllTime.size(), 1);
    QCOMPARE(f.gameStatus, QStringLiteral("finita"));
    QVERIFY(f.domanda->isHidden() && !f.esci->isEnabled() && !f.crono.isActive());
}

void TestWholeGame::topPrizeWaitsForTheChequeThenScores() {
    Harness h;
    h.soundOn();
    h.startGame();
    Form1& f = h.form();
    h.answerRight(14);
    h.sound.played.clear();
    h.answerRight();
    QCOMPARE(f.level, 15);
    QCOMPARE(f.gameStatus, QStringLiteral("finita"));
    QCOMPARE(h.sound.names().first(), QStringLiteral("cordi.mp3"));
    QVERIFY(!f.lucina[14]->isHidden());
    QVERIFY(f.domanda->isHidden() && f.cronos->isHidden() && !f.crono.isActive());
    QVERIFY(f.Picture1->isHidden());
    QVERIFY(h.film().movie.endsWith(QStringLiteral("vittoria.json")));
    QVERIFY(f.assegno.isActive());
    QVERIFY(h.highAllTime.isEmpty());
    QCOMPARE(f.difficoltaw, QStringLiteral("14")); // no sixteenth question was shown
    QVERIFY(QTest::qWaitFor([&] { return !h.highAllTime.isEmpty(); }, 5000));
    QVERIFY(!f.assegno.isActive());
    QCOMPARE(f.level, 14);
    QCOMPARE(h.prompts.last(QStringLiteral("message"))->text,
             QStringLiteral("Desideri giocare ancora?"));
    QVERIFY(h.highAllTime.first().contains(QStringLiteral("1. Anna")));
}

void TestWholeGame::walkingAway_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("euro");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("sound");
    QTest::newRow("1 lire") << 1 << false << "Te ne vai con 100.000 Lire. Ti dovresti vergognare..."
                            << "wrofa.mp3";
    QTest::newRow("5 euro") << 5 << true
                            << "Te ne vai con 500 Euro. Io riproverei a giocare fossi in te..."
                            << "wrofa.mp3";
    QTest::newRow("6 lire")
        << 6 << false
        << "Te ne vai con 2.000.000 Lire. Ti ricordo che per arrivare al miliardo "
           "ci vuole coraggio..."
        << "wrome.mp3";
    QTest::newRow("11 euro") << 11 << true
                             << "Te ne vai con 35.000 Euro. Non ti cambieranno la vita ma fanno "
                                "sempre comodo!!"
                             << "wrome.mp3";
}

void TestWholeGame::walkingAway() {
    QFETCH(int, level);
    QFETCH(bool, euro);
    QFETCH(QString, message);
    QFETCH(QString, sound);
    Harness h;
    h.soundOn();
    h.startGame();
    Form1& f = h.form();
    euro ? f.eurooClick() : f.lireeClick();
    // At the first question the host refuses, after asking.
    h.prompts.yes = {true};
    f.esciClick();
    QCOMPARE(h.prompts.messageTexts().last(), QStringLiteral("Ma non scherzare! Gioca, gioca..."));
    QCOMPARE(h.prompts.last("message")->icon, Prompts::Icon::Exclamation);
    QCOMPARE(f.gameStatus, QStringLiteral("in gioco"));
    h.answerRight(level);
    // No keeps the game as it was.
    f.esciClick();
    QCOMPARE(f.gameStatus, QStringLiteral("in gioco"));
    h.sound.played.clear();
    h.prompts.yes = {true};
    f.esciClick();
    const QStringList texts = h.prompts.messageTexts();
    QCOMPARE(texts[texts.size() - 3],
             QStringLiteral("Sei proprio sicuro di volerci lasciare a questo punto?"));
    QCOMPARE(texts[texts.size() - 2], message);
    QCOMPARE(h.sound.names(), QStringList{sound});
    QCOMPARE(f.gameStatus, QStringLiteral("finita"));
    QCOMPARE(h.highAllTime.size(), 1);
    QCOMPARE(f.level, level); // the question the player stopped on
}

void TestWholeGame::scoreCodeIsStoredForKnownClockTicks() {
    Harness h;
    h.startGame();
    Form1& f = h.form();
    h.answerRight(5);
    f.crono.stop();
    f.clockTicks = 100;
    h.prompts.yes = {true};
    f.esciClick();
    const qint64 code = *scoreCode(gameScore(5, 100));
    QCOMPARE(h.settings.read("Score\\Oggi", "1score", {}), QString::number(code));
    QCOMPARE(h.settings.read("Score\\Genera", "1score", {}), QString::number(code));
    QCOMPARE(h.settings.read("Score\\Genera", "1name", {}), QStringLiteral("Anna"));
    QCOMPARE(h.settings.read("Score", "Data", {}), QStringLiteral("12-12-2026"));
    QVERIFY(h.highToday.last().contains(QStringLiteral("1. Anna") + QString(20 - 7 - 4, ' ') +
                                        QString::number(gameScore(5, 100))));
}

void TestWholeGame::playAgainOffersThePreviousName() {
    Harness h;
    h.startGame(QStringLiteral("Anna"));
    Form1& f = h.form();
    h.prompts.yes = {true};
    h.prompts.inputs = {QStringLiteral("Anna")};
    h.answerWrong();
    const auto* prompt = h.prompts.last("input");
    QCOMPARE(prompt->text, QStringLiteral("Digita il tuo nome:"));
    QCOMPARE(prompt->defaultText, QStringLiteral("Anna"));
    QCOMPARE(f.gameStatus, QStringLiteral("in gioco"));
    QCOMPARE(f.level, 0);
    QCOMPARE(f.domanda->caption(), QStringLiteral("Domanda 1"));
    QVERIFY(!f.domanda->isHidden());
}

void TestWholeGame::cancellingTheNameAfterYesLeavesTheBoardIdle() {
    Harness h;
    h.startGame();
    Form1& f = h.form();
    h.answerRight();
    f.pubblico->hide(); // a lifeline used during the game stays hidden
    h.prompts.yes = {true};
    h.answerWrong();
    QVERIFY(f.playerName.isEmpty());
    QCOMPARE(f.gameStatus, QStringLiteral("finita"));
    QVERIFY(f.domanda->isHidden() && !f.Label2->isHidden() && f.cronos->isHidden());
    QVERIFY(!f.cinquanta->isEnabled() && !f.cinquanta->isHidden());
    QVERIFY(f.pubblico->isHidden() && !f.pubblico->isEnabled());
    for (int i = 0; i < 4; ++i)
        QVERIFY(f.posss[i]->isHidden() && f.Label1[i]->isHidden());
    for (PictureBox* light : f.lucina)
        QVERIFY(light->isHidden());
}

void TestWholeGame::highScoreWindowClearsAfterConfirmation() {
    Harness h;
    h.settings.write("Score\\Genera", "1name", "Bea");
    h.settings.write("Score\\Genera", "1score", QString::number(*scoreCode(500)));
    Form1& f = h.make();
    QString afterNo, afterYes;
    h.onHigh = [&](High& high) {
        QCOMPARE(high.generali->font().family(), QStringLiteral("Courier New"));
        QCOMPARE(high.Command1->text(), QStringLiteral("Cancella tutti i punteggi"));
        QVERIFY(high.generali->caption().startsWith(QStringLiteral("\r\n1. Bea")));
        high.Command1->click(); // No
        afterNo = high.generali->caption();
        h.prompts.yes = {true};
        high.Command1->click();
        afterYes = high.generali->caption();
    };
    f.hiiClick();
    QCOMPARE(h.prompts.last("message")->text,
             QStringLiteral("Sei sicuro di voler cancellare tutti i punteggi??"));
    QCOMPARE(h.prompts.last("message")->title, QStringLiteral("Attenzione"));
    QVERIFY(afterNo.contains(QStringLiteral("Bea")));
    QStringList lines = afterYes.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.takeFirst(), QString());
    QCOMPARE(lines.size(), 10);
    QCOMPARE(lines[0], QStringLiteral("1. Vuoto           0"));
    QCOMPARE(lines[9], QStringLiteral("10. Vuoto          0"));
    QVERIFY(f.highWindow() == nullptr);
}

void TestWholeGame::menuOnANewDayEmptiesTheDaysList() {
    Harness h;
    h.settings.write("Score", "Data", "12-11-2026");
    h.settings.write("Score\\Oggi", "1name", "Ieri");
    h.settings.write("Score\\Oggi", "1score", QString::number(*scoreCode(7)));
    h.make().hiiClick();
    QVERIFY(!h.highToday.first().contains(QStringLiteral("Ieri")));
    QVERIFY(!h.settings.has("Score\\Oggi", "1name"));
}

void TestWholeGame::aHandEditedCodeClearsEverything() {
    Harness h;
    h.settings.write("Score\\Genera", "1name", "Bea");
    h.settings.write("Score\\Genera", "1score", QString::number(*scoreCode(500) + 1));
    h.startGame();
    h.answerRight(3);
    h.prompts.yes = {true};
    h.form().esciClick();
    QCOMPARE(h.settings.read("Score\\Genera", "1name", {}), QStringLiteral("Anna"));
    QCOMPARE(h.settings.read("Score\\Genera", "2name", {}), QStringLiteral("Vuoto"));
}

void TestWholeGame::namesLoseTheirDotsAndOverlongLinesAreLeftOut() {
    Harness h;
    h.startGame(QStringLiteral("G.B. Vico, il filosofo napoletano"));
    h.answerRight();
    h.prompts.yes = {true};
    h.form().esciClick();
    QCOMPARE(h.settings.read("Score\\Oggi", "1name", {}),
             QStringLiteral("GB Vico, il filosofo napoletano"));
    const QStringList lines = h.highToday.last().split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 10); // the empty first line and ranks 2 to 10
    QVERIFY(lines[1].startsWith(QStringLiteral("2. Vuoto")));
}

void TestWholeGame::walkingAwayDuringTheSuspenseDropsTheVerdict() {
    Harness h;
    h.startGame();
    Form1& f = h.form();
    h.answerRight();
    h.answerRight();
    h.random.values = {0.99}; // the longest suspense
    h.prompts.yes = {true};   // walk away; then no replay
    QTimer::singleShot(2, &f, [&] { f.esciClick(); });
    h.answerRight();
    QCOMPARE(f.gameStatus, QStringLiteral("finita"));
    QCOMPARE(h.highAllTime.size(), 1);
    // The verdict never came: no next question, nothing lit by it.
    QVERIFY(f.domanda->isHidden());
    QVERIFY(f.esatta->isHidden());
    QTest::qWait(30);
    QVERIFY(f.Picture1->isHidden());
    QVERIFY(!f.Timer2.isActive() && !f.Timer3.isActive());
}

void TestWholeGame::newGameDuringTheRevealIsUntouchedByIt() {
    Harness h;
    h.startGame();
    Form1& f = h.form();
    h.answerRight();
    h.random.values = {0.99};
    QTimer::singleShot(2, &f, [&] {
        h.prompts.inputs = {QStringLiteral("Nuovo")};
        f.starrtClick();
    });
    h.answerWrong();
    QCOMPARE(f.gameStatus, QStringLiteral("in gioco"));
    QCOMPARE(f.level, 0);
    QCOMPARE(f.domanda->caption(), QStringLiteral("Domanda 1"));
    QVERIFY(h.highAllTime.isEmpty()); // the old game's verdict was dropped, not scored
    QVERIFY(f.sbagliata->isHidden() && f.Picture1->isHidden());
    QVERIFY(!h.prompts.messageTexts().contains(QStringLiteral("Non hai vinto nulla!")));
    h.answerRight();
    QCOMPARE(f.level, 1);
}

void TestWholeGame::newListDuringTheBlinkIsUntouchedByIt() {
    Harness h;
    h.startGame();
    Form1& f = h.form();
    h.answerRight();
    h.answerRight();
    h.prompts.lists = {h.writeList(QStringLiteral("other.dom"), Harness::oneRecordPerLevel())};
    bool fired = false;
    connect(&f.Timer3, &QTimer::timeout, &f, [&] {
        if (fired || f.attendi != QLatin1String("10"))
            return;
        fired = true;
        f.loadnewlistClick();
    });
    h.answerRight();
    QVERIFY(fired);
    QCOMPARE(f.level, 0);
    QCOMPARE(f.domanda->caption(), QStringLiteral("Domanda 1"));
    QVERIFY(f.esatta->isHidden());
    QCOMPARE(f.gameStatus, QStringLiteral("in gioco"));
}

void TestWholeGame::nothingToDoWhileTheTopPrizeIsPending() {
    Harness h;
    h.startGame();
    Form1& f = h.form();
    h.answerRight(14);
    h.random.values = {0.99};
    QStringList during;
    QTimer::singleShot(2, &f, [&] {
        const int shownBefore = int(h.prompts.shown.size());
        f.esciClick();
        f.cinquantaClick();
        f.telefonataClick();
        f.pubblicoClick();
        during << QString::number(h.prompts.shown.size() - shownBefore);
    });
    h.answerRight();
    QCOMPARE(during, QStringList{"0"}); // no prompt at all: nothing happened
    QCOMPARE(f.level, 15);
    QVERIFY(f.assegno.isActive());
    QVERIFY(f.pollWindow() == nullptr);
    QVERIFY(QTest::qWaitFor([&] { return !h.highAllTime.isEmpty(); }, 5000));
}

void TestWholeGame::newGameDuringTheChequeCancelsIt() {
    Harness h;
    h.startGame();
    Form1& f = h.form();
    h.answerRight(15);
    QVERIFY(f.assegno.isActive());
    h.prompts.inputs = {QStringLiteral("Anna")};
    f.starrtClick();
    QVERIFY(!f.assegno.isActive());
    QTest::qWait(40);
    QVERIFY(h.highAllTime.isEmpty());
    QCOMPARE(f.gameStatus, QStringLiteral("in gioco"));
}

QTEST_MAIN(TestWholeGame)
#include "test_whole_game.moc"
