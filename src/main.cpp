/*
 * Starts the game: creates the Qt application and installs font fallbacks, then builds the
 * platform services (an OS-specific settings store, prompts, sound, clock and a random source
 * built on the clock). These are handed to MainWindow inside a Platform, and the window is
 * centred, shown and left to the event loop.
 */
#include "platform/clock.h"
#include "platform/lottie_film.h"
#include "platform/prompts.h"
#include "platform/random_source.h"
#ifdef Q_OS_WIN
#include "platform/registry_settings_store.h"
#else
#include "platform/ini_settings_store.h"
#endif
#include "platform/sound_player.h"
#include "ui/fonts.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QScreen>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Krel"));
    QApplication::setOrganizationName(QStringLiteral("Krel1.0"));
    installFontFallbacks();

#ifdef Q_OS_WIN
    RegistrySettingsStore settings;
#else
    IniSettingsStore settings;
#endif
    QtPrompts prompts;
    QtSoundPlayer sound;
    SystemClock clock;
    SystemRandom random(clock);

    // Platform holds pointers to the locals above; they are declared before window, so they
    // outlive it.
    Platform platform;
    platform.settings = &settings;
    platform.prompts = &prompts;
    platform.sound = &sound;
    platform.clock = &clock;
    platform.random = &random;
    platform.makeFilm = [](QWidget* parent) { return std::make_unique<LottieFilm>(parent); };
    platform.gameFolder = QCoreApplication::applicationDirPath();
    platform.homeFolder = QDir::homePath();
    platform.uiLanguages = QLocale::system().uiLanguages();
    // "Esci" ends the program at once, also from inside a waiting phase of a game.
    platform.quit = [] {
        // std::_Exit runs no destructors or atexit handlers and skips flushing streams, so all C
        // output streams are flushed first.
        std::fflush(nullptr);
        std::_Exit(0);
    };

    MainWindow window(std::move(platform));
    prompts.setParent(&window);
    window.start();
    // Centred in the screen's available area; without a screen, placement is left to the system.
    if (const QScreen* screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    return app.exec();
}
