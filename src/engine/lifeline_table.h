#pragma once

#include "engine/game_phases.h"

#include <QtCore/qnamespace.h>
#include <QtGlobal>

#include <array>

// The lifelines, in the order their icons stand.
enum class LifelineId { FiftyFifty, Phone, Poll };
inline constexpr int lifelineCount = 3;

// Everything about a lifeline that is not its reaction: one row each. The board keeps one slot
// per row (indexed by the id), the scene builds one icon per row, the window one key per row.
// A new lifeline is a row here, its reaction in the engine and its picture.
struct LifelineRow {
    LifelineId id;
    Command command;
    const char* element;        // the icon in the scene's element table
    const char* picture;        // the icon's picture
    int key;                    // with Ctrl
    const char* accessibleName; // for screen readers
};

inline constexpr std::array<LifelineRow, lifelineCount> lifelineTable{{
    {LifelineId::FiftyFifty, Command::FiftyFifty, "fiftyFiftyButton", ":/pictures/cinquanta.svg",
     Qt::Key_1, QT_TRANSLATE_NOOP("SceneWidget", "Aiuto 50:50")},
    {LifelineId::Phone, Command::Phone, "phoneButton", ":/pictures/telefonata.svg", Qt::Key_2,
     QT_TRANSLATE_NOOP("SceneWidget", "Aiuto telefonata")},
    {LifelineId::Poll, Command::Poll, "pollButton", ":/pictures/pubblico.svg", Qt::Key_3,
     QT_TRANSLATE_NOOP("SceneWidget", "Aiuto del pubblico")},
}};

constexpr bool lifelineTableInOrder() {
    for (int i = 0; i < lifelineCount; ++i)
        if (lifelineTable[i].id != LifelineId(i))
            return false;
    return true;
}
static_assert(lifelineTableInOrder(), "one row per lifeline, in the order of LifelineId");

constexpr const LifelineRow& lifelineRow(LifelineId id) {
    return lifelineTable[static_cast<int>(id)];
}
