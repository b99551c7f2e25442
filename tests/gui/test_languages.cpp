// The game in English and in Italian: every text on screen in the language chosen, a change of
// language in the middle of a game that changes nothing but the words, and stored data that
// never depends on the language.
#include "window_harness.h"

#include "core/language.h"
#include "lifelines/poll_window.h"
#include "scores/high_window.h"
#include "ui/about_window.h"
#include "ui/fonts.h"
#include "ui/help_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// A source text of the translation file that reads differently in English.
struct ItalianText {
    QString source;
    QRegularExpression whole; // the text with its %1.. filled by anything
};

// The translation file's Italian texts that English changes; texts the same in both languages
// ("Euro", "NO") are not Italian on an English screen.
QList<ItalianText> italianOnlyTexts() {
    QFile file(QStringLiteral(KREL_TRANSLATIONS_TS));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the translation file");
    QXmlStreamReader xml(&file);
    QList<ItalianText> texts;
    QString source, translation, *reading = nullptr;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("source"))
                reading = &source;
            else if (xml.name() == QLatin1String("translation"))
                reading = &translation;
            else if (xml.name() == QLatin1String("byte") && reading)
                *reading +=
                    QChar(xml.attributes().value(QLatin1String("value")).mid(1).toInt(nullptr, 16));
            else if (xml.name() == QLatin1String("message"))
                source.clear(), translation.clear();
        } else if (xml.isCharacters() && reading) {
            *reading += xml.text();
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("source") || xml.name() == QLatin1String("translation"))
                reading = nullptr;
            if (xml.name() == QLatin1String("message") && source != translation) {
                QString pattern = QRegularExpression::escape(source);
                pattern.replace(QRegularExpression(QStringLiteral("%\\d")), QStringLiteral(".*"));
                texts.push_back(
                    {source, QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                                                QRegularExpression::DotMatchesEverythingOption)});
            }
        }
    }
    if (xml.hasError() || texts.size() < 50)
        qFatal("the translation file does not read as one");
    return texts;
}

// Every text a window shows or names: title, captions, buttons, edits, menus and what a screen
// reader hears.
QStringList textsOf(QWidget* window) {
    QStringList texts{window->windowTitle()};
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        if (!w->isVisibleTo(window) && w != window)
            continue;
        texts << w->accessibleName();
        if (auto* label = qobject_cast<Label*>(w))
            texts << label->caption();
        else if (auto* qlabel = qobject_cast<QLabel*>(w))
            texts << qlabel->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            texts << button->text();
        else if (auto* edit = qobject_cast<QTextEdit*>(w))
            texts << edit->toPlainText();
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
            texts << plain->toPlainText();
    }
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        QList<QAction*> actions = main->menuBar()->actions();
        while (!actions.isEmpty()) {
            QAction* a = actions.takeFirst();
            texts << a->text();
            if (a->menu())
                actions << a->menu()->actions();
        }
    }
    texts.removeAll(QString());
    return texts;
}

// Fails the test with the first text that is Italian source text, whole or inside a longer one.
void checkNoItalian(const QStringList& shown, const char* where) {
    static const QList<ItalianText> italian = italianOnlyTexts();
    for (const QString& text : shown)
        for (const ItalianText& it : italian) {
            const bool inside = it.source.size() >= 12 && !it.source.contains(QLatin1Char('%')) &&
                                text.contains(it.source);
            if (inside || it.whole.match(text).hasMatch())
                QFAIL(qPrintable(QStringLiteral("%1: Italian text on an English screen: \"%2\"")
                                     .arg(QLatin1String(where), text)));
        }
}

// What a game is, apart from its words.
QStringList boardFacts(const Board& b) {
    QStringList facts{b.question, b.name, b.clockText};
    for (int i = 0; i < 4; ++i)
        facts << QStringLiteral("%1 %2 %3 %4 %5 %6")
                     .arg(b.answers[i].text)
                     .arg(b.answers[i].enabled)
                     .arg(b.answers[i].letterShown)
                     .arg(b.bars[i].shown)
                     .arg(int(b.bars[i].colour))
                     .arg(b.answers[i].textShown);
    facts << QStringLiteral("panel %1 %2 %3 %4 %5")
                 .arg(b.panel.shown)
                 .arg(b.panel.finalAnswer)
                 .arg(b.panel.suspense)
                 .arg(b.panel.right)
                 .arg(b.panel.wrong);
    for (int i = 0; i < 15; ++i)
        facts << QString::number(b.ladderLights[i]);
    for (const auto& l : b.lifelines)
        facts << QStringLiteral("lifeline %1 %2").arg(l.used).arg(l.enabled);
    facts << QString::number(b.currentStep) << QString::number(b.walkAwayEnabled)
          << QString::number(int(b.currency)) << QString::number(b.soundOn)
          << QString::number(b.phoneTextShown) << QString::number(b.filmShown);
    return facts;
}

// The stored settings apart from the language choice itself: every write, in order.
QStringList storedWithoutLanguage(const MemorySettings& settings) {
    QStringList writes = settings.writes;
    writes.removeIf([](const QString& w) {
        return w.startsWith(QLatin1String("Krel/Lingua="), Qt::CaseInsensitive);
    });
    return writes;
}

// With KREL_SHOTS set, the windows of the game are saved there to be looked at.
void shoot(QWidget* window, const QString& name) {
    const QString folder = qEnvironmentVariable("KREL_SHOTS");
    if (!folder.isEmpty() && window)
        window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

struct Played {
    QStringList shown;    // every text on screen along the way
    QStringList messages; // the game's messages, in order
    QStringList stored;
};

// One game with every lifeline, six right answers and a walk-away, the high scores, help and
// about: the same moves and draws in whichever language.
Played playWholeGame(WindowHarness& h, const QString& shots) {
    Played played;
    h.prompts.onShown = [&](const ScriptedPrompts::Shown& s) { played.shown << s.text << s.title; };
    h.onHighWindow = [&](HighScoreWindow& high) {
        played.shown << textsOf(&high);
        shoot(&high, shots + QStringLiteral("-high-scores"));
    };
    h.startGame(QStringLiteral("Mara"));
    // The clock is ticked by hand, so both games take the same time and score alike.
    h.engine().clockTimer.stop();
    MainWindow& w = h.window();
    w.show();
    QCoreApplication::sendPostedEvents(); // the start's change of language reaches the window
    played.shown << textsOf(&w);
    h.answerRight(2);
    h.prompts.yes = {true};
    w.scene().lifelineButton(LifelineId::FiftyFifty)->clicked();
    h.prompts.yes = {true};
    w.scene().lifelineButton(LifelineId::Poll)->clicked();
    if (PollWindow* poll = w.pollWindow()) {
        played.shown << textsOf(poll);
        if (!QTest::qWaitFor([&] { return poll->waitCover->isHidden(); }))
            qWarning("the poll's votes did not show");
        played.shown << textsOf(poll);
        shoot(poll, shots + QStringLiteral("-poll"));
    }
    h.answerRight(2);
    h.prompts.yes = {true};
    h.prompts.inputs.push_back(QStringLiteral("Teo"));
    w.scene().lifelineButton(LifelineId::Phone)->clicked();
    h.runUntil([&] { return !h.engine().phoneTimer.isActive(); });
    played.shown << textsOf(&w);
    w.scene().answerLabels[0]->clicked();
    played.shown << textsOf(&w);
    shoot(&w, shots + QStringLiteral("-main"));
    w.scene().noButton->click();
    h.answerRight(2);
    tick(h.engine().clockTimer, 95);
    h.prompts.yes = {true, false};
    w.scene().walkAwayClicked();
    played.shown << textsOf(&w);
    w.helpAction->trigger();
    w.aboutAction->trigger();
    played.shown << textsOf(w.helpWindow()) << textsOf(w.aboutWindow());
    shoot(w.helpWindow(), shots + QStringLiteral("-help"));
    played.messages = h.prompts.messageTexts();
    // Each game has its own folder; the paths stored in it are the same apart from that.
    played.stored = storedWithoutLanguage(h.settings)
                        .replaceInStrings(h.folder.path(), QStringLiteral("<folder>"));
    return played;
}

} // namespace

class TestLanguages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontFallbacks(); }
    void cleanup() { applyLanguage(Language::Italian); }
    void languageComesFromTheKeyOrTheComputer_data();
    void languageComesFromTheKeyOrTheComputer();
    void wholeGameInEnglishStoresWhatItalianStores();
    void switchingMidGameChangesOnlyTheWords_data();
    void switchingMidGameChangesOnlyTheWords();
    void phoneCallReworded();
    void emptyScoreEntryShowsInTheLanguage();
};

void TestLanguages::languageComesFromTheKeyOrTheComputer_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("computer");
    QTest::addColumn<QString>("invitation");
    QTest::addColumn<QString>("sampleList");
    const QString english = QStringLiteral("Click \"New Game\" to start...");
    const QString italian = QStringLiteral("Clicca su \"Nuova Partita\" per iniziare...");
    QTest::newRow("English computer")
        << QString() << QStringList{"en-GB", "it-IT"} << english << "domande-en.dom";
    QTest::newRow("American, underscored")
        << QString() << QStringList{"en_US"} << english << "domande-en.dom";
    QTest::newRow("Italian computer")
        << QString() << QStringList{"it-IT", "en-GB"} << italian << "domande.dom";
    QTest::newRow("German computer")
        << QString() << QStringList{"de-DE"} << italian << "domande.dom";
    QTest::newRow("no languages") << QString() << QStringList{} << italian << "domande.dom";
    QTest::newRow("chosen Italian, English computer")
        << "it" << QStringList{"en-GB"} << italian << "domande.dom";
    QTest::newRow("chosen English, Italian computer")
        << "en" << QStringList{"it-IT"} << english << "domande-en.dom";
    QTest::newRow("unknown choice") << "fr" << QStringList{"en-GB"} << english << "domande-en.dom";
}

// The first start takes the sample list of its language; the key is written only when chosen.
void TestLanguages::languageComesFromTheKeyOrTheComputer() {
    QFETCH(QString, stored);
    QFETCH(QStringList, computer);
    QFETCH(QString, invitation);
    QFETCH(QString, sampleList);
    WindowHarness h;
    h.uiLanguages = computer;
    if (!stored.isEmpty())
        h.settings.write(QStringLiteral("Krel"), QStringLiteral("Lingua"), stored);
    for (const char* name : {"domande.dom", "domande-en.dom"})
        h.writeList(QString::fromLatin1(name), Harness::oneRecordPerLevel());
    h.make();
    h.engine().start();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(h.window().scene().questionLabel->caption(), invitation);
    QVERIFY(h.settings.read(QStringLiteral("Krel"), QStringLiteral("Ultima_lista_aperta"), {})
                .endsWith(QLatin1Char('/') + sampleList));
    QCOMPARE(h.settings.read(QStringLiteral("Krel"), QStringLiteral("Lingua"), QStringLiteral("-")),
             stored.isEmpty() ? QStringLiteral("-") : stored);
}

void TestLanguages::wholeGameInEnglishStoresWhatItalianStores() {
    WindowHarness italian;
    const Played inItalian = playWholeGame(italian, QStringLiteral("it"));
    QVERIFY(!italian.stuck);

    WindowHarness english;
    english.settings.write(QStringLiteral("Krel"), QStringLiteral("Lingua"), QStringLiteral("en"));
    english.settings.writes.clear();
    const Played inEnglish = playWholeGame(english, QStringLiteral("en"));
    QVERIFY(!english.stuck);
    checkNoItalian(inEnglish.shown, "English game");
    // A few texts written out: numbers grouped the English way, the empty entry in English.
    QVERIFY(inEnglish.messages.contains(QStringLiteral(
        "You leave with 1,000 Euro. Just remember: it takes courage to reach the million...")));
    QVERIFY(inItalian.messages.contains(QStringLiteral(
        "Te ne vai con 1.000 Euro. Ti ricordo che per arrivare al milione ci vuole coraggio...")));
    QVERIFY(inEnglish.shown.contains(QStringLiteral("YES")));
    QVERIFY(inEnglish.shown.join(u'\n').contains(QStringLiteral(" Empty")));
    QVERIFY(!inItalian.shown.join(u'\n').contains(QStringLiteral(" Empty")));
    QCOMPARE(english.window().scene().questionLabel->caption(),
             italian.window().scene().questionLabel->caption());
    // The scores, the date, the list and every other key: the same bytes in both languages.
    QVERIFY(inItalian.stored.join(u'\n').contains(QStringLiteral("Score/Genera/1name=Mara")));
    QCOMPARE(inEnglish.stored, inItalian.stored);
    QCOMPARE(inEnglish.messages.size(), inItalian.messages.size());
}

void TestLanguages::switchingMidGameChangesOnlyTheWords_data() {
    QTest::addColumn<QString>("moment");
    QTest::newRow("asking") << "asking";
    QTest::newRow("confirming") << "confirming";
    QTest::newRow("poll window open") << "poll";
    QTest::newRow("poll window voted") << "poll voted";
}

void TestLanguages::switchingMidGameChangesOnlyTheWords() {
    QFETCH(QString, moment);
    WindowHarness h;
    h.startGame();
    MainWindow& w = h.window();
    w.show();
    h.answerRight(6);
    if (moment == QLatin1String("confirming"))
        w.scene().answerLabels[2]->clicked();
    if (moment.startsWith(QLatin1String("poll"))) {
        h.prompts.yes = {true};
        w.scene().lifelineButton(LifelineId::Poll)->clicked();
        QVERIFY(w.pollWindow());
        if (moment == QLatin1String("poll voted"))
            QVERIFY(QTest::qWaitFor([&] { return w.pollWindow()->waitCover->isHidden(); }));
    }
    const auto windows = [&] {
        QList<QWidget*> open{&w};
        if (w.pollWindow())
            open << w.pollWindow();
        return open;
    };
    const auto shown = [&] {
        QStringList texts;
        for (QWidget* window : windows())
            texts << textsOf(window);
        return texts;
    };
    const QStringList italianTexts = shown();
    const QStringList facts = boardFacts(h.board());
    const Phase phase = h.phase();
    const QStringList stored = storedWithoutLanguage(h.settings);
    const int prompts = h.prompts.shown.size();
    const QString voteCaption = w.pollWindow() ? w.pollWindow()->shareLabels[1]->caption() : "";

    w.englishAction->trigger();
    QCoreApplication::sendPostedEvents();
    checkNoItalian(shown(), "after switching to English");
    QVERIFY(w.englishAction->isChecked() && !w.italianAction->isChecked());
    QCOMPARE(h.phase(), phase);
    QCOMPARE(boardFacts(h.board()), facts);
    QCOMPARE(h.prompts.shown.size(), prompts);
    QCOMPARE(h.settings.read(QStringLiteral("Krel"), QStringLiteral("Lingua"), {}), "en");
    // Every other key keeps its value.
    const auto values = [](const QStringList& writes) {
        QMap<QString, QString> last;
        for (const QString& w : writes)
            last[w.section(u'=', 0, 0)] = w.section(u'=', 1);
        return last;
    };
    QCOMPARE(values(storedWithoutLanguage(h.settings)), values(stored));
    if (w.pollWindow())
        QCOMPARE(w.pollWindow()->shareLabels[1]->caption(), voteCaption);
    if (moment == QLatin1String("confirming"))
        QCOMPARE(w.scene().yesButton->text(), QStringLiteral("YES"));

    w.italianAction->trigger();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(shown(), italianTexts);
    QCOMPARE(boardFacts(h.board()), facts);
    QCOMPARE(h.settings.read(QStringLiteral("Krel"), QStringLiteral("Lingua"), {}), "it");
    // The game goes on from where it was.
    if (moment == QLatin1String("confirming"))
        w.scene().noButton->click();
    h.pickAndConfirm(true);
    h.runUntil([&] { return h.phase() == Phase::Asking; });
    QCOMPARE(h.engine().level(), 7);
}

// A call typing when the language changes goes on in the new words from the same part of the
// call, and its closing sound still comes once, as its closing line begins.
void TestLanguages::phoneCallReworded() {
    WindowHarness h;
    h.soundOn();
    h.startGame();
    MainWindow& w = h.window();
    h.answerRight(3);
    h.prompts.yes = {true};
    h.prompts.inputs.push_back(QStringLiteral("Teo"));
    w.scene().lifelineButton(LifelineId::Phone)->clicked();
    GameEngine& game = h.engine();
    game.phoneTimer.stop();
    tick(game.phoneTimer, 40); // into the friend's words
    const QString italianSoFar = w.scene().phoneLabel->caption();
    QVERIFY(italianSoFar.startsWith(QStringLiteral("CI STIAMO CONNETTENDO...\r\n\r\nTeo: ")));
    w.englishAction->trigger();
    QCoreApplication::sendPostedEvents();
    const QString englishSoFar = w.scene().phoneLabel->caption();
    QVERIFY2(englishSoFar.startsWith(QStringLiteral("CONNECTING...\r\n\r\nTeo: ")),
             qPrintable(englishSoFar));
    // The same number of the friend's characters, the same draws: only the words differ.
    QCOMPARE(englishSoFar.size() - englishSoFar.indexOf(QStringLiteral("Teo: ")),
             italianSoFar.size() - italianSoFar.indexOf(QStringLiteral("Teo: ")));
    h.sound.played.clear();
    QStringList typed;
    while (w.scene().phoneLabel->caption().size() < 2000 && typed.size() < 2000) {
        const QString before = w.scene().phoneLabel->caption();
        tick(game.phoneTimer);
        typed << before;
        if (w.scene().phoneLabel->caption() == before)
            break;
    }
    const QString call = w.scene().phoneLabel->caption();
    QVERIFY2(call.endsWith(QStringLiteral("\r\n\r\nEND OF CALL.")), qPrintable(call));
    QCOMPARE(h.sound.names().count(QStringLiteral("finfa.mp3")), 1);
}

// "Vuoto" with no score is the empty entry, shown in the player's language; a player really
// called Vuoto with a score keeps the name.
void TestLanguages::emptyScoreEntryShowsInTheLanguage() {
    ScoreTable table;
    table.fill({emptyName, QStringLiteral("0")});
    table[0] = {QStringLiteral("Vuoto"), QStringLiteral("1234")};
    applyLanguage(Language::English);
    const QString english = scoreListText(table);
    // Twenty characters a line: rank, name, the gap, the score.
    QVERIFY(english.contains(QStringLiteral("\r\n1. Vuoto") + QString(8, u' ') + "1234"));
    QVERIFY(english.contains(QStringLiteral("\r\n2. Empty") + QString(11, u' ') + "0"));
    applyLanguage(Language::Italian);
    const QString italian = scoreListText(table);
    QVERIFY(italian.contains(QStringLiteral("\r\n2. Vuoto") + QString(11, u' ') + "0"));
    QVERIFY(!italian.contains(QStringLiteral("Empty")));
}

QTEST_MAIN(TestLanguages)
#include "test_languages.moc"
