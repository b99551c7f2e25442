/*
 * Turns the game's prompts into Qt modal dialogs that are children of parent_. Each call blocks
 * until the player closes the dialog and reduces the result to the small answers the Prompts
 * interface returns.
 */
#include "prompts.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

Prompts::Answer QtPrompts::message(const QString& text, const QString& title, Buttons buttons,
                                   Icon icon) {
    QMessageBox box(parent_);
    box.setWindowTitle(title);
    box.setText(text);
    // The game's Exclamation icon is Qt's Warning.
    switch (icon) {
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Icon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case Icon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case Icon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    // Enter picks Yes; Escape or closing the window answers No.
    if (buttons == Buttons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    // Ok comes back however the box was closed.
    return Answer::Ok;
}

QString QtPrompts::input(const QString& prompt, const QString& title, const QString& defaultText) {
    QInputDialog dialog(parent_);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    dialog.setInputMode(QInputDialog::TextInput);
    // A cancel and an accepted empty field both return an empty text.
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

QString QtPrompts::openList(const QString& startFolder) {
    // The Italian texts are the translation keys, and cancelling returns an empty name.
    return QFileDialog::getOpenFileName(
        parent_, QCoreApplication::translate("Prompts", "Carica le domande:"), startFolder,
        QCoreApplication::translate("Prompts", "Lista Domande (*.dom)"));
}
