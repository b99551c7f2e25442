#pragma once

#include "room/qr_code.h"

#include <QWidget>

class SceneWidget;

// What a phone needs to join the room: the QR code of the page, its address, the room code and
// how many phones are in. Drawn from its own size, so the code stays sharp on a projector.
class RoomPanel final : public QWidget {
    Q_OBJECT
public:
    // Placed over the studio of `scene`, scaling with it.
    explicit RoomPanel(SceneWidget& scene);

    void show(const QrMatrix& qr, const QString& url, const QString& code, int phones);

    QString url() const { return url_; }
    QString code() const { return code_; }
    int phones() const { return phones_; }
    const QrMatrix& qr() const { return qr_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void reword();

    QrMatrix qr_;
    QString url_;
    QString code_;
    int phones_ = 0;
};
