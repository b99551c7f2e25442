#include "harness.h"

#include "ui/fonts.h"

#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontFallbacks(); }
    void elementsStandWhereTheLayoutPutsThem_data();
    void elementsStandWhereTheLayoutPutsThem();
    void menusAndTimersAtStart();
    void everyPictureHasItsArtwork();
    void firstStartAsksForAListAndSavesEverySetting();
    void cancellingTheFirstDialogAbandonsStartUp();
    void storedSettingsShowInMenusAndLadder_data();
    void storedSettingsShowInMenusAndLadder();
    void playSoundFollowsTheSoundSetting_data();
    void playSoundFollowsTheSoundSetting();
    void frameIsCentredOnResize_data();
    void frameIsCentredOnResize();
};

namespace {
QRect twips(int l, int t, int w, int h) {
    return twipsRect(l, t, w, h);
}
} // namespace

void TestMainWindow::elementsStandWhereTheLayoutPutsThem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("domanda") << "domanda"
                             << "Clicca su \"Nuova Partita\" per iniziare..."
                             << twips(1365, 4440, 5145, 855) << true << true;
    QTest::newRow("posss(1)") << "posss(1)"
                              << "" << twips(4440, 5760, 2400, 495) << true << false;
    QTest::newRow("Label1(3)") << "Label1(3)"
                               << "D." << twips(4155, 6315, 315, 285) << false << false;
    QTest::newRow("Shape1(2)") << "Shape1(2)"
                               << "" << twips(880, 6285, 2775, 255) << false << true;
    QTest::newRow("euro") << "euro"
                          << "" << twips(7395, 1710, 2340, 3825) << true << true;
    QTest::newRow("lire") << "lire"
                          << "" << twips(7395, 1710, 2355, 3840) << false << true;
    QTest::newRow("lucina(0)") << "lucina(0)"
                               << "" << twips(7815, 5295, 240, 135) << false << true;
    QTest::newRow("lucina(14)") << "lucina(14)"
                                << "" << twips(7815, 1830, 240, 135) << false << true;
    QTest::newRow("cinquanta") << "cinquanta"
                               << "" << twips(7320, 1170, 780, 480) << true << false;
    QTest::newRow("telefonata") << "telefonata"
                                << "" << twips(8175, 1170, 780, 480) << true << false;
    QTest::newRow("pubblico") << "pubblico"
                              << "" << twips(9045, 1170, 780, 480) << true << false;
    QTest::newRow("esci") << "esci"
                          << "" << twips(8160, 5550, 780, 465) << true << false;
    QTest::newRow("telefonf") << "telefonf"
                              << "." << twips(1800, 1185, 4125, 2670) << true << true;
    QTest::newRow("cronos") << "cronos"
                            << "00.00.00" << twips(7575, 6195, 1995, 330) << false << true;
    QTest::newRow("film") << "film"
                          << "" << twips(735, 960, 6195, 3225) << true << true;
    QTest::newRow("Picture1") << "Picture1"
                              << "" << twips(740, 960, 6190, 3240) << false << true;
    QTest::newRow("definitiva") << "definitiva"
                                << "E' la tua risposta    definitiva?   La accendiamo?"
                                << twips(1200, 480, 3855, 1575) << false << true;
    QTest::newRow("risposta") << "risposta"
                              << "La risposta è..." << twips(120, 840, 5895, 615) << false << true;
    QTest::newRow("esatta") << "esatta"
                            << "ESATTA!!!" << twips(120, 1440, 5895, 615) << false << true;
    QTest::newRow("sbagliata") << "sbagliata"
                               << "SBAGLIATA." << twips(120, 1440, 5895, 615) << false << true;
    QTest::newRow("Label3") << "Label3"
                            << "Elaborazione domande in corso..." << twips(1905, 1530, 2505, 195)
                            << true << true;
    QTest::newRow("Label4") << "Label4"
                            << "Attendere qualche secondo" << twips(2100, 2115, 2010, 195) << true
                            << true;
    QTest::newRow("Command1") << "Command1"
                              << "SI" << twips(360, 2400, 2175, 495) << false << true;
    QTest::newRow("Command2") << "Command2"
                              << "NO" << twips(3720, 2400, 2175, 495) << false << true;
    QTest::newRow("ProgressBar1") << "ProgressBar1"
                                  << "" << twips(1680, 1800, 2895, 255) << true << true;
}

void TestMainWindow::elementsStandWhereTheLayoutPutsThem() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, place);
    QFETCH(bool, visible);
    QFETCH(bool, enabled);
    Harness h;
    Form1& form = h.make();
    auto* w = form.Frame1->findChild<QWidget*>(name);
    QVERIFY2(w, qPrintable(name));
    QCOMPARE(w->geometry(), place);
    QCOMPARE(!w->isHidden(), visible);
    QCOMPARE(w->isEnabled(), enabled);
    if (auto* label = qobject_cast<Label*>(w))
        QCOMPARE(label->caption(), caption);
    if (auto* button = qobject_cast<QPushButton*>(w))
        QCOMPARE(button->text(), caption);
}

void TestMainWindow::menusAndTimersAtStart() {
    Harness h;
    Form1& form = h.make();
    QCOMPARE(form.windowTitle(), QStringLiteral("\"Krel - Vuoi essere gransorteo?\" 4.1"));
    QCOMPARE(form.starrt->text(), QStringLiteral("&Nuova Partita"));
    QVERIFY(!form.loadnewlist->isEnabled());
    QVERIFY(!form.soot->isEnabled());
    QCOMPARE(form.exit->text(), QStringLiteral("E&sci"));
    QCOMPARE(form.T->text(), QStringLiteral("&?"));
    QCOMPARE(form.menuBar()->actions().size(), 2);
    const QList<QPair<QTimer*, int>> timers{{&form.Timer2, 1000},
                                            {&form.Timer3, 50},
                                            {&form.assegno, 15000},
                                            {&form.crono, 1000},
                                            {&form.telefon, 100}};
    for (const auto& [timer, interval] : timers) {
        QVERIFY(!timer->isActive());
        QCOMPARE(timer->interval(), qMax(1, qRound(interval * 0.001)));
    }
    auto* bar = form.findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
    QCOMPARE(bar->maximum(), 15);
}

void TestMainWindow::everyPictureHasItsArtwork() {
    Harness h;
    Form1& form = h.make();
    const QList<PictureBox*> pictures = form.Frame1->findChildren<PictureBox*>();
    QCOMPARE(pictures.size(), 1 + 2 + 15 + 1 + 4); // background, ladders, lights, strip, icons
    for (const PictureBox* picture : pictures)
        QVERIFY2(picture->hasPicture(), qPrintable(picture->objectName()));
}

void TestMainWindow::firstStartAsksForAListAndSavesEverySetting() {
    Harness h;
    h.prompts.lists = {QStringLiteral("/giochi/domande.dom")};
    Form1& form = h.make();
    form.Form_Load();
    const auto* dialog = h.prompts.last(QStringLiteral("openList"));
    QVERIFY(dialog);
    QCOMPARE(dialog->text, h.folder.path()); // opens in the game folder
    const QString studio = QDir(h.folder.path()).filePath(QStringLiteral("studio.json"));
    QCOMPARE(h.settings.writes,
             QStringList({"Krel/Ultima_lista_aperta=/giochi/domande.dom", "Krel/Valuta=euro",
                          "Krel/Sound=no", "Krel/Skin=" + studio}));
    QVERIFY(form.euroo->isChecked() && !form.liree->isChecked());
    QVERIFY(!form.euro->isHidden() && form.lire->isHidden());
    QVERIFY(form.disattivo->isChecked() && !form.attiva->isChecked());
    QCOMPARE(form.levelSounds, 1);
    QCOMPARE(form.gameStatus, QStringLiteral("in corso"));
    QVERIFY(form.firstGame);
    QVERIFY(h.sound.played.isEmpty());
    QCOMPARE(h.film().movie, QDir(h.folder.path()).filePath(QStringLiteral("supersorteo.json")));
    QVERIFY(h.film().playing);
}

void TestMainWindow::cancellingTheFirstDialogAbandonsStartUp() {
    Harness h;
    Form1& form = h.make();
    form.Form_Load();
    QVERIFY(h.prompts.last(QStringLiteral("openList")));
    QVERIFY(h.settings.writes.isEmpty());
    QCOMPARE(form.levelSounds, 0);
    QVERIFY(form.gameStatus.isEmpty());
    QVERIFY(h.film().log.isEmpty());
    QVERIFY(form.euroo->isChecked());
}

void TestMainWindow::storedSettingsShowInMenusAndLadder_data() {
    QTest::addColumn<QString>("valuta");
    QTest::addColumn<QString>("sound");
    QTest::addColumn<bool>("euroShown");
    QTest::addColumn<bool>("soundChecked");
    QTest::addColumn<bool>("themePlayed");
    QTest::newRow("lire, sound on") << "lire"
                                    << "si" << false << true << true;
    QTest::newRow("euro, sound off") << "euro"
                                     << "no" << true << false << false;
    QTest::newRow("odd sound value") << "euro"
                                     << "forse" << true << true << false;
    QTest::newRow("odd currency") << "dollari"
                                  << "no" << false << false << false;
}

void TestMainWindow::storedSettingsShowInMenusAndLadder() {
    QFETCH(QString, valuta);
    QFETCH(QString, sound);
    QFETCH(bool, euroShown);
    QFETCH(bool, soundChecked);
    QFETCH(bool, themePlayed);
    Harness h;
    h.settings.write("Krel", "Ultima_lista_aperta", "/giochi/domande.dom");
    h.settings.write("Krel", "Valuta", valuta);
    h.settings.write("Krel", "Sound", sound);
    h.settings.write("Krel", "Skin", "/altrove/altro.swf");
    h.settings.writes.clear();
    Form1& form = h.make();
    form.Form_Load();
    QVERIFY(!h.prompts.last(QStringLiteral("openList")));
    QVERIFY(h.settings.writes.isEmpty());
    QCOMPARE(!form.euro->isHidden(), euroShown);
    QCOMPARE(form.lire->isHidden(), euroShown);
    QCOMPARE(form.euroo->isChecked(), euroShown);
    QCOMPARE(form.liree->isChecked(), !euroShown);
    QCOMPARE(form.attiva->isChecked(), soundChecked);
    QCOMPARE(form.disattivo->isChecked(), !soundChecked);
    QCOMPARE(h.sound.names(), themePlayed ? QStringList{"sigl.mp3"} : QStringList{});
    QCOMPARE(form.studioMovie, QDir(h.folder.path()).filePath(QStringLiteral("studio.json")));
}

void TestMainWindow::playSoundFollowsTheSoundSetting_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QStringList>("heard");
    QTest::newRow("off") << "no" << QStringList{};
    QTest::newRow("on, second replaces first") << "si" << QStringList{"/x/a.mp3", "/x/missing.mp3"};
}

void TestMainWindow::playSoundFollowsTheSoundSetting() {
    QFETCH(QString, setting);
    QFETCH(QStringList, heard);
    Harness h;
    Form1& form = h.make();
    form.soundSetting = setting;
    form.playSound(QStringLiteral("/x/a.mp3"));
    form.playSound(QStringLiteral("/x/missing.mp3"));
    QCOMPARE(h.sound.played, heard);
}

void TestMainWindow::frameIsCentredOnResize_data() {
    QTest::addColumn<QSizeF>("outer");
    QTest::addColumn<QPointF>("origin");
    QTest::newRow("exact width") << QSizeF(9915, 7485) << QPointF(0, 0);
    QTest::newRow("large screen") << QSizeF(28800, 16200) << QPointF(9442.5, 4357.5);
    QTest::newRow("too small") << QSizeF(9000, 7000) << QPointF(-457.5, -242.5);
}

void TestMainWindow::frameIsCentredOnResize() {
    QFETCH(QSizeF, outer);
    QFETCH(QPointF, origin);
    QCOMPARE(Form1::frameOrigin(outer), origin);
    Harness h;
    Form1& form = h.make();
    form.show();
    form.resize(1200, 900);
    QVERIFY(QTest::qWaitFor([&] { return form.width() == 1200; }));
    const QPointF expected = Form1::frameOrigin(
        QSizeF(form.frameGeometry().width() * 15.0, form.frameGeometry().height() * 15.0));
    QCOMPARE(form.Frame1->pos(), QPoint(twipsToPixels(expected.x()), twipsToPixels(expected.y())));
}

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
