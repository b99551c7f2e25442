#pragma once

#include "answering/prize_ladder.h"
#include "core/language.h"
#include "engine/lifeline_table.h"

#include <QString>

#include <array>

// The colour an answer bar is painted in.
enum class BarColour { Rest, Picked, Wrong };

// Everything the main window shows of a game, as the engine last left it. The window draws it;
// tests read it.
struct Board {
    struct Answer {
        QString text;
        bool small = false;       // a long answer is set one point smaller
        bool textShown = true;    // the answer text
        bool letterShown = false; // its letter "A." .. "D."
        bool enabled = false;     // false before a game and when removed by the fifty-fifty
    };
    struct Bar {
        bool shown = false;
        BarColour colour = BarColour::Rest;
    };
    // The panel over the game area and what it carries.
    struct Panel {
        bool shown = false;
        bool loadingNotice = true; // "Elaborazione domande in corso..." and "Attendere..."
        bool progressShown = true;
        int progress = 0;         // 0..15
        bool finalAnswer = false; // "E' la tua risposta definitiva?" with SI and NO
        bool suspense = false;    // "La risposta è..."
        bool right = false;       // "ESATTA!!!"
        bool wrong = false;       // "SBAGLIATA."
    };
    // A used lifeline's icon is gone for the rest of the game.
    struct Lifeline {
        bool used = false;
        bool enabled = false;
    };
    // The animation player: its movie, the frame it was last put at and since when it plays
    // from there. `cue` counts what the engine did to it, so a view that follows it sees an
    // order given again (a replay from the same frame).
    struct Animation {
        QString movie;
        int frame = 0;
        bool playing = false;
        qint64 sinceMs = 0; // when `frame` was set or play began, in ms since the epoch
        int cue = 0;
        int positionCue = 0; // the cue at which the frame was last set
    };

    QString question; // before the first question: the invitation to start a game
    bool questionShown = true;
    std::array<Answer, 4> answers;
    std::array<Bar, 4> bars;
    Panel panel;
    std::array<bool, 15> ladderLights{}; // steps won
    int currentStep = -1;                // the ladder row of the question being played, or -1
    std::array<Lifeline, lifelineCount> lifelines{};
    Lifeline& lifeline(LifelineId id) { return lifelines[static_cast<int>(id)]; }
    const Lifeline& lifeline(LifelineId id) const { return lifelines[static_cast<int>(id)]; }
    bool walkAwayEnabled = false;

    QString phoneText = QStringLiteral(".");
    bool phoneTextShown = true;
    bool filmShown = true;
    Animation animation;

    QString name;
    QString clockText = QStringLiteral("00.00.00");
    bool clockShown = false;
    bool creditShown = true; // the credit line, where the clock stands while a game runs

    Currency currency = Currency::Euro;
    Language language = Language::Italian; // the words every view writes
    bool soundOn = false;
    bool newGameEnabled = true;
    bool loadListEnabled = false;
};
