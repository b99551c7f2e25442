// The keyboard: every action of the game has a key, and a key does exactly what the click does.
#include "ui/main_window.h"

#include <QAction>

namespace {
// Plain function pointers are enough because the lambdas capture nothing; the engine is passed in
// only when the key fires.
struct KeyCommand {
    const char* name;
    QList<QKeySequence> keys;
    void (*command)(GameEngine&);
};
} // namespace

// This runs after buildMenus, because it sets shortcuts on the menu actions.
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
        {"walkAwayKey", {Qt::CTRL | Qt::Key_R}, [](GameEngine& g) { g.walkAway(); }},
    };
    // clang-format on
    const auto addKey = [this](const QString& name, const QList<QKeySequence>& keys,
                               std::function<void()> command) {
        auto* action = new QAction(this);
        action->setObjectName(name);
        action->setShortcuts(keys);
        // WindowShortcut makes a key fire only while this window, or a widget inside it, has
        // focus, so the help window and the audience screen do not trigger answers.
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, std::move(command));
        // Adding the action to the window is what makes its shortcut live, even though it appears
        // in no menu.
        addAction(action);
    };
    for (const KeyCommand& k : keys) {
        const auto command = k.command;
        // engine_ is read when the key fires, not when the key is built.
        addKey(QString::fromLatin1(k.name), k.keys, [this, command] { command(*engine_); });
    }
    // Each lifeline with Ctrl and its key, as its row of the lifeline table says.
    for (const LifelineRow& row : lifelineTable) {
        // Each row's key is combined with Ctrl. The action's name is the row's element followed by
        // "Key".
        const LifelineId id = row.id;
        addKey(QString::fromLatin1(row.element) + QStringLiteral("Key"),
               {QKeySequence(Qt::CTRL | Qt::Key(row.key))},
               [this, id] { engine_->useLifeline(id); });
    }
}
