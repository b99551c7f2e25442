// The engine's frame and the game core: start-up, settings, loading, new game, question
// display and the clock.
#include "engine/game_engine.h"

#include "core/cipher.h"
#include "core/game_clock.h"
#include "core/question_list.h"
#include "core/text_number.h"
#include "engine/settings_failure_text.h"
#include "lifelines/lifeline_rules.h"
#include "platform/clock.h"
#include "platform/film.h"
#include "platform/random_source.h"
#include "platform/regular_file.h"
#include "platform/settings_store.h"
#include "platform/sound_player.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace {
const QString krelSection = QStringLiteral("Krel");
const QString lastListKey = QStringLiteral("Ultima_lista_aperta");
const QString languageKey = QStringLiteral("Lingua");
const char* const loadFailedText = QT_TRANSLATE_NOOP(
    "GameEngine", "Si è verificato un errore, l'ultima lista caricata ora non esiste più o è "
                  "stata spostata. Selezionare un'altra lista.");

struct TimerSetting {
    QTimer GameEngine::*timer;
    const char* name;
    int interval;
};
} // namespace

GameEngine::GameEngine(Platform platform, HostView& host)
    : platform_(std::move(platform)), host_(host), observers_{&host},
      scores_(*platform_.settings, *platform_.clock) {
    const TimerSetting timers[] = {
        {&GameEngine::suspenseTimer, "suspenseTimer", 1000},
        {&GameEngine::blinkTimer, "blinkTimer", 50},
        {&GameEngine::chequeTimer, "chequeTimer", 15000},
        {&GameEngine::clockTimer, "clockTimer", 1000},
        {&GameEngine::phoneTimer, "phoneTimer", 100},
    };
    for (const TimerSetting& setting : timers) {
        QTimer& t = this->*setting.timer;
        t.setObjectName(QString::fromLatin1(setting.name));
        t.setInterval(platform_.interval(setting.interval));
    }
    connect(&suspenseTimer, &QTimer::timeout, this, &GameEngine::suspenseTick);
    connect(&blinkTimer, &QTimer::timeout, this, &GameEngine::blinkTick);
    connect(&chequeTimer, &QTimer::timeout, this, &GameEngine::chequeTick);
    connect(&clockTimer, &QTimer::timeout, this, &GameEngine::clockTick);
    connect(&phoneTimer, &QTimer::timeout, this, &GameEngine::phoneTick);
    roomPollTimer.setObjectName(QStringLiteral("roomPollTimer"));
    roomPollTimer.setSingleShot(true);
    roomPollTimer.setInterval(platform_.interval(roomPollMs));
    connect(&roomPollTimer, &QTimer::timeout, this, &GameEngine::roomPollEnded);
    heldStepTimer.setSingleShot(true);
    heldStepTimer.setInterval(0);
    connect(&heldStepTimer, &QTimer::timeout, this, &GameEngine::runHeldStep);
    board_.question = startInvitation();
}

GameEngine::~GameEngine() = default;

// --- phases, publishing and modal windows ---------------------------------------------------

void GameEngine::setPhase(Phase phase) {
    phase_ = phase;
    board_.newGameEnabled = acts(Command::NewGame);
    board_.loadListEnabled = gameStarted_ && acts(Command::LoadList);
}

// Every observer gets every board, in the same order; one may detach from inside its render.
void GameEngine::publish() {
    forEachObserver([this](GameObserver& o) { o.render(board_); });
}

void GameEngine::attach(GameObserver& observer) {
    if (std::find(observers_.begin(), observers_.end(), &observer) != observers_.end())
        return;
    observers_.push_back(&observer);
    if (gameStarted_ && board_.questionShown)
        observer.questionShown(questionShownEvent());
    if (openPoll_) {
        const qint64 left = pollVotesAtMs_ - QDateTime::currentMSecsSinceEpoch();
        observer.pollOpened(*openPoll_, int(qMax<qint64>(0, left)));
    }
    if (roomPoll_ != RoomPoll::None) {
        observer.roomPollOpened(roomPollOpenedEvent());
        observer.roomTallied(roomTally());
    }
    if (leaderboard_)
        observer.roomLeaderboard(*leaderboard_);
    observer.render(board_);
}

void GameEngine::detach(GameObserver& observer) {
    if (&observer != &host_)
        observers_.erase(std::remove(observers_.begin(), observers_.end(), &observer),
                         observers_.end());
}

QuestionShown GameEngine::questionShownEvent() const {
    return QuestionShown{inPlay_.number(),
                         board_.question,
                         {board_.answers[0].text, board_.answers[1].text, board_.answers[2].text,
                          board_.answers[3].text},
                         inPlay_.removed};
}

void GameEngine::closePoll() {
    if (!openPoll_ && roomPoll_ == RoomPoll::None)
        return;
    openPoll_.reset();
    roomPollTimer.stop();
    roomPoll_ = RoomPoll::None;
    roomVotes_.clear();
    finalTally_.reset();
    forEachObserver([](GameObserver& o) { o.pollClosed(); });
}

// --- the animation player, as every view shows it --------------------------------------------

void GameEngine::filmMovie(const QString& path) {
    Board::Animation& a = board_.animation;
    a.movie = path;
    a.frame = 0;
    a.playing = false;
    a.positionCue = ++a.cue;
    a.sinceMs = QDateTime::currentMSecsSinceEpoch();
}

void GameEngine::filmPlay() {
    Board::Animation& a = board_.animation;
    a.playing = true;
    ++a.cue;
    a.sinceMs = QDateTime::currentMSecsSinceEpoch();
}

void GameEngine::filmStop() {
    Board::Animation& a = board_.animation;
    a.playing = false;
    ++a.cue;
}

void GameEngine::filmFrame(int frame) {
    Board::Animation& a = board_.animation;
    a.frame = frame;
    a.positionCue = ++a.cue;
    a.sinceMs = QDateTime::currentMSecsSinceEpoch();
}

void GameEngine::leaveModal() {
    if (--modalDepth_ == 0 && heldStep_ != HeldStep::None)
        heldStepTimer.start();
}

bool GameEngine::holdIfModal(HeldStep step) {
    if (modalDepth_ == 0)
        return false;
    heldStep_ = step;
    return true;
}

void GameEngine::runHeldStep() {
    if (modalDepth_ > 0)
        return; // another modal window opened meanwhile; its closing runs the step
    const HeldStep step = std::exchange(heldStep_, HeldStep::None);
    switch (step) {
    case HeldStep::SuspenseEnd:
        suspenseEnded();
        break;
    case HeldStep::BlinkEnd:
        blinkEnded();
        break;
    case HeldStep::ChequeEnd:
        saveHighScore(GameEnded::How::Won);
        endGame();
        break;
    case HeldStep::None:
        break;
    }
}

Prompts::Answer GameEngine::GuardedPrompts::message(const QString& text, const QString& title,
                                                    Buttons buttons, Icon icon) {
    engine_.publish();
    engine_.enterModal();
    const Answer answer = engine_.platform_.prompts->message(text, title, buttons, icon);
    engine_.leaveModal();
    return answer;
}

QString GameEngine::GuardedPrompts::input(const QString& prompt, const QString& title,
                                          const QString& defaultText) {
    engine_.publish();
    engine_.enterModal();
    QString text = engine_.platform_.prompts->input(prompt, title, defaultText);
    engine_.leaveModal();
    return text;
}

QString GameEngine::GuardedPrompts::openList(const QString& startFolder) {
    engine_.publish();
    engine_.enterModal();
    QString path = engine_.platform_.prompts->openList(startFolder);
    engine_.leaveModal();
    return path;
}

// --- start-up and settings ------------------------------------------------------------------

void GameEngine::start() {
    firstGame_ = true;
    SettingsStore& settings = *platform_.settings;
    lastList_ = settings.read(krelSection, lastListKey, QString());
    currencySetting_ = settings.read(krelSection, QStringLiteral("Valuta"), QStringLiteral("euro"));
    soundSetting_ = settings.read(krelSection, QStringLiteral("Sound"), QStringLiteral("no"));
    settings.read(krelSection, QStringLiteral("Skin"), QString());
    languageSetting_ = settings.read(krelSection, languageKey, QString());
    applyLanguage(
        languageFromCode(languageSetting_).value_or(languageForSystem(platform_.uiLanguages)));
    rewordBoard();
    studioMovie_ = platform_.gamePath(QStringLiteral("\\studio.json"));
    board_.soundOn = soundSetting_ != QLatin1String("no");
    board_.currency = currencySetting_ == QLatin1String("euro") ? Currency::Euro : Currency::Lire;
    setPhase(Phase::NoGame);
    publish();
    if (const auto failure = settings.openFailure())
        reportSettingsFailure(*failure, SettingsChange::Opening);
    if (lastList_.isEmpty()) {
        // The very first start plays the sample list of the game folder in the game's language
        // when it is there; a later change of language keeps the list in use.
        const QString sample = platform_.gamePath(currentLanguage() == Language::English
                                                      ? QStringLiteral("\\domande-en.dom")
                                                      : QStringLiteral("\\domande.dom"));
        const QString chosen =
            QFileInfo(sample).isFile() ? sample : guardedPrompts_.openList(platform_.homeFolder);
        if (chosen.isEmpty())
            return;
        lastList_ = chosen;
        saveSettings();
    }
    lightsOff();
    levelSounds_ = 1;
    sound(Sound::ThemeTune);
    filmMovie(platform_.gamePath(QStringLiteral("\\supersorteo.json")));
    filmPlay();
    publish();
}

void GameEngine::saveSettings() {
    storeSettings([this](SettingsValues& s) {
        s.write(krelSection, lastListKey, lastList_);
        s.write(krelSection, QStringLiteral("Valuta"), currencySetting_);
        s.write(krelSection, QStringLiteral("Sound"), soundSetting_);
        s.write(krelSection, QStringLiteral("Skin"), studioMovie_);
        // Absent until the player chooses, so the game follows the computer's language.
        if (!languageSetting_.isEmpty())
            s.write(krelSection, languageKey, languageSetting_);
    });
}

void GameEngine::saveLastList() {
    storeSettings([this](SettingsValues& s) { s.write(krelSection, lastListKey, lastList_); });
}

// A settings file the game was told at start-up it would not write over is not mentioned again
// for each menu choice; a game's score still is.
void GameEngine::storeSettings(const SettingsStore::Edit& edit) {
    const auto failure = platform_.settings->change(edit);
    const auto atOpen = platform_.settings->openFailure();
    if (failure && !(atOpen && atOpen->reason == failure->reason))
        reportSettingsFailure(*failure, SettingsChange::Settings);
}

// One message per failed change; the game goes on.
void GameEngine::reportSettingsFailure(const SettingsFailure& failure, SettingsChange change) {
    guardedPrompts_.message(settingsFailureText(failure, change), QStringLiteral("Krel"),
                            Prompts::Buttons::Ok, Prompts::Icon::Exclamation);
}

void GameEngine::sound(Sound sound, int index) {
    const QString file = soundFile(sound, index);
    if (soundSetting_ != QLatin1String("si") || file.isEmpty())
        return;
    platform_.sound->play(platform_.gamePath(QStringLiteral("\\sounds\\") + file));
}

void GameEngine::setCurrency(Currency currency) {
    if (!acts(Command::Currency))
        return;
    currencySetting_ = currency == Currency::Euro ? QStringLiteral("euro") : QStringLiteral("lire");
    board_.currency = currency;
    saveSettings();
    publish();
}

// Only the words change: every figure, phase, timer and setting stays as it was.
void GameEngine::setLanguage(Language language) {
    if (!acts(Command::Language))
        return;
    languageSetting_ = languageCode(language);
    applyLanguage(language);
    rewordBoard();
    storeSettings(
        [this](SettingsValues& s) { s.write(krelSection, languageKey, languageSetting_); });
    publish();
}

QString GameEngine::startInvitation() {
    return tr("Clicca su \"Nuova Partita\" per iniziare...");
}

// The board's texts that the game writes itself, in the language in use.
void GameEngine::rewordBoard() {
    board_.language = currentLanguage();
    if (!questionShownOnce_)
        board_.question = startInvitation();
    if (call_) {
        const PhoneScript::Parts words = call_->parts();
        const bool complete = phoneChars_ >= callScript_.size();
        callScript_ = call_->text();
        phoneChars_ = complete ? int(callScript_.size())
                               : int(PhoneScript::mapPosition(phoneChars_, callWords_, words));
        callWords_ = words;
        board_.phoneText = callScript_.left(phoneChars_);
    }
}

void GameEngine::setSound(bool on) {
    if (!acts(Command::SoundSwitch))
        return;
    soundSetting_ = on ? QStringLiteral("si") : QStringLiteral("no");
    board_.soundOn = on;
    if (!on)
        platform_.sound->stop();
    saveSettings();
    publish();
}

void GameEngine::help() {
    if (acts(Command::Help))
        host_.openHelp();
}

void GameEngine::about() {
    if (acts(Command::About))
        host_.openAbout();
}

void GameEngine::quit() {
    // Every setting was flushed when it was written; nothing is left to save.
    if (platform_.quit)
        platform_.quit();
}

// --- loading ---------------------------------------------------------------------------------

namespace {
// The list deciphered in memory: the plain text never touches the disk. Only a regular file
// is read, and one larger than the game accepts is refused before it is read.
bool decipherList(const QString& path, QByteArray& plain) {
    RegularFileRead file = readRegularFile(path, maxListBytes);
    if (!file.exists || file.notRegular || file.tooLarge || file.error != 0)
        return false;
    plain = modCrypt::cryptList(std::move(file.bytes));
    return true;
}
} // namespace

// A level without questions.
void GameEngine::shortage(int missingLevel) {
    guardedPrompts_.message(tr("Non esiste nel database selezionato una domanda per il livello %1. "
                               "Provare a aprire un altro database.")
                                .arg(missingLevel + 1),
                            tr("Errore"), Prompts::Buttons::Ok, Prompts::Icon::Critical);
}

// Reads the list once, then draws one record per level into `drawn`; `missingLevel` names a
// level without questions.
GameEngine::DrawOutcome GameEngine::drawQuestions(DrawnQuestions& drawn, int& missingLevel) {
    QByteArray plain;
    if (!decipherList(lastList_, plain))
        return DrawOutcome::Failed;
    const ListScan scan = scanQuestionList(plain);
    if (scan.cutShort || scan.records == 0)
        return DrawOutcome::Failed;
    for (int L = 0; L < questionCount; ++L) {
        const qsizetype offset = drawRecordOffset(scan, L, *platform_.random);
        if (offset < 0) {
            missingLevel = L;
            return DrawOutcome::Shortage;
        }
        const QuestionRecord record = readRecordAt(plain, offset, scan.utf8);
        drawn.questions[L] = record.question();
        for (int a = 0; a < 4; ++a)
            drawn.answers[L][a] = record.answer(a);
        drawn.correct[L] = record.correctAnswer();
        board_.panel.progress = L;
        forEachObserver([this](GameObserver& o) { o.renderNow(board_); });
    }
    return DrawOutcome::Drawn;
}

// Loading is one step: only quitting acts while it runs. The running game is left exactly as
// it was unless a full set of fifteen questions was drawn.
std::optional<DrawnQuestions> GameEngine::loadQuestions() {
    const Phase before = phase_;
    const Board::Panel panelBefore = board_.panel;
    setPhase(Phase::Loading);
    board_.panel.shown = true;
    std::optional<DrawnQuestions> drawn;
    for (;;) {
        board_.panel.progressShown = true;
        DrawnQuestions candidate;
        int missingLevel = -1;
        const DrawOutcome outcome = drawQuestions(candidate, missingLevel);
        if (outcome == DrawOutcome::Drawn) {
            board_.panel.progressShown = false;
            drawn = std::move(candidate);
            break;
        }
        // Either way the player may choose another list, which is loaded and checked alike.
        if (outcome == DrawOutcome::Shortage)
            shortage(missingLevel);
        else
            guardedPrompts_.message(tr(loadFailedText), tr("Errore"), Prompts::Buttons::Ok,
                                    Prompts::Icon::Critical);
        const QString chosen = guardedPrompts_.openList(platform_.homeFolder);
        if (chosen.isEmpty())
            break;
        lastList_ = chosen;
        saveLastList();
    }
    if (!drawn) {
        board_.panel = panelBefore;
        setPhase(before);
        publish();
    }
    return drawn;
}

// --- new game and question display ----------------------------------------------------------

QString GameEngine::namePrompt(bool welcome) {
    const QString title = tr("Inserisci il tuo nome:");
    if (welcome)
        return guardedPrompts_.input(
            tr("Benvenuto/a su Krel!\r\nConosci le regole? Puoi sempre e comunque "
               "consultare l'help. Ora sei pronto per giocare. \r\n\r\nDigita il tuo "
               "nome:"),
            title, QString());
    return guardedPrompts_.input(tr("Digita il tuo nome:"), title, playerName_);
}

void GameEngine::newGame() {
    if (!acts(Command::NewGame))
        return;
    const bool welcome = firstGame_;
    const QString name = namePrompt(welcome);
    if (name.isEmpty() || !acts(Command::NewGame))
        return;
    if (startGame(name) && welcome)
        firstGame_ = false;
}

// Draws a new game's questions; only when they are all there does the running game (not
// scored) give way to the new one.
bool GameEngine::startGame(const QString& name) {
    std::optional<DrawnQuestions> drawn = loadQuestions();
    if (!drawn)
        return false;
    endBelongings();
    newRoomGame();
    playerName_ = name;
    filmFrame(0);
    filmStop();
    drawn_ = std::move(*drawn);
    // The load ends on question 1 and the new game shows it once more, its sound with it.
    showQuestion(0);
    showQuestion(0);
    showName(playerName_);
    lightsOff();
    lifelinesForNewGame();
    board_.questionShown = true;
    board_.walkAwayEnabled = true;
    gameStarted_ = true;
    scored_ = false;
    setPhase(Phase::Asking);
    startClock();
    showAnswers();
    sound(Sound::NewGame);
    filmMovie(studioMovie_);
    filmPlay();
    publish();
    return true;
}

// Each lifeline once more, unused and ready.
void GameEngine::lifelinesForNewGame() {
    for (const LifelineRow& row : lifelineTable)
        board_.lifeline(row.id) = {false, true};
}

void GameEngine::loadList() {
    if (!acts(Command::LoadList))
        return;
    const QString chosen = guardedPrompts_.openList(platform_.homeFolder);
    if (chosen.isEmpty() || !acts(Command::LoadList))
        return;
    lastList_ = chosen;
    saveLastList();
    // With no game running the list is only chosen: the next game uses it.
    if (phase_ == Phase::NoGame || phase_ == Phase::Ended)
        return;
    const bool atFirstQuestion = inPlay_.index == 0;
    if (atFirstQuestion) {
        const bool welcome = firstGame_;
        playerName_ = namePrompt(welcome);
        if (welcome)
            firstGame_ = false;
        showName(QStringLiteral("...") + playerName_ + QStringLiteral("..."));
    }
    filmFrame(0);
    std::optional<DrawnQuestions> drawn = loadQuestions();
    if (!drawn)
        return;
    // The game goes on from question 1 of the new list: same player, same clock, used lifelines
    // stay used; what belonged to the questions before goes.
    endBelongings();
    lightsOff();
    drawn_ = std::move(*drawn);
    showQuestion(0);
    setPhase(Phase::Asking);
    if (atFirstQuestion) {
        for (Board::Answer& a : board_.answers)
            a.enabled = true;
        board_.walkAwayEnabled = true;
        for (Board::Lifeline& l : board_.lifelines)
            l.enabled = true;
        sound(Sound::NewGame);
    }
    filmFrame(0);
    filmMovie(studioMovie_);
    filmPlay();
    publish();
}

// Shows the question of ladder row `index`; after a right answer the blink of the answered
// question's bar runs first.
void GameEngine::showQuestion(int index) {
    if (index > 14 || index < 0)
        return;
    nextIndex_ = index;
    if (index >= 1) {
        startBlink(Verdict::Right);
        return;
    }
    finishShowingQuestion();
}

void GameEngine::finishShowingQuestion() {
    hideBars();
    hideVerdictTexts();
    board_.panel.finalAnswer = false;
    board_.panel.shown = false;
    filmFrame(665);
    filmPlay();
    const int index = nextIndex_;
    inPlay_ = QuestionInPlay{
        index, drawn_.questions[index], drawn_.answers[index], drawn_.correct[index], {}};
    for (int i = 0; i < index; ++i)
        board_.ladderLights[i] = true;
    board_.currentStep = index;
    board_.question = upperFirst(inPlay_.question);
    questionShownOnce_ = true;
    for (int i = 0; i < 4; ++i) {
        Board::Answer& a = board_.answers[i];
        const QString& text = inPlay_.answers[i];
        a.small = text.size() > longAnswerChars;
        a.letterShown = true;
        a.enabled = true;
        a.text = upperFirst(text);
    }
    roomQuestionShown();
    tell(&GameObserver::questionShown, questionShownEvent());
    if (levelSounds_ >= 1)
        sound(Sound::Question);
}

void GameEngine::startClock() {
    clockTicks_ = 0;
    startTime_ = platform_.clock->timeOfDay();
    board_.clockText = clockText(0, timeSeparator(QLocale()));
    clockTimer.start();
    board_.clockShown = true;
    board_.creditShown = false;
}

void GameEngine::clockTick() {
    ++clockTicks_;
    const int seconds = elapsedSeconds(startTime_, platform_.clock->timeOfDay());
    board_.clockText = clockText(seconds, timeSeparator(QLocale()));
    publish();
}
