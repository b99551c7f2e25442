/*
 * Checks the main window and its scene through a WindowHarness, which builds the GameEngine and
 * the window and records settings writes, dialog prompts, sounds played and film activity. Each
 * slot builds its own harness. Most slots call make() and then start(), or call startGame(),
 * before they inspect widgets, menu actions, the settings write log and the list of sounds played.
 * The data-driven slots pair a _data function of QTest rows with a body that fetches the columns
 * by name. Captions, setting keys and file names are compared as exact Italian strings.
 */
#include "window_harness.h"

#include "ui/fonts.h"

#include <QDir>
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
    void firstStartPlaysTheSampleListAtOnce();
    void cancellingTheFirstDialogAbandonsStartUp();
    void storedSettingsShowInMenusAndLadder_data();
    void storedSettingsShowInMenusAndLadder();
    void soundsFollowTheSoundSetting_data();
    void soundsFollowTheSoundSetting();
    void soundSwitchesFromTheMenu_data();
    void soundSwitchesFromTheMenu();
    void sceneScalesWithTheWindow_data();
    void sceneScalesWithTheWindow();
};

namespace {
// Forwards to twipsRect; every place in the table below is written in twips.
QRect twips(int l, int t, int w, int h) {
    return twipsRect(l, t, w, h);
}
// The path of studio.json in the harness folder, against which the Skin setting is compared.
QString studioMovie(const Harness& h) {
    return QDir(h.folder.path()).filePath(QStringLiteral("studio.json"));
}
} // namespace

// Each row names one child of gameArea by objectName and gives its caption (a Label's caption or a
// button's text), its twip geometry, whether it is unhidden and whether it is enabled. Each family
// is sampled by one member, such as one answer label, one letter, one bar, one ladder row, and the
// first and last ladder lights.
void TestMainWindow::elementsStandWhereTheLayoutPutsThem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("questionLabel") << "questionLabel"
                                   << "Clicca su \"Nuova Partita\" per iniziare..."
                                   << twips(1365, 4440, 5145, 855) << true << true;
    QTest::newRow("answerLabel1") << "answerLabel1"
                                  << "" << twips(4440, 5760, 2400, 495) << true << false;
    QTest::newRow("answerLetter3") << "answerLetter3"
                                   << "D." << twips(4155, 6315, 315, 285) << false << false;
    QTest::newRow("answerBar2") << "answerBar2"
                                << "" << twips(780, 6225, 2955, 390) << false << true;
    // The top edge is computed in the row: (114 + 170) × 15 = 4260 twips.
    QTest::newRow("ladderRow4") << "ladderRow4"
                                << "" << twips(7425, (114 + 10 * 17) * 15, 2280, 255) << true
                                << true;
    QTest::newRow("euroLadder") << "euroLadder"
                                << "" << twips(7395, 1710, 2340, 3825) << true << true;
    QTest::newRow("lireLadder") << "lireLadder"
                                << "" << twips(7395, 1710, 2355, 3840) << false << true;
    QTest::newRow("ladderLight0") << "ladderLight0"
                                  << "" << twips(7815, 5295, 240, 135) << false << true;
    QTest::newRow("ladderLight14") << "ladderLight14"
                                   << "" << twips(7815, 1830, 240, 135) << false << true;
    QTest::newRow("fiftyFiftyButton") << "fiftyFiftyButton"
                                      << "" << twips(7320, 1170, 780, 480) << true << false;
    QTest::newRow("phoneButton") << "phoneButton"
                                 << "" << twips(8175, 1170, 780, 480) << true << false;
    QTest::newRow("pollButton") << "pollButton"
                                << "" << twips(9045, 1170, 780, 480) << true << false;
    QTest::newRow("walkAwayButton") << "walkAwayButton"
                                    << "" << twips(8160, 5550, 780, 465) << true << false;
    QTest::newRow("phoneLabel") << "phoneLabel"
                                << "." << twips(1800, 1185, 4125, 2670) << true << true;
    QTest::newRow("clockLabel") << "clockLabel"
                                << "00.00.00" << twips(7575, 6195, 1995, 330) << false << true;
    QTest::newRow("film") << "film"
                          << "" << twips(735, 960, 6195, 3225) << true << true;
    QTest::newRow("confirmPanel") << "confirmPanel"
                                  << "" << twips(740, 960, 6190, 3240) << false << true;
    QTest::newRow("finalAnswerLabel") << "finalAnswerLabel"
                                      << "E' la tua risposta    definitiva?   La accendiamo?"
                                      << twips(1200, 480, 3855, 1575) << false << true;
    QTest::newRow("suspenseLabel")
        << "suspenseLabel"
        << "La risposta è..." << twips(120, 840, 5895, 615) << false << true;
    QTest::newRow("rightLabel") << "rightLabel"
                                << "ESATTA!!!" << twips(120, 1440, 5895, 615) << false << true;
    QTest::newRow("wrongLabel") << "wrongLabel"
                                << "SBAGLIATA." << twips(120, 1440, 5895, 615) << false << true;
    QTest::newRow("loadingLabel") << "loadingLabel"
                                  << "Elaborazione domande in corso..."
                                  << twips(1905, 1530, 2505, 195) << true << true;
    QTest::newRow("waitLabel") << "waitLabel"
                               << "Attendere qualche secondo" << twips(2100, 2115, 2010, 195)
                               << true << true;
    QTest::newRow("yesButton") << "yesButton"
                               << "SI" << twips(360, 2400, 2175, 495) << false << true;
    QTest::newRow("noButton") << "noButton"
                              << "NO" << twips(3720, 2400, 2175, 495) << false << true;
    QTest::newRow("loadProgress") << "loadProgress"
                                  << "" << twips(1680, 1800, 2895, 255) << true << true;
}

// The window as it first stands, drawn from the board of no game.
void TestMainWindow::elementsStandWhereTheLayoutPutsThem() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, place);
    QFETCH(bool, visible);
    QFETCH(bool, enabled);
    // Only make() runs, never start(), so the rows describe the layout before any list is loaded
    // or game begun.
    WindowHarness h;
    h.make();
    // findChild searches gameArea recursively by objectName; a null result fails the row with the
    // name as message.
    auto* w = h.window().scene().gameArea->findChild<QWidget*>(name);
    QVERIFY2(w, qPrintable(name));
    QCOMPARE(w->geometry(), place);
    // isHidden is used rather than isVisible because the window is never shown here, so isVisible
    // would be false for every widget; isHidden reflects only the widget's own hide state.
    QCOMPARE(!w->isHidden(), visible);
    QCOMPARE(w->isEnabled(), enabled);
    // Only Label and QPushButton carry a caption to compare; widgets of any other type skip the
    // caption column.
    if (auto* label = qobject_cast<Label*>(w))
        QCOMPARE(label->caption(), caption);
    if (auto* button = qobject_cast<QPushButton*>(w))
        QCOMPARE(button->text(), caption);
}

void TestMainWindow::menusAndTimersAtStart() {
    WindowHarness h;
    // make() returns the engine, whose timers are checked below before start() has run.
    GameEngine& game = h.make();
    MainWindow& w = h.window();
    QCOMPARE(w.windowTitle(), QStringLiteral("\"Krel - Vuoi essere gransorteo?\" 4.1"));
    QCOMPARE(w.newGameAction->text(), QStringLiteral("&Nuova Partita"));
    QVERIFY(w.newGameAction->isEnabled());
    QVERIFY(!w.loadListAction->isEnabled());
    QVERIFY(w.soundMenu->menuAction()->isEnabled());
    QCOMPARE(w.exitAction->text(), QStringLiteral("E&sci"));
    // The bar holds exactly three top-level entries, with the room menu second and the "&?" entry
    // last.
    QCOMPARE(w.menuBar()->actions().size(), 3);
    QCOMPARE(w.roomMenu->menuAction(), w.menuBar()->actions().at(1));
    QCOMPARE(w.menuBar()->actions().last()->text(), QStringLiteral("&?"));
    // The expected interval is the listed figure times 0.001, rounded and kept at least 1: 50 and
    // 100 expect 1, 1000 expects 1 and 15000 expects 15. None may be running before a game.
    const QList<QPair<QTimer*, int>> timers{{&game.suspenseTimer, 1000},
                                            {&game.blinkTimer, 50},
                                            {&game.chequeTimer, 15000},
                                            {&game.clockTimer, 1000},
                                            {&game.phoneTimer, 100}};
    for (const auto& [timer, interval] : timers) {
        QVERIFY(!timer->isActive());
        QCOMPARE(timer->interval(), qMax(1, qRound(interval * 0.001)));
    }
    QCOMPARE(w.scene().loadProgress->maximum(), 15);
    // Starting up leaves the menus as they were: no game runs yet.
    h.settings.write("Krel", "Ultima_lista_aperta", "/giochi/domande.dom");
    game.start();
    QCOMPARE(game.phase(), Phase::NoGame);
    QVERIFY(w.newGameAction->isEnabled() && !w.loadListAction->isEnabled());
}

void TestMainWindow::everyPictureHasItsArtwork() {
    WindowHarness h;
    h.make();
    const QList<PictureBox*> pictures = h.window().scene().gameArea->findChildren<PictureBox*>();
    // The background, the ladders, the lights, the strip, the lifelines and the door.
    QCOMPARE(pictures.size(), 1 + 2 + 15 + 1 + lifelineCount + 1);
    // Each picture box must have its image loaded; a failing box is named in the message.
    for (const PictureBox* picture : pictures)
        QVERIFY2(picture->hasPicture(), qPrintable(picture->objectName()));
}

void TestMainWindow::firstStartAsksForAListAndSavesEverySetting() {
    WindowHarness h;
    // Queues the path the openList dialog returns; with no sample list in the game folder, start()
    // opens that dialog.
    h.prompts.lists = {QStringLiteral("/giochi/domande.dom")};
    GameEngine& game = h.make();
    game.start();
    MainWindow& w = h.window();
    const auto* dialog = h.prompts.last(QStringLiteral("openList"));
    QVERIFY(dialog);
    QCOMPARE(dialog->text, h.homeFolder()); // no sample list: it opens in the home folder
    // The log holds "group/key=value" in write order: the chosen list, then the defaults of euro
    // and sound off, and the studio movie as skin.
    QCOMPARE(h.settings.writes,
             QStringList({"Krel/Ultima_lista_aperta=/giochi/domande.dom", "Krel/Valuta=euro",
                          "Krel/Sound=no", "Krel/Skin=" + studioMovie(h)}));
    QVERIFY(w.euroAction->isChecked() && !w.lireAction->isChecked());
    QVERIFY(!w.scene().euroLadder->isHidden() && w.scene().lireLadder->isHidden());
    QVERIFY(w.soundOffAction->isChecked() && !w.soundOnAction->isChecked());
    QCOMPARE(game.phase(), Phase::NoGame);
    QVERIFY(h.sound.played.isEmpty());
    // The film plays supersorteo.json from the game folder, not the studio movie stored as Skin.
    QCOMPARE(h.film().movie, QDir(h.folder.path()).filePath(QStringLiteral("supersorteo.json")));
    QVERIFY(h.film().playing);
    // The first game still greets the player.
    game.newGame();
    // Although start() began no game, the first newGame still shows an input prompt whose text
    // begins with the welcome.
    QVERIFY(h.prompts.last(QStringLiteral("input"))->text.startsWith(QStringLiteral("Benvenuto")));
}

void TestMainWindow::firstStartPlaysTheSampleListAtOnce() {
    WindowHarness h;
    // writeList puts a sample domande.dom in the game folder; start() takes it without a dialog
    // and stores its path.
    const QString sample = h.writeList(QStringLiteral("domande.dom"), Harness::oneRecordPerLevel());
    GameEngine& game = h.make();
    game.start();
    QVERIFY(!h.prompts.last(QStringLiteral("openList")));
    QCOMPARE(h.settings.read("Krel", "Ultima_lista_aperta", {}), sample);
    // The player's name is queued before each newGame, including the second one below.
    h.prompts.inputs = {QStringLiteral("Anna")};
    game.newGame();
    QCOMPARE(game.phase(), Phase::Asking);
    QCOMPARE(h.window().scene().questionLabel->caption(), QStringLiteral("Domanda 1"));
    // Once stored, a list that has gone asks again, in the home folder.
    QVERIFY(QFile::remove(sample));
    h.prompts.inputs = {QStringLiteral("Anna")};
    game.newGame();
    QCOMPARE(h.prompts.last(QStringLiteral("openList"))->text, h.homeFolder());
}

void TestMainWindow::cancellingTheFirstDialogAbandonsStartUp() {
    // Nothing is queued for the openList dialog. The checks below show that start() then writes no
    // setting, plays no film and keeps the default menu state.
    WindowHarness h;
    GameEngine& game = h.make();
    game.start();
    QVERIFY(h.prompts.last(QStringLiteral("openList")));
    QVERIFY(h.settings.writes.isEmpty());
    QCOMPARE(game.phase(), Phase::NoGame);
    QVERIFY(h.film().log.isEmpty());
    QVERIFY(h.window().euroAction->isChecked());
    QVERIFY(h.window().newGameAction->isEnabled());
}

void TestMainWindow::storedSettingsShowInMenusAndLadder_data() {
    QTest::addColumn<QString>("valuta");
    QTest::addColumn<QString>("sound");
    QTest::addColumn<bool>("euroShown");
    QTest::addColumn<bool>("soundChecked");
    QTest::addColumn<bool>("themePlayed");
    // The columns are the stored Valuta and Sound, then whether the euro ladder shows, whether
    // sound-on is checked and whether the theme sigl.mp3 plays at start. The odd rows show that
    // only "euro" selects euro, and that an unknown sound value ticks sound-on in the menu but
    // plays nothing.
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
    WindowHarness h;
    h.settings.write("Krel", "Ultima_lista_aperta", "/giochi/domande.dom");
    h.settings.write("Krel", "Valuta", valuta);
    h.settings.write("Krel", "Sound", sound);
    h.settings.write("Krel", "Skin", "/altrove/altro.swf");
    // Pre-seeding goes through the same recorder, so the log is cleared; when all four keys exist,
    // start() must add no writes of its own.
    h.settings.writes.clear();
    h.make().start();
    MainWindow& w = h.window();
    QVERIFY(!h.prompts.last(QStringLiteral("openList")));
    QVERIFY(h.settings.writes.isEmpty());
    QCOMPARE(!w.scene().euroLadder->isHidden(), euroShown);
    QCOMPARE(w.scene().lireLadder->isHidden(), euroShown);
    QCOMPARE(w.euroAction->isChecked(), euroShown);
    QCOMPARE(w.lireAction->isChecked(), !euroShown);
    QCOMPARE(w.soundOnAction->isChecked(), soundChecked);
    QCOMPARE(w.soundOffAction->isChecked(), !soundChecked);
    QCOMPARE(h.sound.names(), themePlayed ? QStringList{"sigl.mp3"} : QStringList{});
    // The stored animation is read but the studio always comes from the game folder.
    w.euroAction->trigger();
    QCOMPARE(h.settings.writes.last(), "Krel/Skin=" + studioMovie(h));
}

void TestMainWindow::soundsFollowTheSoundSetting_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QStringList>("heard"); // the theme, then the first question's three cues
    QTest::newRow("off") << "no" << QStringList{};
    QTest::newRow("on") << "si" << QStringList{"sigl.mp3", "domfa.mp3", "domfa.mp3", "domfa.mp3"};
    QTest::newRow("an odd value is silent") << "forse" << QStringList{};
}

void TestMainWindow::soundsFollowTheSoundSetting() {
    QFETCH(QString, setting);
    QFETCH(QStringList, heard);
    WindowHarness h;
    // Only Sound is pre-set. The expected names are expanded to full paths under the harness
    // folder's sounds/ directory.
    h.settings.write("Krel", "Sound", setting);
    h.startGame();
    QStringList expected;
    for (const QString& name : heard)
        expected << QDir(h.folder.path()).filePath(QStringLiteral("sounds/") + name);
    QCOMPARE(h.sound.played, expected);
}

void TestMainWindow::soundSwitchesFromTheMenu_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("written");
    QTest::newRow("off to on") << "no" << true << "si";
    QTest::newRow("on to off") << "si" << false << "no";
    QTest::newRow("an odd value, off") << "forse" << false << "no";
}

// Like the currency entries: the switch acts at once and writes all four settings.
void TestMainWindow::soundSwitchesFromTheMenu() {
    QFETCH(QString, stored);
    QFETCH(bool, on);
    QFETCH(QString, written);
    WindowHarness h;
    h.settings.write("Krel", "Sound", stored);
    h.startGame();
    MainWindow& w = h.window();
    // Both logs are cleared after startGame, so only what the menu switch itself causes is
    // compared.
    h.settings.writes.clear();
    h.sound.played.clear();
    (on ? w.soundOnAction : w.soundOffAction)->trigger();
    // All four keys are rewritten in order; the stored list is the harness folder's game.dom.
    QCOMPARE(
        h.settings.writes,
        QStringList({"Krel/Ultima_lista_aperta=" + h.folder.filePath("game.dom"),
                     "Krel/Valuta=euro", "Krel/Sound=" + written, "Krel/Skin=" + studioMovie(h)}));
    QCOMPARE(w.soundOnAction->isChecked(), on);
    QCOMPARE(w.soundOffAction->isChecked(), !on);
    // Switching off calls stop once; switching on stops nothing.
    QCOMPARE(h.sound.stops, on ? 0 : 1); // a sound playing stops at once
    // A right answer then plays corfa.mp3 only while the sound is on.
    h.answerRight();
    QCOMPARE(h.sound.names().contains(QStringLiteral("corfa.mp3")), on);
}

void TestMainWindow::sceneScalesWithTheWindow_data() {
    QTest::addColumn<QSize>("client");
    QTest::addColumn<double>("scale");
    // The rows expect the smaller of width/661 and height/464. For 1920×928 the ratios are 2.90
    // and 2.0, giving 2.0. For 1322×1200 they are 2.0 and 2.59, giving 2.0. For 500×300, below the
    // design, the row expects 1.0 rather than a shrink.
    QTest::newRow("design size") << QSize(661, 464) << 1.0;
    QTest::newRow("wide") << QSize(1920, 928) << 2.0;  // the height decides
    QTest::newRow("tall") << QSize(1322, 1200) << 2.0; // the width decides
    QTest::newRow("smaller than design") << QSize(500, 300) << 1.0;
}

// The whole scene scales, keeping its proportions, centred in the window.
void TestMainWindow::sceneScalesWithTheWindow() {
    QFETCH(QSize, client);
    QFETCH(double, scale);
    QCOMPARE(SceneWidget::scaleFor(client), scale);
    WindowHarness h;
    h.startGame();
    MainWindow& w = h.window();
    w.show();
    // Clearing the minimum sizes of the window and its central widget lets the 500×300 row shrink
    // the window below the design size.
    w.centralWidget()->setMinimumSize(0, 0);
    w.setMinimumSize(0, 0);
    // The menu bar height is added so that the central widget below it ends up exactly the client
    // size.
    w.resize(client.width(), client.height() + w.menuBar()->height());
    // The resize goes through the window system, so the check waits until the central widget
    // reports the new size.
    QVERIFY(QTest::qWaitFor([&] { return w.centralWidget()->size() == client; }));
    QCOMPARE(w.scale(), scale);
    const QSize shown = w.scene().gameArea->size();
    QCOMPARE(shown, QSize(qRound(661 * scale), qRound(464 * scale)));
    // Centring uses integer halves. For 1920×928 at scale 2 the scene is 1322×928, so x is
    // (1920−1322)/2 = 299 and y is 0.
    QCOMPARE(w.scene().gameArea->x(), (client.width() - shown.width()) / 2);
    QCOMPARE(w.scene().gameArea->y(), (client.height() - shown.height()) / 2);
    // Every element keeps its design place and font, times the scale.
    const QRect light = w.scene().ladderLights[3]->geometry();
    // This is the fourth ladder light's design corner times the scale, rounded by toPoint.
    QCOMPARE(light.topLeft(),
             (QPointF(twipsRect(7815, 4545, 240, 135).topLeft()) * scale).toPoint());
    // Font sizes scale with the scene; at 2.0 the question font is 19.5 points.
    QCOMPARE(w.scene().questionLabel->font().pointSizeF(), 9.75 * scale);
    QCOMPARE(w.scene().answerLabels[0]->font().pointSizeF(), 9 * scale);
    // The width comes from separately rounded edges, not from width × scale. At scale 2 the edges
    // are 538 and 932 pixels, giving 394; at 1.0 they are 269 and 466, giving 197.
    QCOMPARE(w.scene().answerBars[1]->geometry().width(),
             qRound((4035 + 2955) / 15.0 * scale) - qRound(4035 / 15.0 * scale));
}

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
