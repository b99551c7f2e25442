// Form1's game core: start-up, sound, the question list, new game, question display, clock.
#include "ui/form1.h"

#include "core/cipher.h"
#include "core/game_clock.h"
#include "core/question_list.h"
#include "core/text_number.h"
#include "lifelines/lifeline_rules.h"
#include "platform/clock.h"
#include "platform/film.h"
#include "platform/prompts.h"
#include "platform/random_source.h"
#include "platform/settings_store.h"
#include "platform/sound_player.h"

#include <QCoreApplication>
#include <QFile>
#include <QProgressBar>

namespace {
const QString krelSection = QStringLiteral("Krel");
const QString lastListKey = QStringLiteral("Ultima_lista_aperta");
const QString loadFailedText =
    QStringLiteral("Si è verificato un errore, l'ultima lista caricata ora non esiste più o è "
                   "stata spostata. Selezionare un'altra lista.");
} // namespace

void Form1::Form_Load() {
    firstGame = true;
    SettingsStore& settings = *platform_.settings;
    lastList = settings.read(krelSection, lastListKey, QString());
    currency = settings.read(krelSection, QStringLiteral("Valuta"), QStringLiteral("euro"));
    soundSetting = settings.read(krelSection, QStringLiteral("Sound"), QStringLiteral("no"));
    settings.read(krelSection, QStringLiteral("Skin"), QString());
    studioMovie = gameFile(QStringLiteral("\\studio.json"));
    durantee = studioMovie;
    disattivo->setChecked(soundSetting == QLatin1String("no"));
    attiva->setChecked(soundSetting != QLatin1String("no"));
    showCurrency();
    if (lastList.isEmpty()) {
        const QString chosen = platform_.prompts->openList(platform_.gameFolder);
        if (chosen.isEmpty())
            return;
        lastList = chosen;
        saveSettings();
    }
    gameStatus = QStringLiteral("in corso");
    hideLights();
    levelSounds = 1;
    playSound(gameFile(QStringLiteral("\\sounds\\sigl.mp3")));
    level = 0;
    film->setMovie(gameFile(QStringLiteral("\\supersorteo.json")));
    film->play();
}

void Form1::playSound(const QString& path) {
    if (soundSetting != QLatin1String("si"))
        return;
    platform_.sound->play(path);
}

void Form1::sound(const QString& name) {
    playSound(gameFile(QStringLiteral("\\sounds\\") + name));
}

// The name label grows around its place to fit the name, staying inside the game area.
void Form1::showName(const QString& caption) {
    nome->setCaption(caption);
    const QRect design = twipsRect(8550, 435, 135, 345);
    const int limit = twipsToPixels(9915 - 7230);
    const int width = qMin(nome->fontMetrics().horizontalAdvance(caption) + 8, limit);
    const int left =
        qBound(twipsToPixels(7230), design.center().x() - width / 2, twipsToPixels(9915) - width);
    nome->setGeometry(left, design.top(), qMax(width, design.width()), design.height());
}

void Form1::hideLights() {
    for (PictureBox* light : lucina)
        light->hide();
}

// The list deciphered in memory: the plain text never touches the disk. A list larger than
// the game accepts is refused before it is read, also when it is no regular file.
bool Form1::decipherList(const QString& path, QByteArray& plain) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxListBytes)
        return false;
    if (file.isSequential()) {
        plain.clear();
        while (plain.size() <= maxListBytes) {
            const QByteArray chunk = file.read(1 << 20);
            if (chunk.isEmpty())
                break;
            plain += chunk;
        }
    } else {
        plain = file.read(file.size() + 1);
    }
    if (file.error() != QFileDevice::NoError || plain.size() > maxListBytes)
        return false;
    plain = modCrypt::cryptList(std::move(plain));
    return true;
}

// A level without questions: the new list takes effect at the next start, so the game ends.
void Form1::shortage(int missingLevel) {
    platform_.prompts->message(
        QStringLiteral("Non esiste nel database selezionato una domanda per il livello %1. "
                       "Provare a aprire un altro database.")
            .arg(missingLevel + 1),
        QStringLiteral("Errore"), Prompts::Buttons::Ok, Prompts::Icon::Critical);
    const QString chosen = platform_.prompts->openList(QString());
    if (chosen.isEmpty())
        return;
    lastList = chosen;
    platform_.settings->write(krelSection, lastListKey, lastList);
    quitting_ = true;
    platform_.quit();
}

// Reads the list once, then draws one record per level into the tables.
Form1::LoadOutcome Form1::drawQuestionList() {
    QByteArray plain;
    if (!decipherList(lastList, plain))
        return LoadOutcome::Failed;
    const ListScan scan = scanQuestionList(plain);
    if (scan.cutShort || scan.records == 0)
        return LoadOutcome::Failed;
    for (int L = 0; L < questionCount; ++L) {
        const qsizetype offset = drawRecordOffset(scan, L, *platform_.random);
        if (offset < 0) {
            shortage(L);
            return LoadOutcome::Abandoned;
        }
        const QuestionRecord record = readRecordAt(plain, offset, scan.utf8);
        questions[L] = record.question();
        for (int a = 0; a < 4; ++a)
            answers[a][L] = record.answer(a);
        correctAnswers[L] = record.correctAnswer();
        ProgressBar1->setValue(L);
        QCoreApplication::processEvents();
        if (quitting_)
            return LoadOutcome::Abandoned;
    }
    return LoadOutcome::Loaded;
}

bool Form1::loadQuestionList() {
    loading_ = true;
    bool loaded = false;
    for (;;) {
        ProgressBar1->show();
        const LoadOutcome outcome = drawQuestionList();
        if (outcome == LoadOutcome::Loaded) {
            ProgressBar1->hide();
            level = 0;
            abandonPendingSteps();
            loaded = true;
            break;
        }
        if (outcome == LoadOutcome::Abandoned)
            break;
        platform_.prompts->message(loadFailedText, QStringLiteral("Errore"), Prompts::Buttons::Ok,
                                   Prompts::Icon::Critical);
        const QString chosen = platform_.prompts->openList(QString());
        if (chosen.isEmpty())
            break;
        lastList = chosen;
        platform_.settings->write(krelSection, lastListKey, lastList);
    }
    loading_ = false;
    if (loaded)
        showQuestion();
    return loaded;
}

QString Form1::namePrompt() {
    const QString title = QStringLiteral("Inserisci il tuo nome:");
    if (firstGame)
        return platform_.prompts->input(
            QStringLiteral("Benvenuto/a su Krel!\r\nConosci le regole? Puoi sempre e comunque "
                           "consultare l'help. Ora sei pronto per giocare. \r\n\r\nDigita il tuo "
                           "nome:"),
            title, QString());
    return platform_.prompts->input(QStringLiteral("Digita il tuo nome:"), title, playerName);
}

void Form1::loadnewlistClick() {
    if (loading_)
        return;
    const QString chosen = platform_.prompts->openList(QString());
    if (chosen.isEmpty())
        return;
    lastList = chosen;
    platform_.settings->write(krelSection, lastListKey, lastList);
    if (level == 0) {
        const bool welcome = firstGame;
        playerName = namePrompt();
        if (welcome)
            firstGame = false;
        showName(QStringLiteral("...") + playerName + QStringLiteral("..."));
        film->rewind();
        Picture1->show();
        loadQuestionList();
        Picture1->hide();
        for (int i = 0; i < 4; ++i) {
            posss[i]->setEnabled(true);
            Label1[i]->setEnabled(true);
        }
        enableAll(telefonata, esci, cinquanta);
        sound(QStringLiteral("domfa.mp3"));
        film->rewind();
        film->setMovie(studioMovie);
        film->play();
        pubblico->setEnabled(true);
    } else {
        film->rewind();
        Picture1->show();
        loadQuestionList();
        Picture1->hide();
        film->rewind();
        film->setMovie(studioMovie);
        film->play();
    }
}

void Form1::starrtClick() {
    if (loading_)
        return;
    for (Shape* bar : Shape1) {
        bar->setBorderColour(esatta->textColour());
        bar->setFillColour(esatta->textColour());
    }
    hideAll(definitiva, esatta, risposta, sbagliata, Picture1);
    if (firstGame) {
        playerName = namePrompt();
        if (playerName.isEmpty())
            return;
        newGame();
        firstGame = false;
    } else {
        playerName = namePrompt();
        newGame();
    }
}

void Form1::newGame() {
    if (playerName.isEmpty())
        return;
    abandonPendingSteps();
    film->rewind();
    film->stop();
    clearQuestionTables();
    Picture1->show();
    const bool loaded = loadQuestionList();
    Picture1->hide();
    // Without a full set of questions there is nothing to play.
    if (!loaded || quitting_)
        return;
    showQuestion();
    showName(playerName);
    level = 0;
    hideLights();
    showAll(telefonata, pubblico, domanda, cinquanta);
    enableAll(telefonata, esci, pubblico, cinquanta);
    gameStatus = QStringLiteral("in gioco");
    startClock();
    for (int i = 0; i < 4; ++i) {
        posss[i]->setEnabled(true);
        posss[i]->show();
        Label1[i]->setEnabled(true);
        Label1[i]->show();
    }
    sound(QStringLiteral("domfa.mp3"));
    film->setMovie(studioMovie);
    film->play();
    domanda->setEnabled(true);
    loadnewlist->setEnabled(true);
}

void Form1::clearQuestionTables() {
    for (int a = 0; a < 4; ++a) {
        for (int L = 0; L < questionCount; ++L) {
            questions[L].clear();
            answers[a][L].clear();
            correctAnswers[L] = 0;
        }
    }
}

void Form1::showQuestion() {
    if (level > 14 || level < 0)
        return;
    if (level >= 1) {
        startBlink();
        if (!awaitPhase())
            return;
    }
    for (Shape* bar : Shape1)
        bar->hide();
    hidePrompt();
    Picture1->hide();
    film->gotoFrame(665);
    film->play();
    for (int i = 0; i < level; ++i)
        lucina[i]->show();
    domanda->setCaption(upperFirst(questions[level]));
    for (int i = 0; i < 4; ++i) {
        const QString& text = answers[i][level];
        posss[i]->setPointSize(text.size() > longAnswerChars ? 8 : 9);
        Label1[i]->show();
        Label1[i]->setEnabled(true);
        posss[i]->setEnabled(true);
        posss[i]->setCaption(upperFirst(text));
    }
    difficoltaw = QString::number(level);
    giusta = QString::number(correctAnswers[level]);
    if (levelSounds >= 1)
        sound(bandSound(questionSounds, level));
}

void Form1::startClock() {
    startTime = platform_.clock->timeOfDay();
    crono.start();
    cronos->show();
    Label2->hide();
}

void Form1::cronoTick() {
    ++clockTicks;
    const int seconds = elapsedSeconds(startTime, platform_.clock->timeOfDay());
    cronos->setCaption(clockText(seconds, timeSeparator(QLocale())));
}
