#pragma once

#include <QWidget>

#include <functional>

class Label;
class PictureBox;

// The about card: no title bar; a key or a click on most of it closes it.
class frmSplash final : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(std::function<void()> showLicence);

    QWidget* Frame1 = nullptr;
    PictureBox* Image1 = nullptr;
    Label* Label3 = nullptr;
    QWidget* Frame2 = nullptr;
    Label* Label1 = nullptr;
    Label* Label2 = nullptr;
    Label* Label4 = nullptr;
    Label* Label5 = nullptr;
    Label* Label6 = nullptr;
    Label* Label7 = nullptr;
    Label* Label8 = nullptr;
    Label* Label10 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    std::function<void()> showLicence_;
};

// The freeware notice shown by "Leggi la licenza d'uso.".
extern const char* const licenceText;
