#pragma once

#include "answering/prize_ladder.h"

#include <QString>

// The host's farewell when the player walks away after `level` right answers (1..14):
// "Te ne vai con " and the amount with a remark; an empty remark text outside the table.
QString walkAwayMessage(int level, Currency currency);
