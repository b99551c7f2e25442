// Form1's end of game: walking away, saving the score, the board reset and the cheque.
#include "ui/form1.h"

#include "core/text_number.h"
#include "platform/prompts.h"
#include "scores/high_window.h"
#include "scores/walk_away.h"

#include <QDialog>

// Asks for confirmation first. At level 0 it refuses to let the player leave. Otherwise it plays a
// sound if sounds are on, shows the walk-away message in the currency chosen by `euroo`, saves the
// score and ends the game.
void Form1::esciClick() {
    // While the top prize is pending the game is already won: nothing to walk away from.
    if (level > 14)
        return;
    Prompts& prompts = *platform_.prompts;
    if (!prompts.ask(QStringLiteral("Sei proprio sicuro di volerci lasciare a questo punto?"),
                     QStringLiteral("Attenzione")))
        return;
    if (level == 0) {
        prompts.message(QStringLiteral("Ma non scherzare! Gioca, gioca..."), QStringLiteral("Krel"),
                        Prompts::Buttons::Ok, Prompts::Icon::Exclamation);
        return;
    }
    if (levelSounds > 0)
        sound(level <= 5 ? QStringLiteral("wrofa.mp3") : QStringLiteral("wrome.mp3"));
    const Currency shown = euroo->isChecked() ? Currency::Euro : Currency::Lire;
    prompts.message(walkAwayMessage(level, shown), QStringLiteral("Krel"), Prompts::Buttons::Ok,
                    Prompts::Icon::Exclamation);
    saveHighScore();
    gameStatus = QStringLiteral("finita");
    endGame();
}

void Form1::saveHighScore() {
    if (!high_)
        high_ = new High(this);
    // `level` is replaced by the leading number of `difficoltaw` before the score is worked out.
    // If `scoreCode` gives nothing, 0 is stored.
    const int q = leadingNumber(difficoltaw);
    level = q;
    const qint64 code = scoreCode(gameScore(q, clockTicks)).value_or(0);
    // The day check runs before the lists are built. The tables are copied after `takeSnapshot`,
    // and the entry goes into both sections. The lists are then rebuilt so the window shows the
    // new score.
    Module2.dayCheck();
    Module2.buildScoreLists();
    high_->showLists(Module2.allTimeText, Module2.todayText);
    Module2.takeSnapshot();
    const ScoreTable today = Module2.todayTable;
    const ScoreTable allTime = Module2.allTimeTable;
    const QString name = entryName(nome->caption());
    Module2.insert(today, todaySection, code, name);
    Module2.insert(allTime, allTimeSection, code, name);
    Module2.buildScoreLists();
    high_->showLists(Module2.allTimeText, Module2.todayText);
    showHigh();
}

void Form1::hiiClick() {
    if (!high_)
        high_ = new High(this);
    Module2.buildScoreLists();
    high_->showLists(Module2.allTimeText, Module2.todayText);
    showHigh();
}

// Blocks until the window closes, through the platform's modal hook when one is set, otherwise
// through the dialog's own `exec`.
void Form1::showHigh() {
    if (platform_.showModal)
        platform_.showModal(*high_);
    else
        high_->exec();
    delete high_;
}

// Stops `Timer2`, `Timer3` and the cheque timer and advances `gameSerial_` before the board is
// torn down.
void Form1::abandonPendingSteps() {
    ++gameSerial_;
    Timer2.stop();
    Timer3.stop();
    assegno.stop();
}

void Form1::endGame() {
    abandonPendingSteps();
    Picture1->hide();
    for (Shape* bar : Shape1)
        bar->hide();
    hidePrompt();
    Label3->show();
    Label4->show();
    // Both answers leave `gameStatus` as "finita" and reset the board. Yes also asks for a name,
    // prefilled with the last one, and starts a new game.
    const bool again =
        platform_.prompts->ask(QStringLiteral("Desideri giocare ancora?"), QStringLiteral("Krel"));
    if (again) {
        playerName = platform_.prompts->input(QStringLiteral("Digita il tuo nome:"),
                                              QStringLiteral("Inserisci il tuo nome:"), playerName);
        gameStatus = QStringLiteral("finita");
        resetBoard();
        newGame();
    } else {
        gameStatus = QStringLiteral("finita");
        resetBoard();
    }
}

void Form1::resetBoard() {
    cinquanta->setEnabled(false);
    telefonata->setEnabled(false);
    esci->setEnabled(false);
    crono.stop();
    cronos->hide();
    Label2->show();
    pubblico->setEnabled(false);
    domanda->hide();
    hideLights();
    for (int i = 0; i < 4; ++i) {
        Label1[i]->hide();
        posss[i]->hide();
    }
}

void Form1::assegnoTick() {
    // `attendi` counts ticks as text. "0" triggers the save and the end of the game and sets it to
    // "1"; any other value is bumped by one, for example "3" becomes "4".
    if (attendi == QLatin1String("0")) {
        attendi = QStringLiteral("1");
        passa = QStringLiteral("si");
        assegno.stop();
        saveHighScore();
        endGame();
    } else {
        attendi = QString::number(leadingNumber(attendi) + 1);
    }
}
