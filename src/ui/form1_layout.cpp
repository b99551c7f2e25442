// Form1's elements, menus and timers, built from tables, and the centring of the game area.
#include "ui/form1.h"

#include "answering/prize_ladder.h"
#include "platform/film.h"

#include <QGraphicsDropShadowEffect>
#include <QMenuBar>
#include <QMoveEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>

namespace {

enum class Kind { Picture, Label, Shape, Button, Progress, Panel, FilmArea };
enum class In { Frame, Panel };

struct Look {
    quint32 colour = 0xFFFFFF;
    const char* family = "MS Sans Serif";
    double points = 8.25;
    bool bold = false;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
};

const Look white{};
const Look promptLook{0xFFFF00, "Tahoma", 24, true, Qt::AlignCenter};
const Look letterLook{0xFFFFFF, "Tahoma", 9, false, Qt::AlignHCenter | Qt::AlignTop};
const Look answerLook{0xFFFFFF, "Tahoma", 9, true};

// One element of the window: name, kind, where it lives, caption or picture, place in twips,
// initial state and look. The order is the stacking order, bottom first.
struct Element {
    const char* name;
    Kind kind;
    In in;
    const char* caption;
    int left, top, width, height;
    bool visible;
    bool enabled;
    Look look;
};

// clang-format off
#define KREL_LIGHT(i, top) {"lucina(" #i ")", Kind::Picture, In::Frame, ":/pictures/lucina.svg", 7815, top, 240, 135, false, true, white}

const Element elements[] = {
    {"sfondo", Kind::Picture, In::Frame, ":/pictures/sfondo.svg", 0, 0, 9885, 6945, true, true, white},
    {"film", Kind::FilmArea, In::Frame, "", 735, 960, 6195, 3225, true, true, white},
    {"telefonf", Kind::Label, In::Frame, ".", 1800, 1185, 4125, 2670, true, true, {0x000000, "Verdana", 9.75, true}},
    {"Image2", Kind::Picture, In::Frame, ":/pictures/image2.svg", 7230, 1110, 2685, 615, true, true, white},
    {"cinquanta", Kind::Picture, In::Frame, ":/pictures/cinquanta.svg", 7320, 1170, 780, 480, true, false, white},
    {"telefonata", Kind::Picture, In::Frame, ":/pictures/telefonata.svg", 8175, 1170, 780, 480, true, false, white},
    {"pubblico", Kind::Picture, In::Frame, ":/pictures/pubblico.svg", 9045, 1170, 780, 480, true, false, white},
    {"euro", Kind::Picture, In::Frame, "", 7395, 1710, 2340, 3825, true, true, white},
    {"lire", Kind::Picture, In::Frame, "", 7395, 1710, 2355, 3840, false, true, white},
    KREL_LIGHT(0, 5295), KREL_LIGHT(1, 5055), KREL_LIGHT(2, 4800), KREL_LIGHT(3, 4545),
    KREL_LIGHT(4, 4290), KREL_LIGHT(5, 4050), KREL_LIGHT(6, 3810), KREL_LIGHT(7, 3570),
    KREL_LIGHT(8, 3315), KREL_LIGHT(9, 3075), KREL_LIGHT(10, 2820), KREL_LIGHT(11, 2580),
    KREL_LIGHT(12, 2325), KREL_LIGHT(13, 2085), KREL_LIGHT(14, 1830),
    {"esci", Kind::Picture, In::Frame, ":/pictures/esci.svg", 8160, 5550, 780, 465, true, false, white},
    {"Shape1(0)", Kind::Shape, In::Frame, "", 880, 5760, 2775, 255, false, true, white},
    {"Shape1(1)", Kind::Shape, In::Frame, "", 4120, 5760, 2775, 255, false, true, white},
    {"Shape1(2)", Kind::Shape, In::Frame, "", 880, 6285, 2775, 255, false, true, white},
    {"Shape1(3)", Kind::Shape, In::Frame, "", 4120, 6285, 2775, 255, false, true, white},
    {"Label1(0)", Kind::Label, In::Frame, "A.", 870, 5760, 315, 285, false, false, letterLook},
    {"Label1(1)", Kind::Label, In::Frame, "B.", 4155, 5760, 315, 285, false, false, letterLook},
    {"Label1(2)", Kind::Label, In::Frame, "C.", 855, 6285, 315, 285, false, false, letterLook},
    {"Label1(3)", Kind::Label, In::Frame, "D.", 4155, 6315, 315, 285, false, false, letterLook},
    {"posss(0)", Kind::Label, In::Frame, "", 1155, 5760, 2400, 495, true, false, answerLook},
    {"posss(1)", Kind::Label, In::Frame, "", 4440, 5760, 2400, 495, true, false, answerLook},
    {"posss(2)", Kind::Label, In::Frame, "", 1155, 6300, 2400, 465, true, false, answerLook},
    {"posss(3)", Kind::Label, In::Frame, "", 4425, 6300, 2400, 465, true, false, answerLook},
    {"domanda", Kind::Label, In::Frame, "Clicca su \"Nuova Partita\" per iniziare...", 1365, 4440, 5145, 855, true, true, {0xFFFFFF, "Tahoma", 9.75, true, Qt::AlignHCenter | Qt::AlignTop}},
    {"nome", Kind::Label, In::Frame, "", 8550, 435, 135, 345, true, true, {0x000000, "Verdana", 14.25, false, Qt::AlignHCenter | Qt::AlignTop}},
    {"cronos", Kind::Label, In::Frame, "00.00.00", 7575, 6195, 1995, 330, false, true, {0xFFFFFF, "Tahoma", 14.25, true, Qt::AlignHCenter | Qt::AlignTop}},
    {"Label2", Kind::Label, In::Frame, "\"Krel\" di K.R.E.L.", 7635, 6195, 1875, 405, true, true, {0xFFFFFF, "MS Sans Serif", 8.25, false, Qt::AlignHCenter | Qt::AlignTop}},
    {"Picture1", Kind::Panel, In::Frame, "", 740, 960, 6190, 3240, false, true, white},
    {"Label3", Kind::Label, In::Panel, "Elaborazione domande in corso...", 1905, 1530, 2505, 195, true, true, white},
    {"Label4", Kind::Label, In::Panel, "Attendere qualche secondo", 2100, 2115, 2010, 195, true, true, white},
    {"ProgressBar1", Kind::Progress, In::Panel, "", 1680, 1800, 2895, 255, true, true, white},
    {"definitiva", Kind::Label, In::Panel, "E' la tua risposta    definitiva?   La accendiamo?", 1200, 480, 3855, 1575, false, true, promptLook},
    {"Command1", Kind::Button, In::Panel, "SI", 360, 2400, 2175, 495, false, true, white},
    {"Command2", Kind::Button, In::Panel, "NO", 3720, 2400, 2175, 495, false, true, white},
    {"risposta", Kind::Label, In::Panel, "La risposta è...", 120, 840, 5895, 615, false, true, promptLook},
    {"esatta", Kind::Label, In::Panel, "ESATTA!!!", 120, 1440, 5895, 615, false, true, {0x00FF00, "Tahoma", 24, true, Qt::AlignCenter}},
    {"sbagliata", Kind::Label, In::Panel, "SBAGLIATA.", 120, 1440, 5895, 615, false, true, {0x0000FF, "Tahoma", 24, true, Qt::AlignCenter}},
};
#undef KREL_LIGHT
// clang-format on

struct TimerSpec {
    QTimer Form1::*timer;
    const char* name;
    int interval;
};
const TimerSpec timers[] = {
    {&Form1::Timer2, "Timer2", 1000},    {&Form1::Timer3, "Timer3", 50},
    {&Form1::assegno, "assegno", 15000}, {&Form1::crono, "crono", 1000},
    {&Form1::telefon, "telefon", 100},
};

void applyLook(Label* label, const Element& e) {
    QFont font(QString::fromLatin1(e.look.family));
    font.setPointSizeF(e.look.points);
    font.setBold(e.look.bold);
    label->setFont(font);
    label->setTextColour(bgrColour(e.look.colour));
    label->setAlignment(e.look.align);
    label->setCaption(QString::fromUtf8(e.caption));
}

} // namespace

template <typename T> static T* element(QWidget* root, const char* name) {
    return root->findChild<T*>(QString::fromLatin1(name));
}

void Form1::buildElements() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("client"));
    central->setAutoFillBackground(true);
    QPalette black = central->palette();
    black.setColor(QPalette::Window, Qt::black);
    central->setPalette(black);
    setCentralWidget(central);
    central->setFixedSize(twipsToPixels(9960), twipsToPixels(6855));

    Frame1 = new QWidget(central);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(0, 0, twipsToPixels(9915), twipsToPixels(6960));

    for (const Element& e : elements) {
        QWidget* parent = e.in == In::Frame ? Frame1 : Picture1;
        QWidget* w = nullptr;
        switch (e.kind) {
        case Kind::Picture: {
            auto* p = new PictureBox(parent);
            if (*e.caption)
                p->setPicture(QString::fromLatin1(e.caption));
            w = p;
            break;
        }
        case Kind::Label: {
            auto* l = new Label(parent);
            applyLook(l, e);
            w = l;
            break;
        }
        case Kind::Shape:
            w = new Shape(parent);
            break;
        case Kind::Button:
            w = new QPushButton(QString::fromLatin1(e.caption), parent);
            break;
        case Kind::Progress: {
            auto* bar = new QProgressBar(parent);
            bar->setRange(0, 15);
            bar->setValue(0);
            bar->setTextVisible(false);
            w = bar;
            break;
        }
        case Kind::Panel:
            w = new QWidget(parent);
            w->setAttribute(Qt::WA_StyledBackground);
            w->setStyleSheet(QStringLiteral("#Picture1 { background-color: #0b1640; border: 2px "
                                            "solid #c89b2c; border-radius: 8px; }"));
            Picture1 = w;
            break;
        case Kind::FilmArea:
            film = platform_.makeFilm(parent);
            w = film->widget();
            break;
        }
        w->setObjectName(QString::fromLatin1(e.name));
        w->setGeometry(twipsRect(e.left, e.top, e.width, e.height));
        w->setVisible(e.visible);
        w->setEnabled(e.enabled);
    }

    sfondo = element<PictureBox>(Frame1, "sfondo");
    definitiva = element<Label>(Frame1, "definitiva");
    Command1 = element<QPushButton>(Frame1, "Command1");
    Command2 = element<QPushButton>(Frame1, "Command2");
    risposta = element<Label>(Frame1, "risposta");
    esatta = element<Label>(Frame1, "esatta");
    sbagliata = element<Label>(Frame1, "sbagliata");
    Label3 = element<Label>(Frame1, "Label3");
    Label4 = element<Label>(Frame1, "Label4");
    ProgressBar1 = element<QProgressBar>(Frame1, "ProgressBar1");
    domanda = element<Label>(Frame1, "domanda");
    euro = element<PictureBox>(Frame1, "euro");
    lire = element<PictureBox>(Frame1, "lire");
    Image2 = element<PictureBox>(Frame1, "Image2");
    cinquanta = element<PictureBox>(Frame1, "cinquanta");
    telefonata = element<PictureBox>(Frame1, "telefonata");
    pubblico = element<PictureBox>(Frame1, "pubblico");
    esci = element<PictureBox>(Frame1, "esci");
    telefonf = element<Label>(Frame1, "telefonf");
    nome = element<Label>(Frame1, "nome");
    cronos = element<Label>(Frame1, "cronos");
    Label2 = element<Label>(Frame1, "Label2");
    for (int i = 0; i < 4; ++i) {
        posss[i] =
            element<Label>(Frame1, QStringLiteral("posss(%1)").arg(i).toLatin1().constData());
        Label1[i] =
            element<Label>(Frame1, QStringLiteral("Label1(%1)").arg(i).toLatin1().constData());
        Shape1[i] =
            element<Shape>(Frame1, QStringLiteral("Shape1(%1)").arg(i).toLatin1().constData());
        Shape1[i]->setFillColour(esatta->textColour());
        Shape1[i]->setBorderColour(esatta->textColour());
    }
    for (int i = 0; i < 15; ++i)
        lucina[i] =
            element<PictureBox>(Frame1, QStringLiteral("lucina(%1)").arg(i).toLatin1().constData());

    euro->setPictureData(ladderSvg(Currency::Euro));
    lire->setPictureData(ladderSvg(Currency::Lire));
    nome->setTextColour(palette().color(QPalette::HighlightedText));
    for (Label* big : {definitiva, risposta, esatta, sbagliata})
        big->setFitToBox(true);
    // White answers stay readable on the yellow and green bars behind them.
    for (int i = 0; i < 4; ++i) {
        for (Label* text : {posss[i], Label1[i]}) {
            auto* shadow = new QGraphicsDropShadowEffect(text);
            shadow->setOffset(1, 1);
            shadow->setBlurRadius(2);
            shadow->setColor(QColor(0, 0, 0, 230));
            text->setGraphicsEffect(shadow);
        }
    }
    nome->setWordWrap(false);

    for (int i = 0; i < 4; ++i) {
        connect(posss[i], &Label::clicked, this, [this, i] { posssClick(i); });
        posss[i]->setWordWrap(true);
    }
    connect(Command1, &QPushButton::clicked, this, [this] { command1Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { command2Click(); });
    connect(cinquanta, &PictureBox::clicked, this, [this] { cinquantaClick(); });
    connect(pubblico, &PictureBox::clicked, this, [this] { pubblicoClick(); });
    connect(telefonata, &PictureBox::clicked, this, [this] { telefonataClick(); });
    connect(esci, &PictureBox::clicked, this, [this] { esciClick(); });
}

void Form1::buildMenus() {
    QMenu* game = menuBar()->addMenu(QStringLiteral("&Krel"));
    file = game->menuAction();
    file->setObjectName(QStringLiteral("file"));
    const auto item = [this](QMenu* menu, const char* name, const QString& caption,
                             void (Form1::*slot)()) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        if (slot)
            connect(a, &QAction::triggered, this, slot);
        return a;
    };
    starrt = item(game, "starrt", QStringLiteral("&Nuova Partita"), &Form1::starrtClick);
    loadnewlist =
        item(game, "loadnewlist", QStringLiteral("Carica Lista Domande"), &Form1::loadnewlistClick);
    loadnewlist->setEnabled(false);
    QMenu* money = game->addMenu(QStringLiteral("Tipo di valuta"));
    valutaa = money->menuAction();
    valutaa->setObjectName(QStringLiteral("valutaa"));
    liree = item(money, "liree", QStringLiteral("Lire"), &Form1::lireeClick);
    euroo = item(money, "euroo", QStringLiteral("Euro"), &Form1::eurooClick);
    QMenu* sound = game->addMenu(QStringLiteral("Sonoro"));
    soot = sound->menuAction();
    soot->setObjectName(QStringLiteral("soot"));
    // Sound follows the settings file for the whole run; the menu only shows it.
    soot->setEnabled(false);
    attiva = item(sound, "attiva", QStringLiteral("Attivo"), nullptr);
    disattivo = item(sound, "disattivo", QStringLiteral("Disattivo"), nullptr);
    hii = item(game, "hii", QStringLiteral("High Scores"), &Form1::hiiClick);
    exit = item(game, "exit", QStringLiteral("E&sci"), &Form1::exitClick);
    for (QAction* a : {liree, euroo, attiva, disattivo})
        a->setCheckable(true);

    QMenu* about = menuBar()->addMenu(QStringLiteral("&?"));
    T = about->menuAction();
    T->setObjectName(QStringLiteral("T"));
    help = item(about, "help", QStringLiteral("&Aiuto"), &Form1::helpClick);
    ss = item(about, "ss", QStringLiteral("I&nfo"), &Form1::ssClick);
}

void Form1::buildTimers() {
    const std::array<void (Form1::*)(), 5> ticks{&Form1::Timer2Tick, &Form1::Timer3Tick,
                                                 &Form1::assegnoTick, &Form1::cronoTick,
                                                 &Form1::telefonTick};
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        QTimer& t = this->*timers[i].timer;
        t.setObjectName(QString::fromLatin1(timers[i].name));
        t.setInterval(platform_.interval(timers[i].interval));
        connect(&t, &QTimer::timeout, this, ticks[i]);
    }
}

QPointF Form1::frameOrigin(QSizeF outerTwips) {
    return {(outerTwips.width() - 9915.0) / 2.0, (outerTwips.height() - 7485.0) / 2.0};
}

void Form1::placeFrame() {
    if (!Frame1)
        return;
    const QSize outer = frameGeometry().size();
    const QPointF origin = frameOrigin(QSizeF(outer.width() * 15.0, outer.height() * 15.0));
    Frame1->move(twipsToPixels(origin.x()), twipsToPixels(origin.y()));
}

void Form1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (centralWidget())
        centralWidget()->setFixedSize(event->size().width(),
                                      event->size().height() - menuBar()->height());
    placeFrame();
}

void Form1::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // The window manager's frame is known only once the window is placed.
    placeFrame();
}
