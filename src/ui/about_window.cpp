#include "about_window.h"

#include "widgets/elements.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScreen>
#include <QStyle>

const char* const licenceText = QT_TRANSLATE_NOOP(
    "AboutWindow",
    "Krel è un gioco gratuito (freeware).\r\n\r\n"
    "Puoi usarlo e regalarne copie a chi vuoi, purché intatte e senza chiedere nulla in "
    "cambio. Il gioco è fornito così com'è, senza alcuna garanzia: gli autori non rispondono "
    "di danni derivanti dal suo uso.\r\n\r\n"
    "Le domande, i suoni, le immagini e le animazioni sono parte del gioco e seguono la stessa "
    "licenza.");

namespace {
// What a click on each part of the card does.
enum class OnClick { Close, Nothing, Licence };

struct CardLabel {
    Label* AboutWindow::*field;
    const char* name;
    bool inLeftPanel;
    // Words are said in the player's language; addresses stay as they are.
    bool words;
    const char* caption;
    int left, top, width, height;
    bool underlined;
    OnClick click;
};

// clang-format off
// The labels stand where the card's layout puts them, widened and moved just enough that each
// line fits our fonts: the licence link below the picture, the sites and contact lines across the
// panel.
const CardLabel cardLabels[] = {
    {&AboutWindow::licenceLink, "licenceLink", true, true, QT_TRANSLATE_NOOP("AboutWindow", "Leggi la licenza d'uso."), 960, 2505, 1830, 225, true, OnClick::Licence},
    {&AboutWindow::versionLabel, "versionLabel", false, false, "", 150, 210, 2430, 240, false, OnClick::Nothing},
    {&AboutWindow::creditsLabel, "creditsLabel", false, false, "", 135, 450, 3000, 240, false, OnClick::Close},
    {&AboutWindow::sitesLabel, "sitesLabel", false, true, QT_TRANSLATE_NOOP("AboutWindow", "Per informazioni visita i siti..."), 150, 870, 3000, 240, false, OnClick::Close},
    {&AboutWindow::siteLink, "siteLink", false, false, "www.krel.example.org", 150, 1110, 2235, 240, true, OnClick::Nothing},
    {&AboutWindow::gamesSiteLink, "gamesSiteLink", false, false, "giochi.example.org", 150, 1350, 2235, 240, true, OnClick::Nothing},
    {&AboutWindow::contactLabel, "contactLabel", false, true, QT_TRANSLATE_NOOP("AboutWindow", "In caso di problemi contattaci inviando una mail a:"), 150, 1680, 3000, 465, false, OnClick::Close},
    {&AboutWindow::infoMailLabel, "infoMailLabel", false, false, "info@krel.example.org", 135, 2160, 2310, 240, false, OnClick::Nothing},
    {&AboutWindow::helpMailLabel, "helpMailLabel", false, false, "aiuto@krel.example.org", 135, 2400, 2310, 240, false, OnClick::Nothing},
};
// clang-format on

const char* onClickProperty = "krelOnClick";
} // namespace

AboutWindow::AboutWindow(std::function<void()> showLicence, double scale)
    : QWidget(nullptr), showLicence_(std::move(showLicence)) {
    setObjectName(QStringLiteral("AboutWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);

    picturePanel = new QWidget(this);
    picturePanel->setObjectName(QStringLiteral("picturePanel"));
    picturePanel->setGeometry(twipsRect(60, -15, 3825, 2760));
    picturePanel->setProperty(onClickProperty, static_cast<int>(OnClick::Close));
    picture = new PictureBox(picturePanel);
    picture->setObjectName(QStringLiteral("picture"));
    picture->setPicture(QStringLiteral(":/pictures/about.svg"));
    picture->setGeometry(twipsRect(45, 120, 3750, 2370));
    picture->setProperty(onClickProperty, static_cast<int>(OnClick::Close));
    textPanel = new QWidget(this);
    textPanel->setObjectName(QStringLiteral("textPanel"));
    textPanel->setGeometry(twipsRect(3960, -30, 3210, 2775));
    textPanel->setProperty(onClickProperty, static_cast<int>(OnClick::Nothing));
    textPanel->setAcceptDrops(true);

    for (const CardLabel& c : cardLabels) {
        auto* label = new Label(c.inLeftPanel ? picturePanel : textPanel);
        label->setObjectName(QString::fromLatin1(c.name));
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(8.25);
        font.setUnderline(c.underlined);
        label->setFont(font);
        label->setTextColour(bgrColour(0xE0E0E0));
        // Top-aligned, so a line stays in its own box instead of spreading over its neighbours.
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        if (!c.words)
            label->setCaption(QString::fromUtf8(c.caption));
        label->setGeometry(twipsRect(c.left, c.top, c.width, c.height));
        label->setProperty(onClickProperty, static_cast<int>(c.click));
        this->*c.field = label;
    }
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    reword();

    scaleWidgets(this, scale);
    setFixedSize(qRound(twipsToPixels(7230) * scale), qRound(twipsToPixels(2805) * scale));
    // Opened in the middle of the screen the player is looking at.
    centreOnScreen(this, QApplication::activeWindow());
}

// Every caption in the language in use; the addresses stay as they are.
void AboutWindow::reword() {
    for (const CardLabel& c : cardLabels)
        if (c.words)
            (this->*c.field)->setCaption(tr(c.caption));
    versionLabel->setCaption(tr("Versione 4.1"));
    creditsLabel->setCaption(tr("Krel è un gioco della Bottega Krel\r\n\r\n"
                                "Visita i siti www.krel.example.org e giochi.example.org\r\n"
                                "\r\nScrivi a info@krel.example.org o aiuto@krel.example.org"));
    // The card has room for the author line only: the sites and mail addresses follow on lines
    // of their own.
    QString authors = creditsLabel->caption().section(QLatin1Char('\n'), 0, 0);
    if (authors.endsWith(QLatin1Char('\r')))
        authors.chop(1);
    creditsLabel->setText(authors);
    for (Label* label : findChildren<Label*>())
        label->setAccessibleName(label->text());
}

void AboutWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        reword();
}

void AboutWindow::keyPressEvent(QKeyEvent* event) {
    // Any key that types a character, Enter, Escape and Space among them.
    if (!event->text().isEmpty()) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        const QVariant action = watched->property(onClickProperty);
        if (action.isValid()) {
            switch (static_cast<OnClick>(action.toInt())) {
            case OnClick::Close:
                close();
                return true;
            case OnClick::Licence:
                if (showLicence_)
                    showLicence_();
                return true;
            case OnClick::Nothing:
                return true;
            }
        }
    }
    if (watched == textPanel && event->type() == QEvent::DragEnter) {
        static_cast<QDragEnterEvent*>(event)->acceptProposedAction();
        return true;
    }
    if (watched == textPanel && event->type() == QEvent::Drop) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
