// The main window's menus.
#include "ui/main_window.h"

#include <QEvent>
#include <QMenuBar>

// Menus and items are created with empty text. rewordMenus supplies every caption, so the captions
// can be redone on a language change without rebuilding anything.
void MainWindow::buildMenus() {
    GameEngine& game = *engine_;
    const auto menu = [this](QMenu* parent, const char* name) {
        // A null parent puts the menu straight on the menu bar. Otherwise it becomes a submenu of
        // the parent.
        QMenu* m = parent ? parent->addMenu(QString()) : menuBar()->addMenu(QString());
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    const auto item = [this](QMenu* menu, const char* name, std::function<void()> command) {
        QAction* a = menu->addAction(QString());
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, std::move(command));
        return a;
    };
    // The order of creation is the order on the bar. aboutMenu is created last so that
    // buildRoomMenu can insert the room menu just before it.
    gameMenu = menu(nullptr, "gameMenu");
    newGameAction = item(gameMenu, "newGameAction", [&game] { game.newGame(); });
    loadListAction = item(gameMenu, "loadListAction", [&game] { game.loadList(); });
    currencyMenu = menu(gameMenu, "currencyMenu");
    lireAction = item(currencyMenu, "lireAction", [&game] { game.setCurrency(Currency::Lire); });
    euroAction = item(currencyMenu, "euroAction", [&game] { game.setCurrency(Currency::Euro); });
    soundMenu = menu(gameMenu, "soundMenu");
    soundOnAction = item(soundMenu, "soundOnAction", [&game] { game.setSound(true); });
    soundOffAction = item(soundMenu, "soundOffAction", [&game] { game.setSound(false); });
    highScoresAction = item(gameMenu, "highScoresAction", [&game] { game.highScores(); });
    fullScreenAction = item(gameMenu, "fullScreenAction",
                            [this] { setWindowState(windowState() ^ Qt::WindowFullScreen); });
    // Its check mark follows the real window state through changeEvent, not through the click.
    fullScreenAction->setCheckable(true);
    languageMenu = menu(gameMenu, "languageMenu");
    italianAction =
        item(languageMenu, "italianAction", [&game] { game.setLanguage(Language::Italian); });
    englishAction =
        item(languageMenu, "englishAction", [&game] { game.setLanguage(Language::English); });
    exitAction = item(gameMenu, "exitAction", [&game] { game.quit(); });
    // These six are checkable. renderMenus sets their checks from the board.
    for (QAction* a :
         {lireAction, euroAction, soundOnAction, soundOffAction, italianAction, englishAction})
        a->setCheckable(true);

    aboutMenu = menu(nullptr, "aboutMenu");
    helpAction = item(aboutMenu, "helpAction", [&game] { game.help(); });
    aboutAction = item(aboutMenu, "aboutAction", [&game] { game.about(); });
}

// Every caption of the menus in the language in use.
void MainWindow::rewordMenus() {
    setWindowTitle(tr("\"Krel - Vuoi essere gransorteo?\" 4.1"));
    gameMenu->setTitle(tr("&Krel"));
    newGameAction->setText(tr("&Nuova Partita"));
    loadListAction->setText(tr("Carica Lista Domande"));
    currencyMenu->setTitle(tr("Tipo di valuta"));
    lireAction->setText(tr("Lire"));
    euroAction->setText(tr("Euro"));
    soundMenu->setTitle(tr("Sonoro"));
    soundOnAction->setText(tr("Attivo"));
    soundOffAction->setText(tr("Disattivo"));
    highScoresAction->setText(tr("High Scores"));
    fullScreenAction->setText(tr("Schermo intero"));
    // Both names in both languages: whoever cannot read the one in use still finds the other.
    languageMenu->setTitle(QStringLiteral("Lingua / Language"));
    italianAction->setText(QStringLiteral("Italiano"));
    englishAction->setText(QStringLiteral("English"));
    exitAction->setText(tr("E&sci"));
    roomMenu->setTitle(tr("&Sala"));
    audienceAction->setText(tr("Schermo del pubblico"));
    phonesAction->setText(tr("Telefoni in sala"));
    aboutMenu->setTitle(tr("&?"));
    helpAction->setText(tr("&Aiuto"));
    aboutAction->setText(tr("I&nfo"));
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The guard covers state-change events that arrive before buildMenus has created the action.
    if (event->type() == QEvent::WindowStateChange && fullScreenAction)
        fullScreenAction->setChecked(isFullScreen());
    // A LanguageChange that arrives before the menus exist is ignored, since rewordMenus would
    // touch null pointers. The constructor rewords once the menus are built.
    if (event->type() == QEvent::LanguageChange && gameMenu) {
        rewordMenus();
        // An open room is told about the change too, so what it sends to the phones can follow the
        // new language.
        if (room_)
            room_->languageChanged();
    }
}
