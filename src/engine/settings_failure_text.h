#pragma once

#include "platform/settings_store.h"

// What the player is told when the settings could not be stored or read.
enum class SettingsChange {
    Settings,  // a menu choice, the list in use
    GameScore, // the end of a game
    Clearing,  // "Cancella tutti i punteggi"
    Opening,   // the stored settings at start-up
};

QString settingsFailureText(const SettingsFailure& failure, SettingsChange change);
