// The main window's menus.
#include "ui/main_window.h"

#include <QEvent>
#include <QMenuBar>

void MainWindow::buildMenus() {
    GameEngine& game = *engine_;
    QMenu* gameMenu = menuBar()->addMenu(QStringLiteral("&Krel"));
    gameMenu->setObjectName(QStringLiteral("gameMenu"));
    const auto item = [this](QMenu* menu, const char* name, const QString& caption,
                             std::function<void()> command) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, std::move(command));
        return a;
    };
    newGameAction = item(gameMenu, "newGameAction", QStringLiteral("&Nuova Partita"),
                         [&game] { game.newGame(); });
    loadListAction = item(gameMenu, "loadListAction", QStringLiteral("Carica Lista Domande"),
                          [&game] { game.loadList(); });
    QMenu* money = gameMenu->addMenu(QStringLiteral("Tipo di valuta"));
    money->setObjectName(QStringLiteral("currencyMenu"));
    lireAction = item(money, "lireAction", QStringLiteral("Lire"),
                      [&game] { game.setCurrency(Currency::Lire); });
    euroAction = item(money, "euroAction", QStringLiteral("Euro"),
                      [&game] { game.setCurrency(Currency::Euro); });
    soundMenu = gameMenu->addMenu(QStringLiteral("Sonoro"));
    soundMenu->setObjectName(QStringLiteral("soundMenu"));
    soundOnAction = item(soundMenu, "soundOnAction", QStringLiteral("Attivo"),
                         [&game] { game.setSound(true); });
    soundOffAction = item(soundMenu, "soundOffAction", QStringLiteral("Disattivo"),
                          [&game] { game.setSound(false); });
    highScoresAction = item(gameMenu, "highScoresAction", QStringLiteral("High Scores"),
                            [&game] { game.highScores(); });
    fullScreenAction = item(gameMenu, "fullScreenAction", QStringLiteral("Schermo intero"),
                            [this] { setWindowState(windowState() ^ Qt::WindowFullScreen); });
    fullScreenAction->setCheckable(true);
    exitAction = item(gameMenu, "exitAction", QStringLiteral("E&sci"), [&game] { game.quit(); });
    for (QAction* a : {lireAction, euroAction, soundOnAction, soundOffAction})
        a->setCheckable(true);

    QMenu* aboutMenu = menuBar()->addMenu(QStringLiteral("&?"));
    aboutMenu->setObjectName(QStringLiteral("aboutMenu"));
    helpAction = item(aboutMenu, "helpAction", QStringLiteral("&Aiuto"), [&game] { game.help(); });
    aboutAction =
        item(aboutMenu, "aboutAction", QStringLiteral("I&nfo"), [&game] { game.about(); });
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && fullScreenAction)
        fullScreenAction->setChecked(isFullScreen());
}
