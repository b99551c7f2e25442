#include "about_window.h"

#include "ui/elements.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>

const char* const licenceText =
    "Krel è un gioco gratuito (freeware).\r\n\r\n"
    "Puoi usarlo e regalarne copie a chi vuoi, purché intatte e senza chiedere nulla in "
    "cambio. Il gioco è fornito così com'è, senza alcuna garanzia: gli autori non rispondono "
    "di danni derivanti dal suo uso.\r\n\r\n"
    "Le domande, i suoni, le immagini e le animazioni sono parte del gioco e seguono la stessa "
    "licenza.";

namespace {
// What a click on each part of the card does.
enum class OnClick { Close, Nothing, Licence };

struct CardLabel {
    Label* frmSplash::*field;
    const char* name;
    bool inLeftPanel;
    const char* caption;
    int left, top, width, height;
    bool underlined;
    OnClick click;
};

// clang-format off
const CardLabel cardLabels[] = {
    {&frmSplash::Label3, "Label3", true, "Leggi la licenza d'uso.", 1080, 2400, 1590, 195, true, OnClick::Licence},
    {&frmSplash::Label2, "Label2", false, "", 150, 225, 2430, 225, false, OnClick::Nothing},
    {&frmSplash::Label1, "Label1", false, "", 135, 450, 3000, 210, false, OnClick::Close},
    {&frmSplash::Label4, "Label4", false, "Per informazioni visita i siti...", 150, 900, 2235, 405, false, OnClick::Close},
    {&frmSplash::Label7, "Label7", false, "www.krel.example.org", 150, 1110, 2235, 210, true, OnClick::Nothing},
    {&frmSplash::Label10, "Label10", false, "giochi.example.org", 150, 1320, 2235, 210, true, OnClick::Nothing},
    {&frmSplash::Label5, "Label5", false, "In caso di problemi contattaci inviando una mail a:", 150, 1740, 2310, 405, false, OnClick::Close},
    {&frmSplash::Label6, "Label6", false, "info@krel.example.org", 135, 2175, 2310, 210, false, OnClick::Nothing},
    {&frmSplash::Label8, "Label8", false, "aiuto@krel.example.org", 135, 2400, 2310, 210, false, OnClick::Nothing},
};
// clang-format on

const char* onClickProperty = "krelOnClick";
} // namespace

frmSplash::frmSplash(std::function<void()> showLicence)
    : QWidget(nullptr), showLicence_(std::move(showLicence)) {
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(twipsToPixels(7230), twipsToPixels(2805));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);

    Frame1 = new QWidget(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twipsRect(60, -15, 3825, 2760));
    Frame1->setProperty(onClickProperty, static_cast<int>(OnClick::Close));
    Image1 = new PictureBox(Frame1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPicture(QStringLiteral(":/pictures/about.svg"));
    Image1->setGeometry(twipsRect(45, 120, 3750, 2370));
    Image1->setProperty(onClickProperty, static_cast<int>(OnClick::Close));
    Frame2 = new QWidget(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(twipsRect(3960, -30, 3210, 2775));
    Frame2->setProperty(onClickProperty, static_cast<int>(OnClick::Nothing));
    Frame2->setAcceptDrops(true);

    for (const CardLabel& c : cardLabels) {
        auto* label = new Label(c.inLeftPanel ? Frame1 : Frame2);
        label->setObjectName(QString::fromLatin1(c.name));
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(8.25);
        font.setUnderline(c.underlined);
        label->setFont(font);
        label->setTextColour(bgrColour(0xE0E0E0));
        label->setCaption(QString::fromUtf8(c.caption));
        label->setGeometry(twipsRect(c.left, c.top, c.width, c.height));
        label->setProperty(onClickProperty, static_cast<int>(c.click));
        this->*c.field = label;
    }
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    Form_Load();
}

void frmSplash::Form_Load() {
    Label2->setCaption(QStringLiteral("Versione 4.1"));
    Label1->setCaption(
        QStringLiteral("Krel è un gioco della Bottega Krel\r\n\r\n"
                       "Visita i siti www.krel.example.org e giochi.example.org\r\n"
                       "\r\nScrivi a info@krel.example.org o aiuto@krel.example.org"));
}

void frmSplash::keyPressEvent(QKeyEvent* event) {
    // Any key that types a character, Enter, Escape and Space among them.
    if (!event->text().isEmpty()) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool frmSplash::eventFilter(QObject* watched, QEvent* event) {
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
    if (watched == Frame2 && event->type() == QEvent::DragEnter) {
        static_cast<QDragEnterEvent*>(event)->acceptProposedAction();
        return true;
    }
    if (watched == Frame2 && event->type() == QEvent::Drop) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
