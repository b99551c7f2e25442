#pragma once

#include <QWidget>

#include <functional>

class Label;
class PictureBox;

// The about card: no title bar; a key or a click on most of it closes it. Laid out at `scale`
// times its design size, in the middle of the screen.
class AboutWindow final : public QWidget {
    Q_OBJECT
public:
    explicit AboutWindow(std::function<void()> showLicence, double scale = 1.0);

    QWidget* picturePanel = nullptr;
    PictureBox* picture = nullptr;
    Label* licenceLink = nullptr;
    QWidget* textPanel = nullptr;
    Label* creditsLabel = nullptr;
    Label* versionLabel = nullptr;
    Label* sitesLabel = nullptr;
    Label* contactLabel = nullptr;
    Label* infoMailLabel = nullptr;
    Label* siteLink = nullptr;
    Label* helpMailLabel = nullptr;
    Label* gamesSiteLink = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void reword();
    std::function<void()> showLicence_;
};

// The freeware notice shown by "Leggi la licenza d'uso.", in the source language (context
// "AboutWindow").
extern const char* const licenceText;
