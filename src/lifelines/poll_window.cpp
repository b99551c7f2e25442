#include "poll_window.h"

#include "core/text_number.h"
#include "ui/elements.h"
#include "ui/form1.h"

#include <QAction>
#include <QPushButton>

namespace {
const QColor lightYellow = bgrColour(0xC0FFFF);

Label* pollLabel(QWidget* parent, const char* name, const QString& caption, QRect place,
                 const char* family, double points) {
    auto* label = new Label(parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(points);
    font.setBold(true);
    label->setFont(font);
    label->setTextColour(lightYellow);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setCaption(caption);
    label->setGeometry(place);
    return label;
}

Shape* blackShape(QWidget* parent, const QString& name, QRect place) {
    auto* shape = new Shape(parent);
    shape->setObjectName(name);
    shape->setFillColour(Qt::black);
    shape->setBorderColour(Qt::black);
    shape->setGeometry(place);
    return shape;
}

constexpr std::array<int, 4> percentLefts{480, 900, 1185, 1605};
constexpr std::array<int, 4> barLefts{570, 930, 1275, 1635};
constexpr std::array<int, 4> barTops{750, 750, 765, 765};
constexpr std::array<int, 4> maskLefts{540, 900, 1260, 1620};
constexpr std::array<int, 4> maskTops{750, 720, 735, 750};
} // namespace

Form2::Form2(Form1& game) : QWidget(nullptr) {
    setObjectName(QStringLiteral("Form2"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Il pubblico..."));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setFixedSize(twipsToPixels(2520), twipsToPixels(4680));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    build();
    // Three seconds of waiting with the sound off, two otherwise.
    Timer1.setInterval(game.platform().interval(game.disattivo->isChecked() ? 3000 : 2000));
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Tick(); });
    compute(game);
    Timer1.start();
}

// Created bottom first, so the stacking runs from the panel up to the waiting text.
void Form2::build() {
    Image1[0] = new PictureBox(this);
    Image1[0]->setPicture(QStringLiteral(":/pictures/poll_panel.svg"));
    Image1[0]->setGeometry(twipsRect(510, 195, 1515, 3075));
    Image1[1] = new PictureBox(this);
    Image1[1]->setPicture(QStringLiteral(":/pictures/poll_grid.svg"));
    Image1[1]->setGeometry(twipsRect(495, 195, 1515, 2805));
    for (int i = 0; i < 2; ++i)
        Image1[i]->setObjectName(QStringLiteral("Image1(%1)").arg(i));
    for (int i = 0; i < 4; ++i)
        Percc[i] = pollLabel(this, "", QStringLiteral("67"),
                             twipsRect(percentLefts[i], 495, 360, 255), "Verdana", 9);
    for (int i = 0; i < 4; ++i) {
        perc[i] = new PictureBox(this);
        perc[i]->setObjectName(QStringLiteral("perc(%1)").arg(i));
        perc[i]->setPicture(QStringLiteral(":/pictures/poll_bar.svg"));
        perc[i]->setGeometry(twipsRect(barLefts[i], barTops[i], 315, 2205));
    }
    for (int i = 0; i < 4; ++i)
        Shape1[i] = blackShape(this, QStringLiteral("Shape1(%1)").arg(i),
                               twipsRect(maskLefts[i], maskTops[i], 360, 2235));
    Percc[4] = pollLabel(this, "", QStringLiteral("Valori espressi in percentuale"),
                         twipsRect(300, 3450, 2025, 510), "Tahoma", 9.75);
    Label1_4 = pollLabel(this, "Label1(4)", QStringLiteral("A    B   C    D"),
                         twipsRect(615, 2985, 1650, 405), "Verdana", 9.75);
    Label1_4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1_4->setWordWrap(false);
    Shape2 = blackShape(this, QStringLiteral("Shape2"), twipsRect(135, 105, 2325, 4005));
    Percc[5] = pollLabel(this, "",
                         QStringLiteral("ATTENDERE PREGO... Aspetta che tutto il pubblico abbia "
                                        "votato."),
                         twipsRect(240, 1620, 2025, 960), "Tahoma", 9.75);
    for (int i = 0; i < 6; ++i)
        Percc[i]->setObjectName(QStringLiteral("Percc(%1)").arg(i));
    Command1 = new QPushButton(QStringLiteral("Chiudi"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twipsRect(0, 4200, 2535, 495));
    Command1->hide();
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
}

void Form2::compute(Form1& game) {
    const int d = leadingNumber(game.difficoltaw) + 1;
    const int c = leadingNumber(game.giusta);
    poll = computePoll(d, c, *game.platform().random);
    for (int i = 0; i < 4; ++i) {
        Percc[i]->setCaption(QString::number(poll.shares[i]));
        // The mask hides the top of its bar; its height follows the share.
        const QRect mask = Shape1[i]->geometry();
        Shape1[i]->resize(mask.width(), twipsToPixels(pollMaskHeight(poll.shares[i])));
    }
}

void Form2::Timer1Tick() {
    Shape2->hide();
    Percc[5]->hide();
    Command1->show();
}

void Form2::showOver(QWidget* main) {
    if (!isVisible()) {
        const QPoint centre = main->frameGeometry().center();
        move(centre - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    activateWindow();
}
