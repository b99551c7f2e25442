#include "help_window.h"

#include "widgets/elements.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

HelpWindow::HelpWindow(double scale) : QWidget(nullptr) {
    setObjectName(QStringLiteral("HelpWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    guideText = new QPlainTextEdit(this);
    guideText->setObjectName(QStringLiteral("guideText"));
    guideText->setGeometry(twipsRect(135, 120, 5565, 4425));
    guideText->setReadOnly(true);
    guideText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    guideText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPalette tp = guideText->palette();
    // A mid grey dark enough for white text to read at 4.5:1 or better.
    tp.setColor(QPalette::Base, QColor(0x76, 0x76, 0x76));
    tp.setColor(QPalette::Text, Qt::white);
    guideText->setPalette(tp);
    guideText->setFont(QFont(QStringLiteral("Tahoma"), 8));
    reword();

    scaleWidgets(this, scale);
    setFixedSize(qRound(twipsToPixels(5835) * scale), qRound(twipsToPixels(4680) * scale));
    // Opened in the middle of the screen the player is looking at.
    centreOnScreen(this, QApplication::activeWindow());
}

// The title and the guide in the language in use, scrolled as far through as before.
void HelpWindow::reword() {
    setWindowTitle(tr("Help:"));
    QScrollBar* bar = guideText->verticalScrollBar();
    const double through = bar->maximum() > 0 ? double(bar->value()) / bar->maximum() : 0;
    QString shown = helpText();
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (shown.endsWith(QLatin1Char('\n')))
        shown.chop(1);
    guideText->setPlainText(shown);
    bar->setValue(qRound(through * bar->maximum()));
    guideText->setAccessibleName(tr("Aiuto"));
}

void HelpWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        reword();
}
