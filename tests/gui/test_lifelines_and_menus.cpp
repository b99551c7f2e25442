#include "harness.h"

#include "lifelines/poll_window.h"
#include "ui/about_window.h"
#include "ui/fonts.h"
#include "ui/help_window.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

class TestLifelinesAndMenus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontFallbacks(); }
    void refusingALifelineChangesNothing_data();
    void refusingALifelineChangesNothing();
    void fiftyFiftyRemovesTwoWrongAnswersForOneQuestion_data();
    void fiftyFiftyRemovesTwoWrongAnswersForOneQuestion();
    void pollWindowShowsTheSharesAfterTheVote_data();
    void pollWindowShowsTheSharesAfterTheVote();
    void anOpenPollWindowComesUpUnchanged();
    void phoneCallTypesOneCharacterPerTick();
    void currencySwitchWritesAllSettingsAndSurvivesARestart();
    void exitEndsTheProgramEvenInsideAWait();
    void helpWindowHoldsTheGuide();
    void aboutCardClosesOnKeysAndMostClicks_data();
    void aboutCardClosesOnKeysAndMostClicks();
    void sideWindowsAreNotModalAndReopenTheSameWindow();
};

void TestLifelinesAndMenus::refusingALifelineChangesNothing_data() {
    QTest::addColumn<QString>("lifeline");
    QTest::newRow("fifty-fifty") << "cinquanta";
    QTest::newRow("poll") << "pubblico";
    QTest::newRow("phone") << "telefonata";
}

void TestLifelinesAndMenus::refusingALifelineChangesNothing() {
    QFETCH(QString, lifeline);
    Harness h;
    h.soundOn();
    h.startGame();
    Form1& f = h.form();
    h.sound.played.clear();
    auto* picture = f.Frame1->findChild<PictureBox*>(lifeline);
    picture->setEnabled(true);
    f.show();
    QTest::mouseClick(picture, Qt::LeftButton);
    const auto* prompt = h.prompts.last("message");
    QCOMPARE(prompt->text,
             QStringLiteral("ATTENZIONE:\r\nSei sicuro di voler utilizzare ora questo aiuto?"));
    QCOMPARE(prompt->title, QStringLiteral("Conferma"));
    QCOMPARE(prompt->buttons, Prompts::Buttons::YesNo);
    QCOMPARE(prompt->icon, Prompts::Icon::Question);
    QVERIFY(!picture->isHidden());
    for (Label* answer : f.posss)
        QVERIFY(answer->isEnabled());
    QVERIFY(h.sound.played.isEmpty());
    QVERIFY(f.pollWindow() == nullptr);
    QVERIFY(!f.telefon.isActive());
}

void TestLifelinesAndMenus::fiftyFiftyRemovesTwoWrongAnswersForOneQuestion_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("sound");
    QTest::newRow("question 5") << 4 << "pafa.mp3";
    QTest::newRow("question 6") << 5 << "pame.mp3";
    QTest::newRow("question 10") << 9 << "pame.mp3";
    QTest::newRow("question 11") << 10 << "padu.mp3";
}

void TestLifelinesAndMenus::fiftyFiftyRemovesTwoWrongAnswersForOneQuestion() {
    QFETCH(int, level);
    QFETCH(QString, sound);
    Harness h;
    h.soundOn();
    h.startGame();
    Form1& f = h.form();
    h.answerRight(level);
    h.sound.played.clear();
    h.prompts.yes = {true};
    f.cinquantaClick();
    const int correct = Harness::correctFor(level) - 1;
    int removed = 0;
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(f.posss[i]->isEnabled(), f.Label1[i]->isEnabled());
        QVERIFY(!f.posss[i]->isHidden()); // greyed, still readable
        removed += f.posss[i]->isEnabled() ? 0 : 1;
    }
    QCOMPARE(removed, 2);
    QVERIFY(f.posss[correct]->isEnabled());
    QVERIFY(f.cinquanta->isHidden());
    QCOMPARE(h.sound.names(), QStringList{sound});
    h.answerRight();
    for (Label* answer : f.posss)
        QVERIFY(answer->isEnabled());
    QVERIFY(f.cinquanta->isHidden());
}

void TestLifelinesAndMenus::pollWindowShowsTheSharesAfterTheVote_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("sound");
    QTest::addColumn<QString>("file");
    QTest::newRow("question 1, sound off") << 0 << false << "";
    QTest::newRow("question 5, sound on") << 4 << true << "pubfa.mp3";
    QTest::newRow("question 6, sound on") << 5 << true << "pubme.mp3";
    QTest::newRow("question 15, sound on") << 14 << true << "pubme.mp3";
}

void TestLifelinesAndMenus::pollWindowShowsTheSharesAfterTheVote() {
    QFETCH(int, level);
    QFETCH(bool, sound);
    QFETCH(QString, file);
    Harness h;
    if (sound)
        h.soundOn();
    h.startGame();
    Form1& f = h.form();
    h.answerRight(level);
    h.sound.played.clear();
    h.prompts.yes = {true};
    f.pubblicoClick();
    Form2* poll = f.pollWindow();
    QVERIFY(poll && poll->isVisible() && !poll->isModal());
    QCOMPARE(poll->windowTitle(), QStringLiteral("Il pubblico..."));
    QCOMPARE(poll->Timer1.interval(), sound ? 2 : 3);
    QVERIFY(!poll->Shape2->isHidden() && !poll->Percc[5]->isHidden() && poll->Command1->isHidden());
    int sum = 0;
    for (int i = 0; i < 4; ++i) {
        const int share = poll->Percc[i]->caption().toInt();
        sum += share;
        QCOMPARE(poll->Shape1[i]->height(), twipsToPixels(2220.0 - share * 22.2));
    }
    QCOMPARE(sum, 100);
    const int correct = Harness::correctFor(level) - 1;
    QCOMPARE(poll->Percc[correct]->caption().toInt(), level == 0 ? 97 : poll->poll.p);
    QVERIFY(f.pubblico->isHidden());
    QCOMPARE(h.sound.names(), file.isEmpty() ? QStringList{} : QStringList{file});
    QVERIFY(QTest::qWaitFor([&] { return poll->Shape2->isHidden(); }, 2000));
    QVERIFY(poll->Percc[5]->isHidden() && !poll->Command1->isHidden());
    QPointer<Form2> guard(poll);
    poll->Command1->click();
    QVERIFY(QTest::qWaitFor([&] { return guard.isNull(); }, 2000));
}

void TestLifelinesAndMenus::anOpenPollWindowComesUpUnchanged() {
    Harness h;
    h.startGame();
    Form1& f = h.form();
    h.prompts.yes = {true};
    f.pubblicoClick();
    Form2* poll = f.pollWindow();
    const QString shares = poll->Percc[0]->caption() + poll->Percc[1]->caption();
    h.prompts.inputs = {QStringLiteral("Anna")};
    f.starrtClick();
    QVERIFY(!f.pubblico->isHidden());
    h.prompts.yes = {true};
    f.pubblicoClick();
    QCOMPARE(f.pollWindow(), poll);
    QCOMPARE(poll->Percc[0]->caption() + poll->Percc[1]->caption(), shares);
}

void TestLifelinesAndMenus::phoneCallTypesOneCharacterPerTick() {
    Harness h;
    h.soundOn();
    h.startGame();
    Form1& f = h.form();
    h.answerRight(7);
    h.sound.played.clear();
    h.prompts.yes = {true};
    h.prompts.inputs = {QStringLiteral("Zia Pina")};
    f.telefonataClick();
    f.telefon.stop(); // ticked by hand below
    const auto* prompt = h.prompts.last("input");
    QCOMPARE(prompt->text, QStringLiteral("Allora, chi vuoi chiamare?"));
    QCOMPARE(prompt->title, QStringLiteral("Telefonata:"));
    QVERIFY(f.phoneText.startsWith(QStringLiteral("CI STIAMO CONNETTENDO...\r\n\r\nZia Pina: ")));
    QVERIFY(f.phoneText.endsWith(QStringLiteral("\r\n\r\nFINE COMUNICAZIONE.")));
    QCOMPARE(h.sound.names(), QStringList{"tele.mp3"});
    QVERIFY(f.film->widget()->isHidden());
    QVERIFY(!h.film().playing);
    QVERIFY(!f.telefonf->isHidden() && f.telefonata->isHidden());
    QCOMPARE(f.telefonf->caption(), QString());
    const int length = int(f.phoneText.size());
    for (int tick = 1; tick <= length; ++tick) {
        f.telefonTick();
        QCOMPARE(f.telefonf->caption(), f.phoneText.left(tick));
        const bool closing = h.sound.names().size() == 2;
        QCOMPARE(closing, tick >= length - 19);
    }
    QCOMPARE(h.sound.names().last(), QStringLiteral("finme.mp3"));
    QVERIFY(f.telefonf->caption().endsWith(QStringLiteral("\r\n\r\nFINE COMUNICAZIONE.")));
    // The next right answer brings the studio back.
    h.answerRight();
    QVERIFY(f.telefonf->isHidden());
    QVERIFY(!f.film->widget()->isHidden());
}

void TestLifelinesAndMenus::currencySwitchWritesAllSettingsAndSurvivesARestart() {
    Harness h;
    h.startGame();
    Form1& f = h.form();
    h.settings.writes.clear();
    f.lireeClick();
    QCOMPARE(h.settings.writes,
             QStringList({"Krel/Ultima_lista_aperta=" + f.lastList, "Krel/Valuta=lire",
                          "Krel/Sound=no", "Krel/Skin=" + f.studioMovie}));
    QVERIFY(!f.lire->isHidden() && f.euro->isHidden());
    QVERIFY(f.liree->isChecked() && !f.euroo->isChecked());
    f.lireeClick(); // the same currency again writes again and changes nothing seen
    QCOMPARE(h.settings.writes.size(), 8);
    QVERIFY(!f.lire->isHidden());

    Harness restarted;
    restarted.settings.write("Krel", "Ultima_lista_aperta", f.lastList);
    restarted.settings.write("Krel", "Valuta", h.settings.read("Krel", "Valuta", {}));
    Form1& again = restarted.make();
    again.Form_Load();
    QVERIFY(again.liree->isChecked() && !again.lire->isHidden());
}

void TestLifelinesAndMenus::exitEndsTheProgramEvenInsideAWait() {
    Harness h;
    h.startGame();
    Form1& f = h.form();
    h.random.values = {0.99};
    QTimer::singleShot(2, &f, [&] { f.exit->trigger(); });
    h.answerRight(); // returns as soon as the wait sees the program ending
    QCOMPARE(h.quits, 1);
    QVERIFY(f.isHidden());
    QCOMPARE(f.level, 1);
    QCOMPARE(f.domanda->caption(), QStringLiteral("Domanda 1"));
}

void TestLifelinesAndMenus::helpWindowHoldsTheGuide() {
    const QStringList lines = helpText().split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 53); // 52 lines, each ended by CR LF
    QCOMPARE(lines.last(), QString());
    QCOMPARE(lines[1], QStringLiteral("      Krel: Aiuto in linea"));
    QCOMPARE(lines[5],
             QStringLiteral("Krel è un gioco-quiz il cui scopo è rispodere esattamente alle "));
    QCOMPARE(lines[26], QStringLiteral("o "));
    QCOMPARE(lines[51], QStringLiteral("Alcune informazioni e recapiti."));
    Form3 help;
    QCOMPARE(help.windowTitle(), QStringLiteral("Help:"));
    QVERIFY(help.Text1->isReadOnly());
    QCOMPARE(help.Text1->toPlainText() + QLatin1Char('\n'),
             QString(helpText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void TestLifelinesAndMenus::aboutCardClosesOnKeysAndMostClicks_data() {
    QTest::addColumn<QString>("target"); // an element name, or "key:" and a key
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("notices");
    for (const char* name : {"Frame1", "Image1", "Label1", "Label4", "Label5"})
        QTest::newRow(name) << name << true << 0;
    for (const char* name : {"Label2", "Label6", "Label7", "Label8", "Label10", "Frame2"})
        QTest::newRow(name) << name << false << 0;
    QTest::newRow("licence") << "Label3" << false << 1;
    QTest::newRow("letter key") << "key:a" << true << 0;
    QTest::newRow("Enter") << "key:enter" << true << 0;
    QTest::newRow("Escape") << "key:escape" << true << 0;
    QTest::newRow("Space") << "key: " << true << 0;
    QTest::newRow("F5 types nothing") << "key:f5" << false << 0;
}

void TestLifelinesAndMenus::aboutCardClosesOnKeysAndMostClicks() {
    QFETCH(QString, target);
    QFETCH(bool, closes);
    QFETCH(int, notices);
    Harness h;
    Form1& f = h.make();
    f.ssClick();
    QPointer<frmSplash> card = f.aboutWindow();
    QVERIFY(card && card->isVisible());
    QCOMPARE(card->Label2->caption(), QStringLiteral("Versione 4.1"));
    QVERIFY(card->Label1->caption().contains(QStringLiteral("example.org")));
    if (target.startsWith(QStringLiteral("key:"))) {
        const QString key = target.mid(4);
        if (key == QLatin1String("enter"))
            QTest::keyClick(card, Qt::Key_Return);
        else if (key == QLatin1String("escape"))
            QTest::keyClick(card, Qt::Key_Escape);
        else if (key == QLatin1String("f5"))
            QTest::keyClick(card, Qt::Key_F5);
        else
            QTest::keyClick(card, key.at(0).toLatin1());
    } else {
        QWidget* w = card->findChild<QWidget*>(target);
        QVERIFY(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2));
        if (notices)
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2)); // as often as clicked
    }
    QCoreApplication::processEvents();
    QCOMPARE(card.isNull(), closes);
    int shown = 0;
    for (const auto& s : h.prompts.shown)
        shown += s.title == QLatin1String("Licenza d'uso") ? 1 : 0;
    QCOMPARE(shown, notices * 2);
}

void TestLifelinesAndMenus::sideWindowsAreNotModalAndReopenTheSameWindow() {
    Harness h;
    h.startGame();
    Form1& f = h.form();
    f.help->trigger();
    f.ss->trigger();
    Form3* help = f.helpWindow();
    frmSplash* about = f.aboutWindow();
    QVERIFY(help && about && help->isVisible() && about->isVisible());
    QVERIFY(!help->isModal() && !about->isModal());
    QVERIFY(help->parent() == nullptr && about->parent() == nullptr);
    f.help->trigger();
    f.ss->trigger();
    QCOMPARE(f.helpWindow(), help);
    QCOMPARE(f.aboutWindow(), about);
    QVERIFY(f.crono.isActive()); // the game goes on meanwhile
}

QTEST_MAIN(TestLifelinesAndMenus)
#include "test_lifelines_and_menus.moc"
