#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class Clock;
class Film;
class Prompts;
class RandomSource;
class SettingsStore;
class SoundPlayer;
class QDialog;
class QWidget;

// Everything the game does to the world outside goes through here. The game binary wires the
// real layers; tests wire fakes.
struct Platform {
    SettingsStore* settings = nullptr;
    Prompts* prompts = nullptr;
    SoundPlayer* sound = nullptr;
    Clock* clock = nullptr;
    RandomSource* random = nullptr;
    // Makes the animation player placed in the game area; the window owns its widget.
    std::function<std::unique_ptr<Film>(QWidget* parent)> makeFilm;
    // Scales every timer interval; tick counts stay the same.
    double pace = 1.0;
    // The folder holding the executable, its sounds and its animations.
    QString gameFolder;
    // Where the dialog for another question list opens: the player's home folder.
    QString homeFolder;
    // The interface languages of this computer, most preferred first ("en-GB"): the game speaks
    // English when the first is English and no language was chosen. Empty reads as Italian.
    QStringList uiLanguages;
    // Where the room's server listens: empty for every interface of this computer.
    QString roomAddress;
    // Ends the process at once (the settings are already on disk).
    std::function<void()> quit;
    // Shows a window modally and returns when it is closed (tests close it themselves).
    std::function<void(QDialog&)> showModal;

    // A file of the game folder; `name` is written as "\sounds\sigl.mp3".
    QString gamePath(const QString& name) const;
    int interval(int milliseconds) const;
};
