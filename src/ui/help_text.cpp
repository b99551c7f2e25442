/*
 * Holds the help guide as seven source-language sections, each marked with QT_TRANSLATE_NOOP under
 * the "HelpWindow" context, so translation tools can collect them while the array keeps the
 * untranslated text. helpText() looks each section up through QCoreApplication::translate when it
 * is called and joins the results in array order, so the translator installed at that moment
 * decides the language. HelpWindow calls it when built and on every LanguageChange, then turns CR
 * LF into LF and drops the final newline before showing it. The join adds no separator, so a
 * translated section must keep its own trailing CR LF lines or it runs into the next one.
 */
#include "help_window.h"

#include <QCoreApplication>

// The help text, a section for each part of the game; every line ends with CR LF. A section is
// translated whole, so each language may word it in lines of its own.
const std::array<const char*, 7> helpSections{
    QT_TRANSLATE_NOOP("HelpWindow",
                      "-=-=-=-=-=-=-=-=-=--=-=-\r\n"
                      "      Krel: Aiuto in linea\r\n"
                      "-=-=-=-=-=-=-=-=-=--=-=-\r\n"
                      "\r\n"
                      "Cos'è Krel?\r\n"
                      "Krel è un gioco-quiz il cui scopo è rispodere esattamente alle \r\n"
                      "quindici domande che verranno proposte per arrivare a \r\n"
                      "raggiungere il premio di un milione di Euro.\r\n"
                      "\r\n"),
    QT_TRANSLATE_NOOP("HelpWindow",
                      ".:: MENU' FILE:\r\n"
                      "\r\n"
                      "Nuova Partita:\r\n"
                      "Inizia una nuova partita. Inserisci il tuo nome e buon divertimento!\r\n"
                      "\r\n"
                      "Carica lista domande: \r\n"
                      "Sei stufo delle solite domande?? Carica un'altra lista di domande e \r\n"
                      "ricomincia a giocare. L'estensione per i file di domande è .dom.\r\n"
                      "\r\n"
                      "Esci: \r\n"
                      "Esce dal gioco.\r\n"
                      "\r\n"
                      "\r\n"),
    QT_TRANSLATE_NOOP(
        "HelpWindow",
        ".:: MENU' OPZIONI:\r\n"
        "\r\n"
        "Tipo valuta: \r\n"
        "Scegli se utilizzare la vecchia modalità in Lire (per i nostalgici persi) \r\n"
        "o \r\n"
        "la nuova modalità in Euro.\r\n"
        "\r\n"
        "Sonoro:\r\n"
        "Attivo o Disattivo: scegli se durante il gioco desideri i suoni oppure \r\n"
        "no. La scelta vale subito e resta anche per le prossime partite.\r\n"
        "\r\n"
        "Cambia Skin:\r\n"
        "Questa opzione ti permette di modificare in parte l'aspetto della \r\n"
        "schermata cambiando l'animazione.\r\n"
        "\r\n"
        "\r\n"),
    QT_TRANSLATE_NOOP("HelpWindow",
                      ".:: MENU' VISUALIZZA\r\n"
                      "\r\n"
                      "High Scores:\r\n"
                      "Permette di visualizzare i migliori punteggi generali e della giornata \r\n"
                      "odierna.\r\n"
                      "\r\n"
                      "\r\n"),
    QT_TRANSLATE_NOOP("HelpWindow",
                      ".:: MENU' SALA\r\n"
                      "\r\n"
                      "Schermo del pubblico (F10):\r\n"
                      "apre il gioco in una seconda finestra, per un proiettore o un altro \r\n"
                      "schermo; F11 su di essa la porta a schermo intero.\r\n"
                      "\r\n"
                      "Telefoni in sala (F9):\r\n"
                      "i telefoni della sala entrano inquadrando il codice QR e votano \r\n"
                      "nell'aiuto del pubblico. Nessuna app e nessun account.\r\n"
                      "\r\n"
                      "\r\n"),
    QT_TRANSLATE_NOOP("HelpWindow", ".:: MENU' ?\r\n"
                                    "\r\n"
                                    "Aiuto:\r\n"
                                    "Visualizza questa breve guida al gioco.\r\n"
                                    "\r\n"
                                    "Info:\r\n"
                                    "Alcune informazioni e recapiti.\r\n"
                                    "\r\n"
                                    "\r\n"),
    QT_TRANSLATE_NOOP("HelpWindow",
                      ".:: TASTIERA:\r\n"
                      "\r\n"
                      "Risposte:\r\n"
                      "Premi A, B, C o D (oppure 1, 2, 3 o 4) per scegliere la risposta. \r\n"
                      "Quando ti chiediamo se è la risposta definitiva, Invio vale SI \r\n"
                      "ed Esc vale NO.\r\n"
                      "\r\n"
                      "Aiuti:\r\n"
                      "Ctrl+1 aiuto 50:50, Ctrl+2 telefonata, Ctrl+3 aiuto del pubblico. \r\n"
                      "Ctrl+R: ti ritiri e tieni la vincita raggiunta.\r\n"
                      "\r\n"
                      "Menu:\r\n"
                      "Ctrl+N Nuova Partita, Ctrl+O Carica Lista Domande, \r\n"
                      "Ctrl+H High Scores, F1 Aiuto, Ctrl+Q Esci, \r\n"
                      "F11 schermo intero (F11 di nuovo per tornare alla finestra).\r\n"
                      "\r\n"),
};

// Builds the text fresh on every call rather than caching it, which is what lets a language switch
// show up the next time the window rewords. A section with no translation comes back as its source
// text, so a partial translation mixes languages section by section.
QString helpText() {
    QString text;
    // The context must match the "HelpWindow" given to QT_TRANSLATE_NOOP above, or every lookup
    // misses and only the source text is returned.
    for (const char* section : helpSections)
        text += QCoreApplication::translate("HelpWindow", section);
    // Seven sections, joined in order: the opening, the file, options, view, room and "?" menus,
    // then the keyboard.
    return text;
}
