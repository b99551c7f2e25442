#include "help_window.h"

#include "widgets/elements.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>

QString helpText() {
    QString text;
    for (const char* line : helpLines)
        text += QString::fromUtf8(line) + QStringLiteral("\r\n");
    return text;
}

HelpWindow::HelpWindow(double scale) : QWidget(nullptr) {
    setObjectName(QStringLiteral("HelpWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Help:"));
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
    QString shown = helpText();
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.chop(1);
    guideText->setPlainText(shown);
    guideText->setAccessibleName(QStringLiteral("Aiuto"));

    scaleWidgets(this, scale);
    setFixedSize(qRound(twipsToPixels(5835) * scale), qRound(twipsToPixels(4680) * scale));
    // Opened in the middle of the screen the player is looking at.
    centreOnScreen(this, QApplication::activeWindow());
}
