#pragma once

#include <QString>

// What a sound says. Which file it plays is in one table (sounds.cpp), chosen by the band of
// the question it belongs to.
enum class Sound {
    ThemeTune,   // the game starts
    NewGame,     // a new game's first question
    Question,    // a question is shown
    FiftyFifty,  // two answers go
    Poll,        // the audience votes
    PhoneCall,   // the friend answers
    CallEnd,     // "FINE COMUNICAZIONE."
    RightAnswer, // a right verdict below the top prize
    TopPrize,    // the fifteenth right answer
    WrongAnswer, // a wrong verdict, a withdrawn pick, walking away
};

// The file `sound` plays at ladder row `index` (0..14: the question on screen), or "" where it
// is silent.
QString soundFile(Sound sound, int index);
