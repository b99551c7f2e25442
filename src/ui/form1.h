#pragma once

#include "answering/prize_ladder.h"
#include "platform/film.h"
#include "platform/platform.h"
#include "scores/score_store.h"
#include "ui/elements.h"

#include <QMainWindow>
#include <QPointer>
#include <QTime>
#include <QTimer>

#include <array>
#include <memory>

class QAction;
class QProgressBar;
class QPushButton;
class Film;
class Form2;
class Form3;
class High;
class frmSplash;

// The main window: the game area, the menus, the timers and the whole game state.
// Its operations live beside their subsystem: core/, answering/, lifelines/, scores/, ui/.
class Form1 final : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1(Platform platform, QWidget* parent = nullptr);
    ~Form1() override;

    // Start-up: settings, menus, ladder, the first list, theme tune and opening movie.
    void Form_Load();

    // --- game state -------------------------------------------------------------------
    int level = 0;
    std::array<QString, 15> questions;
    std::array<std::array<QString, 15>, 4> answers;
    std::array<int, 15> correctAnswers{};
    QString playerName;
    bool firstGame = false;
    QString gameStatus;
    qint64 clockTicks = 0;
    QTime startTime;
    QString studioMovie;
    QString currency;
    QString soundSetting;
    int levelSounds = 0;
    QString lastList;
    QString phoneText;
    int phoneChars = 0;

    // Stores of flags and values shared by the timed phases and the lifelines.
    QString passa = QStringLiteral("no");
    QString attendi = QStringLiteral("0");
    QString casuale = QStringLiteral("0");
    QString indice;
    QString difficoltaw = QStringLiteral("Label3");
    QString giusta = QStringLiteral("Label3");
    QString durantee;
    // Colour of a picked answer.
    static QColor giallo() { return bgrColour(0x00FFFF); }

    // --- elements ---------------------------------------------------------------------
    QWidget* Frame1 = nullptr;
    PictureBox* sfondo = nullptr;
    QWidget* Picture1 = nullptr;
    Label* definitiva = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    Label* risposta = nullptr;
    Label* esatta = nullptr;
    Label* sbagliata = nullptr;
    Label* Label3 = nullptr;
    Label* Label4 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    Label* domanda = nullptr;
    std::array<Label*, 4> posss{};
    std::array<Label*, 4> Label1{};
    std::array<Shape*, 4> Shape1{};
    PictureBox* euro = nullptr;
    PictureBox* lire = nullptr;
    std::array<PictureBox*, 15> lucina{};
    PictureBox* Image2 = nullptr;
    PictureBox* cinquanta = nullptr;
    PictureBox* telefonata = nullptr;
    PictureBox* pubblico = nullptr;
    PictureBox* esci = nullptr;
    Label* telefonf = nullptr;
    Label* nome = nullptr;
    Label* cronos = nullptr;
    Label* Label2 = nullptr;
    std::unique_ptr<Film> film;

    QAction* file = nullptr;
    QAction* starrt = nullptr;
    QAction* loadnewlist = nullptr;
    QAction* valutaa = nullptr;
    QAction* liree = nullptr;
    QAction* euroo = nullptr;
    QAction* soot = nullptr;
    QAction* attiva = nullptr;
    QAction* disattivo = nullptr;
    QAction* hii = nullptr;
    QAction* exit = nullptr;
    QAction* T = nullptr;
    QAction* help = nullptr;
    QAction* ss = nullptr;

    QTimer Timer2;
    QTimer Timer3;
    QTimer assegno;
    QTimer crono;
    QTimer telefon;

    ScoreStore Module2;

    // --- operations other windows and tests call ---------------------------------------
    void playSound(const QString& path);
    // True when a full set of fifteen questions was drawn and question 1 is on screen.
    bool loadQuestionList();
    void newGame();
    void clearQuestionTables();
    void showQuestion();
    void saveHighScore();
    void endGame();
    void saveSettings();

    // Menu commands and clicks.
    void starrtClick();
    void loadnewlistClick();
    void posssClick(int i);
    void command1Click();
    void command2Click();
    void cinquantaClick();
    void pubblicoClick();
    void telefonataClick();
    void esciClick();
    void hiiClick();
    void lireeClick();
    void eurooClick();
    void exitClick();
    void helpClick();
    void ssClick();

    // Timer ticks.
    void Timer2Tick();
    void Timer3Tick();
    void assegnoTick();
    void cronoTick();
    void telefonTick();

    Form2* pollWindow() const;
    High* highWindow() const;
    frmSplash* aboutWindow() const;
    Form3* helpWindow() const;
    const Platform& platform() const { return platform_; }

    // The frame's place for a window of this outer size, all in twips.
    static QPointF frameOrigin(QSizeF outerTwips);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // ui: layout and menus
    void buildElements();
    void buildMenus();
    void buildTimers();
    void placeFrame();
    void showCurrency();

    // core
    QString gameFile(const QString& name) const { return platform_.gamePath(name); }
    void sound(const QString& name);
    QString namePrompt();
    enum class LoadOutcome { Loaded, Failed, Abandoned };
    bool decipherList(const QString& path, QByteArray& plain);
    LoadOutcome drawQuestionList();
    void shortage(int level);
    void startClock();
    void hideLights();
    void showName(const QString& caption);

    // answering
    void startSuspense();
    void startBlink();
    bool awaitPhase();
    void rightAnswer();
    void topPrize();
    void wrongAnswer();
    void paintBars(const QColor& colour);
    void hidePrompt();
    Currency visibleCurrency() const;

    // lifelines
    bool confirmLifeline();
    void playCallEnd();

    // scores
    void resetBoard();
    void abandonPendingSteps();
    void showHigh();

    Platform platform_;
    QPointer<Form2> poll_;
    QPointer<High> high_;
    QPointer<frmSplash> splash_;
    QPointer<Form3> help_;
    // Bumped whenever a game ends or its questions are replaced: a verdict, blink or cheque
    // still pending from before finds it changed and does nothing more.
    quint64 gameSerial_ = 0;
    bool loading_ = false;
    bool quitting_ = false;
};
