#include "help_window.h"

#include "ui/elements.h"

#include <QPlainTextEdit>

QString helpText() {
    QString text;
    for (const char* line : helpLines)
        text += QString::fromUtf8(line) + QStringLiteral("\r\n");
    return text;
}

Form3::Form3() : QWidget(nullptr) {
    setObjectName(QStringLiteral("Form3"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Help:"));
    setFixedSize(twipsToPixels(5835), twipsToPixels(4680));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twipsRect(135, 120, 5565, 4425));
    Text1->setReadOnly(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPalette tp = Text1->palette();
    tp.setColor(QPalette::Base, bgrColour(0x808080));
    tp.setColor(QPalette::Text, Qt::white);
    Text1->setPalette(tp);
    Text1->setFont(QFont(QStringLiteral("Tahoma"), 8));
    QString shown = helpText();
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.chop(1);
    Text1->setPlainText(shown);
}
