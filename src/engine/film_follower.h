#pragma once

#include "engine/board.h"

class Film;

// Brings an animation player to what the board's animation says, doing only what the engine
// did since `shown` (then updates `shown`). A player that starts following mid-movie (a view
// attached late) joins it at the frame it has reached by now.
void followAnimation(Film& film, const Board::Animation& now, Board::Animation& shown);
