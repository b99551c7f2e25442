// The room: the audience screen and the phones' server, switched from the "Sala" menu. Neither
// is a setting: a room is an evening, so both are off at every start.
#include "ui/main_window.h"

#include "platform/settings_store.h"
#include "room/room_server.h"
#include "ui/audience_screen.h"
#include "ui/room_panel.h"

#include <QAction>
#include <QMenuBar>

namespace {
constexpr quint16 defaultRoomPort = 8765;

// The first port the room tries: "PortaSala" when it names one, else the default.
quint16 firstRoomPort(const SettingsStore* settings) {
    if (!settings)
        return defaultRoomPort;
    bool ok = false;
    const uint port = settings->read(QStringLiteral("Krel"), QStringLiteral("PortaSala"), {})
                          .trimmed()
                          .toUInt(&ok);
    // The next port is the page's socket: the last one cannot be a page's.
    return ok && port >= 1 && port < 65535 ? quint16(port) : defaultRoomPort;
}
} // namespace

void MainWindow::buildRoomMenu() {
    // Between the game's menu and "?".
    roomMenu = new QMenu(this);
    menuBar()->insertMenu(menuBar()->actions().last(), roomMenu);
    roomMenu->setObjectName(QStringLiteral("roomMenu"));
    audienceAction = roomMenu->addAction(QString());
    audienceAction->setObjectName(QStringLiteral("audienceAction"));
    audienceAction->setShortcut(QKeySequence(Qt::Key_F10));
    phonesAction = roomMenu->addAction(QString());
    phonesAction->setObjectName(QStringLiteral("phonesAction"));
    phonesAction->setShortcut(QKeySequence(Qt::Key_F9));
    for (QAction* a : {audienceAction, phonesAction})
        a->setCheckable(true);
    connect(audienceAction, &QAction::toggled, this, &MainWindow::showAudienceScreen);
    connect(phonesAction, &QAction::toggled, this, &MainWindow::openRoom);
}

void MainWindow::showAudienceScreen(bool on) {
    if (on == bool(audience_))
        return;
    if (!on) {
        engine_->detach(*audience_);
        audience_.reset();
        placeRoomPanel();
        return;
    }
    audience_ = std::make_unique<AudienceScreen>(platform_.makeFilm);
    // Closing the audience's window is switching it off.
    connect(audience_.get(), &AudienceScreen::closed, this, [this] {
        QMetaObject::invokeMethod(audienceAction, "setChecked", Qt::QueuedConnection,
                                  Q_ARG(bool, false));
    });
    engine_->attach(*audience_);
    audience_->openBeside(*this);
    placeRoomPanel();
}

void MainWindow::openRoom(bool on) {
    if (on == bool(room_))
        return;
    if (!on) {
        endRoom();
        return;
    }
    const QHostAddress address = platform_.roomAddress.isEmpty()
                                     ? QHostAddress(QHostAddress::Any)
                                     : QHostAddress(platform_.roomAddress);
    room_ = std::make_unique<RoomServer>(*engine_, address, firstRoomPort(platform_.settings));
    if (!room_->start()) {
        const QString why = room_->errorString();
        room_.reset();
        phonesAction->setChecked(false);
        engine_->prompts().message(tr("La sala non si può aprire: %1").arg(why), tr("Sala"),
                                   Prompts::Buttons::Ok, Prompts::Icon::Exclamation);
        return;
    }
    connect(room_.get(), &RoomServer::changed, this, &MainWindow::placeRoomPanel);
    placeRoomPanel();
}

// Every phone is told the room closed, the ports close, and nothing of the room stays.
void MainWindow::endRoom() {
    if (room_) {
        room_->stop();
        room_.reset();
    }
    delete panel_;
    if (phonesAction)
        phonesAction->setChecked(false);
}

// The panel goes where the room's audience looks: the audience screen when it is open.
void MainWindow::placeRoomPanel() {
    if (!room_) {
        delete panel_;
        return;
    }
    SceneWidget& scene = audience_ ? audience_->scene() : *scene_;
    if (!panel_ || panel_->parentWidget() != scene.gameArea) {
        delete panel_;
        panel_ = new RoomPanel(scene);
    }
    panel_->show(room_->qr(), room_->url(), room_->code(), room_->phones());
}
