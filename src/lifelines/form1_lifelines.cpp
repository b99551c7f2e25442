// Form1's lifelines: fifty-fifty, the audience poll and the phone call.
#include "ui/form1.h"

#include "lifelines/lifeline_rules.h"
#include "lifelines/poll_window.h"
#include "platform/film.h"
#include "platform/prompts.h"

namespace {
// After question 15 is answered and before that game ends there is no question to help with.
bool onAQuestion(int level) {
    // Levels 0..14 index correctAnswers; any other level means there is no question to help with.
    return level >= 0 && level <= 14;
}
} // namespace

// Returns the player's choice in the confirmation prompt; a refusal leaves the lifeline unused and
// still shown.
bool Form1::confirmLifeline() {
    return platform_.prompts->ask(
        QStringLiteral("ATTENZIONE:\r\nSei sicuro di voler utilizzare ora questo aiuto?"),
        QStringLiteral("Conferma"));
}

void Form1::cinquantaClick() {
    // The prompt waits for the player, so the level is checked again before it is used as an
    // index.
    if (!onAQuestion(level) || !confirmLifeline() || !onAQuestion(level))
        return;
    // a and b are answer numbers 1..4 and are never the correct one, hence the minus one for the
    // controls.
    const auto [a, b] = fiftyFiftyDraw(correctAnswers[level], *platform_.random);
    posss[a - 1]->setEnabled(false);
    Label1[a - 1]->setEnabled(false);
    posss[b - 1]->setEnabled(false);
    Label1[b - 1]->setEnabled(false);
    cinquanta->hide();
    if (levelSounds >= 1)
        sound(bandSound(fiftyFiftySounds, level));
}

void Form1::pubblicoClick() {
    if (!onAQuestion(level) || !confirmLifeline())
        return;
    // A poll window still open from an earlier use comes up as it is.
    if (!poll_)
        poll_ = new Form2(*this);
    poll_->showOver(this);
    if (levelSounds >= 1)
        sound(bandSound(pollSounds, level));
    pubblico->hide();
}

void Form1::telefonataClick() {
    if (!onAQuestion(level) || !confirmLifeline() || !onAQuestion(level))
        return;
    telefonf->setCaption(QString());
    phoneChars = 0;
    film->stop();
    film->setVisible(false);
    telefonf->setTextColour(palette().color(QPalette::HighlightedText));
    const QString name = platform_.prompts->input(QStringLiteral("Allora, chi vuoi chiamare?"),
                                                  QStringLiteral("Telefonata:"), QString());
    // Falls back to 0 if the level left its range while the name prompt was open, so
    // correctAnswers is still indexed in range.
    const int callLevel = onAQuestion(level) ? level : 0;
    phoneText = composePhoneText(name, callLevel, correctAnswers[callLevel], *platform_.random);
    sound(QStringLiteral("tele.mp3"));
    // Each tick of this timer runs telefonTick, which shows one more character of the call.
    telefon.start();
    telefonata->hide();
    telefonf->show();
    telefonf->setEnabled(true);
}

void Form1::telefonTick() {
    // The caption grows by one character per tick, so this equality holds on exactly one tick. For
    // a 100-character text with a tail of 19, the end sound starts when 81 characters show.
    if (phoneText.size() - phoneClosingTail == telefonf->caption().size())
        playCallEnd();
    ++phoneChars;
    telefonf->setCaption(phoneText.left(phoneChars));
    // Once the whole text shows, the timer stops, and no later tick runs.
    if (phoneChars >= phoneText.size())
        telefon.stop();
}

void Form1::playCallEnd() {
    if (levelSounds < 1)
        return;
    // An empty name means this level's band has no end sound.
    const QString name = bandSound(callEndSounds, level);
    if (!name.isEmpty())
        sound(name);
}
