/*
 * Builds the translated message shown to the player when the settings could not be stored or read.
 * reasonText turns the failure's reason into a short phrase. settingsFailureText then places the
 * folder and that phrase into a sentence chosen by what was being done.
 */
#include "settings_failure_text.h"

#include <QCoreApplication>

namespace {
QString reasonText(const SettingsFailure& failure) {
    using Reason = SettingsFailure::Reason;
    // Other has no phrase of its own and falls through to failure.detail, the free text carried
    // with the failure; so does any reason without a case.
    switch (failure.reason) {
    case Reason::NoSpace:
        return QCoreApplication::translate("SettingsFailure", "il disco è pieno");
    case Reason::NotWritable:
        return QCoreApplication::translate("SettingsFailure", "la cartella non è scrivibile");
    case Reason::NotRegularFile:
        return QCoreApplication::translate("SettingsFailure",
                                           "il file delle impostazioni non è un file normale");
    case Reason::Busy:
        return QCoreApplication::translate("SettingsFailure",
                                           "un'altra copia del gioco sta usando il file");
    case Reason::TooLarge:
        return QCoreApplication::translate("SettingsFailure",
                                           "il file supera la dimensione consentita");
    case Reason::Other:
        break;
    }
    return failure.detail;
}
} // namespace

QString settingsFailureText(const SettingsFailure& failure, SettingsChange change) {
    // The reason is worked out once, and arg(folder, reason) fills %1 and %2 in a single pass. A
    // percent sign inside the folder name is therefore not substituted again.
    const QString reason = reasonText(failure);
    switch (change) {
    case SettingsChange::GameScore:
        return QCoreApplication::translate(
                   "SettingsFailure",
                   "Il punteggio di questa partita non è stato salvato nella cartella "
                   "«%1»: %2.")
            .arg(failure.folder, reason);
    case SettingsChange::Clearing:
        return QCoreApplication::translate(
                   "SettingsFailure",
                   "I punteggi non sono stati cancellati nella cartella «%1»: %2.")
            .arg(failure.folder, reason);
    // At start-up the message also says the game goes on with the initial settings and will not
    // overwrite the stored file.
    case SettingsChange::Opening:
        return QCoreApplication::translate(
                   "SettingsFailure",
                   "Le impostazioni nella cartella «%1» non si possono leggere: %2. "
                   "Il gioco parte con le impostazioni iniziali e non le sovrascrive.")
            .arg(failure.folder, reason);
    // Settings, and any value without a case, uses the general message below the switch.
    case SettingsChange::Settings:
        break;
    }
    return QCoreApplication::translate(
               "SettingsFailure", "Le impostazioni non sono state salvate nella cartella «%1»: %2.")
        .arg(failure.folder, reason);
}
