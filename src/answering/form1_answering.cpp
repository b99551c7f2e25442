// Form1's answering: the pick, the withdrawal, the final-answer evaluation and the timed phases.
#include "ui/form1.h"

#include <QProgressBar>

#include "answering/prize_ladder.h"
#include "core/text_number.h"
#include "platform/film.h"
#include "platform/prompts.h"
#include "platform/random_source.h"

#include <QCoreApplication>
#include <QPushButton>

// Opens the final-answer prompt for option i (0 to 3) and marks its bar yellow. indice keeps the
// pick as text until command1Click or wrongAnswer reads it back with leadingNumber.
void Form1::posssClick(int i) {
    // The visible panel is the lock: prompt, reveal or loading notice.
    if (!Picture1->isHidden())
        return;
    indice = QString::number(i);
    showAll(Picture1, definitiva, Command1, Command2);
    hideAll(Label3, Label4, ProgressBar1);
    Shape1[i]->setFillColour(giallo());
    Shape1[i]->setBorderColour(giallo());
    Shape1[i]->show();
}

// Declines the prompt. Hiding the panel unlocks posssClick, and every bar is hidden and given
// esatta's colour again.
void Form1::command2Click() {
    hideAll(definitiva, Command1, Command2, Picture1);
    sound(level <= 5 ? QStringLiteral("wrofa.mp3") : QStringLiteral("wrome.mp3"));
    for (Shape* bar : Shape1)
        bar->hide();
    for (Shape* bar : Shape1) {
        bar->setFillColour(esatta->textColour());
        bar->setBorderColour(esatta->textColour());
    }
}

void Form1::hidePrompt() {
    hideAll(definitiva, esatta, risposta, sbagliata);
}

Currency Form1::visibleCurrency() const {
    return euro->isHidden() ? Currency::Lire : Currency::Euro;
}

// Starts the suspense phase that Timer2Tick runs. attendi counts ticks up from 0, and passa turns
// "si" once it passes casuale; awaitPhase waits for that.
void Form1::startSuspense() {
    attendi = QStringLiteral("0");
    platform_.random->reseed();
    casuale = QString::number(drawBelow(*platform_.random, 8));
    passa = QStringLiteral("no");
    Timer2.start();
}

void Form1::startBlink() {
    attendi = QStringLiteral("0");
    passa = QStringLiteral("no");
    casuale = QStringLiteral("10");
    Timer3.start();
}

// Runs events until the phase reports its end. False when the game it belonged to has ended
// or been replaced meanwhile, or the program is quitting: the caller then does nothing more.
bool Form1::awaitPhase() {
    const quint64 serial = gameSerial_;
    while (passa != QLatin1String("si")) {
        if (serial != gameSerial_ || quitting_)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // Checked once more, because the events that set passa may also have ended the game.
    return serial == gameSerial_ && !quitting_;
}

// With casuale "3", attendi goes 1, 2, 3, 4 over four ticks and the fifth ends the phase, so the
// wait is casuale plus two ticks.
void Form1::Timer2Tick() {
    // Compared as text, as the counters always were; both are single digits here.
    if (attendi > casuale) {
        passa = QStringLiteral("si");
        Timer2.stop();
    } else {
        attendi = QString::number(leadingNumber(attendi) + 1);
    }
}

// Blinks the bar of the right answer: each tick flips its visibility, and the phase ends once
// attendi reaches 49. level - 1 is the question just answered, because rightAnswer and wrongAnswer
// raise level before the blink.
void Form1::Timer3Tick() {
    if (!esatta->isHidden())
        paintBars(esatta->textColour());
    if (leadingNumber(attendi) < 49) {
        // A correct answer outside 1..4 names no bar: the phase still runs its 50 ticks.
        const int answered = level - 1;
        const int k = answered >= 0 && answered < 15 ? correctAnswers[answered] - 1 : -1;
        if (k >= 0 && k < 4)
            Shape1[k]->setVisible(Shape1[k]->isHidden());
        attendi = QString::number(leadingNumber(attendi) + 1);
    } else {
        passa = QStringLiteral("si");
        Timer3.stop();
    }
}

void Form1::paintBars(const QColor& colour) {
    for (Shape* bar : Shape1) {
        bar->setFillColour(colour);
        bar->setBorderColour(colour);
    }
}

void Form1::command1Click() {
    definitiva->hide();
    Command1->hide();
    Command2->hide();
    risposta->show();
    esatta->hide();
    sbagliata->hide();
    // Timer2 starts before the checks below, so even a finished game or a level outside 0..14 has
    // its suspense phase run to its end.
    startSuspense();
    if (gameStatus == QLatin1String("finita"))
        return;
    if (level < 0 || level > 14)
        return;
    // correctAnswers holds 1-based options and indice is 0-based: with correctAnswers[level] = 3,
    // picking the third option (indice "2") is right.
    if (correctAnswers[level] - 1 == leadingNumber(indice))
        rightAnswer();
    else
        wrongAnswer();
}

void Form1::rightAnswer() {
    // q is the ladder step just reached; from here level counts the questions answered.
    const int q = ++level;
    for (int i = 0; i < 4; ++i) {
        posss[i]->setEnabled(true);
        Label1[i]->setEnabled(true);
        posss[i]->show();
        Label1[i]->show();
    }
    if (!awaitPhase())
        return;
    if (q == 15) {
        topPrize();
        return;
    }
    // Questions 1 to 4 answered right play corfa, 5 to 9 corme, 10 to 14 cordi.
    sound(q <= 4   ? QStringLiteral("corfa.mp3")
          : q <= 9 ? QStringLiteral("corme.mp3")
                   : QStringLiteral("cordi.mp3"));
    esatta->show();
    const quint64 serial = gameSerial_;
    showQuestion();
    // Checked as after awaitPhase, so nothing below touches a game that ended or was replaced
    // while showQuestion ran.
    if (serial != gameSerial_ || quitting_)
        return;
    // Undo what a phone call changed: its text goes, the studio comes back.
    telefonf->hide();
    film->setVisible(true);
    film->play();
}

void Form1::topPrize() {
    sound(QStringLiteral("cordi.mp3"));
    esatta->show();
    cronos->hide();
    crono.stop();
    domanda->hide();
    lucina[14]->show();
    firstGame = false;
    Picture1->hide();
    film->setMovie(gameFile(QStringLiteral("\\vittoria.json")));
    film->play();
    // Set before the blink, so a command1Click during it starts its suspense and then evaluates
    // nothing.
    gameStatus = QStringLiteral("finita");
    startBlink();
    if (!awaitPhase())
        return;
    for (int i = 0; i < 4; ++i) {
        Label1[i]->hide();
        posss[i]->hide();
    }
    crono.stop();
    Timer2.stop();
    Timer3.stop();
    attendi = QStringLiteral("0");
    passa = QStringLiteral("no");
    casuale = QStringLiteral("10");
    assegno.start();
}

void Form1::wrongAnswer() {
    hideAll(definitiva, Command1, Command2, Picture1);
    // level is still the 0-based row of the wrong question here, so questions 1 to 6 play wrofa.
    // After the increment, q is its 1-based number, as wrongAnswerMessage expects.
    sound(level <= 5 ? QStringLiteral("wrofa.mp3") : QStringLiteral("wrome.mp3"));
    const int q = ++level;
    Picture1->show();
    risposta->show();
    // A second suspense phase replaces the one command1Click started, before the wrong bar shows.
    startSuspense();
    if (!awaitPhase())
        return;
    sbagliata->show();
    const int k = leadingNumber(indice);
    if (k >= 0 && k < 4) {
        Shape1[k]->setFillColour(sbagliata->textColour());
        Shape1[k]->setBorderColour(sbagliata->textColour());
        Shape1[k]->show();
    }
    startBlink();
    if (!awaitPhase())
        return;
    const quint64 serial = gameSerial_;
    platform_.prompts->message(wrongAnswerMessage(q, visibleCurrency()), QStringLiteral("Krel"),
                               Prompts::Buttons::Ok, Prompts::Icon::Information);
    // Checked again after the message, so a game ended or replaced while it was open is not scored
    // or ended here.
    if (serial != gameSerial_ || quitting_)
        return;
    saveHighScore();
    endGame();
}
