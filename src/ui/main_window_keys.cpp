// The keyboard: every action of the game has a key, and a key does exactly what the click does.
#include "ui/main_window.h"

#include <QAction>

namespace {
struct KeyCommand {
    const char* name;
    QList<QKeySequence> keys;
    void (*command)(GameEngine&);
};
} // namespace

void MainWindow::buildKeys() {
    newGameAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    loadListAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    highScoresAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    exitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    helpAction->setShortcut(QKeySequence(Qt::Key_F1));
    fullScreenAction->setShortcut(QKeySequence(Qt::Key_F11));

    // clang-format off
    const KeyCommand keys[] = {
        {"pickA", {Qt::Key_A, Qt::Key_1}, [](GameEngine& g) { g.pick(0); }},
        {"pickB", {Qt::Key_B, Qt::Key_2}, [](GameEngine& g) { g.pick(1); }},
        {"pickC", {Qt::Key_C, Qt::Key_3}, [](GameEngine& g) { g.pick(2); }},
        {"pickD", {Qt::Key_D, Qt::Key_4}, [](GameEngine& g) { g.pick(3); }},
        {"confirmKey", {Qt::Key_Return, Qt::Key_Enter}, [](GameEngine& g) { g.confirm(); }},
        {"withdrawKey", {Qt::Key_Escape}, [](GameEngine& g) { g.withdraw(); }},
        {"fiftyFiftyKey", {Qt::CTRL | Qt::Key_1}, [](GameEngine& g) { g.fiftyFifty(); }},
        {"phoneKey", {Qt::CTRL | Qt::Key_2}, [](GameEngine& g) { g.phone(); }},
        {"pollKey", {Qt::CTRL | Qt::Key_3}, [](GameEngine& g) { g.poll(); }},
        {"walkAwayKey", {Qt::CTRL | Qt::Key_R}, [](GameEngine& g) { g.walkAway(); }},
    };
    // clang-format on
    for (const KeyCommand& k : keys) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(k.name));
        action->setShortcuts(k.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        const auto command = k.command;
        connect(action, &QAction::triggered, this, [this, command] { command(*engine_); });
        addAction(action);
    }
}
