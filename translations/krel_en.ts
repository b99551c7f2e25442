<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="it_IT">
<context>
    <name>AboutWindow</name>
    <message>
        <source>Krel è un gioco gratuito (freeware).<byte value="xd"/>
<byte value="xd"/>
Puoi usarlo e regalarne copie a chi vuoi, purché intatte e senza chiedere nulla in cambio. Il gioco è fornito così com&apos;è, senza alcuna garanzia: gli autori non rispondono di danni derivanti dal suo uso.<byte value="xd"/>
<byte value="xd"/>
Le domande, i suoni, le immagini e le animazioni sono parte del gioco e seguono la stessa licenza.</source>
        <translation>Krel is a free game (freeware).<byte value="xd"/>
<byte value="xd"/>
You may use it and give copies to anyone you like, as long as they are complete and unchanged and you ask nothing in return. The game comes as it is, without any warranty: the authors are not liable for any damage arising from its use.<byte value="xd"/>
<byte value="xd"/>
The questions, sounds, pictures and animations are part of the game and come under the same licence.</translation>
    </message>
    <message>
        <source>Leggi la licenza d&apos;uso.</source>
        <translation>Read the licence.</translation>
    </message>
    <message>
        <source>Per informazioni visita i siti...</source>
        <translation>For more information, visit...</translation>
    </message>
    <message>
        <source>In caso di problemi contattaci inviando una mail a:</source>
        <translation>If you have any problems, email us at:</translation>
    </message>
    <message>
        <source>Versione 4.1</source>
        <translation>Version 4.1</translation>
    </message>
    <message>
        <source>Krel è un gioco della Bottega Krel<byte value="xd"/>
<byte value="xd"/>
Visita i siti www.krel.example.org e giochi.example.org<byte value="xd"/>
<byte value="xd"/>
Scrivi a info@krel.example.org o aiuto@krel.example.org</source>
        <translation>Krel is a game by Bottega Krel<byte value="xd"/>
<byte value="xd"/>
Visit www.krel.example.org and giochi.example.org<byte value="xd"/>
<byte value="xd"/>
Write to info@krel.example.org or aiuto@krel.example.org</translation>
    </message>
</context>
<context>
    <name>AudienceScreen</name>
    <message>
        <source>Krel - Schermo del pubblico</source>
        <translation>Krel - Audience Screen</translation>
    </message>
</context>
<context>
    <name>GameEngine</name>
    <message>
        <source>ATTENZIONE:<byte value="xd"/>
Sei sicuro di voler utilizzare ora questo aiuto?</source>
        <translation>WARNING:<byte value="xd"/>
Are you sure you want to use this lifeline now?</translation>
    </message>
    <message>
        <source>Conferma</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Allora, chi vuoi chiamare?</source>
        <translation>So, who are you going to call?</translation>
    </message>
    <message>
        <source>Telefonata:</source>
        <translation>Phone call:</translation>
    </message>
    <message>
        <source>Sei proprio sicuro di volerci lasciare a questo punto?</source>
        <translation>Are you really sure you want to leave us now?</translation>
    </message>
    <message>
        <source>Attenzione</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Ma non scherzare! Gioca, gioca...</source>
        <translation>You must be joking! Play on, play on...</translation>
    </message>
    <message>
        <source>Sei sicuro di voler cancellare tutti i punteggi??</source>
        <translation>Are you sure you want to delete all the scores??</translation>
    </message>
    <message>
        <source>Desideri giocare ancora?</source>
        <translation>Would you like to play again?</translation>
    </message>
    <message>
        <source>Digita il tuo nome:</source>
        <translation>Type your name:</translation>
    </message>
    <message>
        <source>Inserisci il tuo nome:</source>
        <translation>Enter your name:</translation>
    </message>
    <message>
        <source>Si è verificato un errore, l&apos;ultima lista caricata ora non esiste più o è stata spostata. Selezionare un&apos;altra lista.</source>
        <translation>Something went wrong: the last list loaded no longer exists or has been moved. Please choose another list.</translation>
    </message>
    <message>
        <source>Clicca su &quot;Nuova Partita&quot; per iniziare...</source>
        <translation>Click &quot;New Game&quot; to start...</translation>
    </message>
    <message>
        <source>Non esiste nel database selezionato una domanda per il livello %1. Provare a aprire un altro database.</source>
        <translation>The selected list has no question for level %1. Try opening another list.</translation>
    </message>
    <message>
        <source>Errore</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Benvenuto/a su Krel!<byte value="xd"/>
Conosci le regole? Puoi sempre e comunque consultare l&apos;help. Ora sei pronto per giocare. <byte value="xd"/>
<byte value="xd"/>
Digita il tuo nome:</source>
        <translation>Welcome to Krel!<byte value="xd"/>
Do you know the rules? You can always look them up in the help. Now you are ready to play. <byte value="xd"/>
<byte value="xd"/>
Type your name:</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>-=-=-=-=-=-=-=-=-=--=-=-<byte value="xd"/>
      Krel: Aiuto in linea<byte value="xd"/>
-=-=-=-=-=-=-=-=-=--=-=-<byte value="xd"/>
<byte value="xd"/>
Cos&apos;è Krel?<byte value="xd"/>
Krel è un gioco-quiz il cui scopo è rispodere esattamente alle <byte value="xd"/>
quindici domande che verranno proposte per arrivare a <byte value="xd"/>
raggiungere il premio di un milione di Euro.<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>-=-=-=-=-=-=-=-=-=--=-=-<byte value="xd"/>
      Krel: Help<byte value="xd"/>
-=-=-=-=-=-=-=-=-=--=-=-<byte value="xd"/>
<byte value="xd"/>
What is Krel?<byte value="xd"/>
Krel is a quiz game: answer fifteen multiple-choice<byte value="xd"/>
questions of rising value, one after another, to win the<byte value="xd"/>
top prize of one million Euro (or a billion Lire).<byte value="xd"/>
Click an answer (or press its key) and confirm it with YES,<byte value="xd"/>
or take it back with NO. Questions 5 and 10 are safe steps:<byte value="xd"/>
once past them, a wrong answer later still pays what they<byte value="xd"/>
are worth; a wrong answer on questions 1 to 5 wins nothing.<byte value="xd"/>
The three icons at the top right are your lifelines, one<byte value="xd"/>
use each per game: the 50:50 takes away two wrong answers,<byte value="xd"/>
a friend on the phone gives you a guess, and the audience<byte value="xd"/>
votes. The door below the prize ladder walks away with the<byte value="xd"/>
money you have won so far.<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>.:: MENU&apos; FILE:<byte value="xd"/>
<byte value="xd"/>
Nuova Partita:<byte value="xd"/>
Inizia una nuova partita. Inserisci il tuo nome e buon divertimento!<byte value="xd"/>
<byte value="xd"/>
Carica lista domande: <byte value="xd"/>
Sei stufo delle solite domande?? Carica un&apos;altra lista di domande e <byte value="xd"/>
ricomincia a giocare. L&apos;estensione per i file di domande è .dom.<byte value="xd"/>
<byte value="xd"/>
Esci: <byte value="xd"/>
Esce dal gioco.<byte value="xd"/>
<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>.:: KREL MENU:<byte value="xd"/>
<byte value="xd"/>
New Game:<byte value="xd"/>
Starts a new game. Type your name and have fun!<byte value="xd"/>
<byte value="xd"/>
Load Question List:<byte value="xd"/>
Tired of the same old questions? Load another list of<byte value="xd"/>
questions and play again. Question lists are files ending<byte value="xd"/>
in .dom. The game folder has a sample list for each<byte value="xd"/>
language: domande-en.dom in English, domande.dom in Italian.<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>.:: MENU&apos; OPZIONI:<byte value="xd"/>
<byte value="xd"/>
Tipo valuta: <byte value="xd"/>
Scegli se utilizzare la vecchia modalità in Lire (per i nostalgici persi) <byte value="xd"/>
o <byte value="xd"/>
la nuova modalità in Euro.<byte value="xd"/>
<byte value="xd"/>
Sonoro:<byte value="xd"/>
Attivo o Disattivo: scegli se durante il gioco desideri i suoni oppure <byte value="xd"/>
no. La scelta vale subito e resta anche per le prossime partite.<byte value="xd"/>
<byte value="xd"/>
Cambia Skin:<byte value="xd"/>
Questa opzione ti permette di modificare in parte l&apos;aspetto della <byte value="xd"/>
schermata cambiando l&apos;animazione.<byte value="xd"/>
<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>Currency:<byte value="xd"/>
Play in Lire, the old way (for the hopelessly nostalgic),<byte value="xd"/>
or in Euro.<byte value="xd"/>
<byte value="xd"/>
Sound:<byte value="xd"/>
On or Off: choose whether the game plays its sounds. The<byte value="xd"/>
choice takes effect at once and stays for your next games.<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>.:: MENU&apos; VISUALIZZA<byte value="xd"/>
<byte value="xd"/>
High Scores:<byte value="xd"/>
Permette di visualizzare i migliori punteggi generali e della giornata <byte value="xd"/>
odierna.<byte value="xd"/>
<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>High Scores:<byte value="xd"/>
Shows the best scores of all time and of today.<byte value="xd"/>
<byte value="xd"/>
Full Screen:<byte value="xd"/>
Fills the screen with the game; choose it again to go back<byte value="xd"/>
to a window.<byte value="xd"/>
<byte value="xd"/>
Lingua / Language:<byte value="xd"/>
Italiano or English. The game and this guide switch at<byte value="xd"/>
once and stay in that language for your next games; the<byte value="xd"/>
question list in use stays the same.<byte value="xd"/>
<byte value="xd"/>
Exit:<byte value="xd"/>
Quits the game.<byte value="xd"/>
<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>.:: MENU&apos; SALA<byte value="xd"/>
<byte value="xd"/>
Schermo del pubblico (F10):<byte value="xd"/>
apre il gioco in una seconda finestra, per un proiettore o un altro <byte value="xd"/>
schermo; F11 su di essa la porta a schermo intero.<byte value="xd"/>
<byte value="xd"/>
Telefoni in sala (F9):<byte value="xd"/>
i telefoni della sala entrano inquadrando il codice QR e votano <byte value="xd"/>
nell&apos;aiuto del pubblico. Nessuna app e nessun account.<byte value="xd"/>
<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>.:: ROOM MENU:<byte value="xd"/>
<byte value="xd"/>
Audience Screen (F10):<byte value="xd"/>
Opens the game in a second window, for a projector or<byte value="xd"/>
another screen, without menus; F11 on it makes it full<byte value="xd"/>
screen.<byte value="xd"/>
<byte value="xd"/>
Phones in the Room (F9):<byte value="xd"/>
Phones on your network join by scanning the QR code and<byte value="xd"/>
typing a nickname and the room code shown. They vote when<byte value="xd"/>
you ask the audience, and play along with every question<byte value="xd"/>
for a room leaderboard at the end of the game. No app and<byte value="xd"/>
no account needed.<byte value="xd"/>
<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>.:: MENU&apos; ?<byte value="xd"/>
<byte value="xd"/>
Aiuto:<byte value="xd"/>
Visualizza questa breve guida al gioco.<byte value="xd"/>
<byte value="xd"/>
Info:<byte value="xd"/>
Alcune informazioni e recapiti.<byte value="xd"/>
<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>.:: ? MENU:<byte value="xd"/>
<byte value="xd"/>
Help:<byte value="xd"/>
Shows this short guide to the game.<byte value="xd"/>
<byte value="xd"/>
About:<byte value="xd"/>
Information about the game and how to reach us.<byte value="xd"/>
<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>.:: TASTIERA:<byte value="xd"/>
<byte value="xd"/>
Risposte:<byte value="xd"/>
Premi A, B, C o D (oppure 1, 2, 3 o 4) per scegliere la risposta. <byte value="xd"/>
Quando ti chiediamo se è la risposta definitiva, Invio vale SI <byte value="xd"/>
ed Esc vale NO.<byte value="xd"/>
<byte value="xd"/>
Aiuti:<byte value="xd"/>
Ctrl+1 aiuto 50:50, Ctrl+2 telefonata, Ctrl+3 aiuto del pubblico. <byte value="xd"/>
Ctrl+R: ti ritiri e tieni la vincita raggiunta.<byte value="xd"/>
<byte value="xd"/>
Menu:<byte value="xd"/>
Ctrl+N Nuova Partita, Ctrl+O Carica Lista Domande, <byte value="xd"/>
Ctrl+H High Scores, F1 Aiuto, Ctrl+Q Esci, <byte value="xd"/>
F11 schermo intero (F11 di nuovo per tornare alla finestra).<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>.:: KEYBOARD:<byte value="xd"/>
<byte value="xd"/>
Answers:<byte value="xd"/>
Press A, B, C or D (or 1, 2, 3 or 4) to choose an answer.<byte value="xd"/>
When we ask whether it is your final answer, Enter means<byte value="xd"/>
YES and Esc means NO.<byte value="xd"/>
<byte value="xd"/>
Lifelines:<byte value="xd"/>
Ctrl+1 50:50, Ctrl+2 Phone a Friend, Ctrl+3 Ask the<byte value="xd"/>
Audience. Ctrl+R: walk away and keep what you have won.<byte value="xd"/>
<byte value="xd"/>
Menus:<byte value="xd"/>
Ctrl+N New Game, Ctrl+O Load Question List,<byte value="xd"/>
Ctrl+H High Scores, F1 Help, Ctrl+Q Exit,<byte value="xd"/>
F11 full screen (F11 again to go back to a window),<byte value="xd"/>
F10 Audience Screen, F9 Phones in the Room.<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Help:</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Aiuto</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>HighScoreWindow</name>
    <message>
        <source>.:: HIGH SCORES ::.</source>
        <translation>.:: HIGH SCORES ::.</translation>
    </message>
    <message>
        <source>Ecco i migliori risultati....</source>
        <translation>Here are the best results....</translation>
    </message>
    <message>
        <source>CLASSIFICA GENERALE:</source>
        <translation>ALL-TIME BEST:</translation>
    </message>
    <message>
        <source>CLASSIFICA ODIERNA:</source>
        <translation>TODAY&apos;S BEST:</translation>
    </message>
    <message>
        <source>Cancella tutti i punteggi</source>
        <translation>Delete all scores</translation>
    </message>
    <message>
        <source>Chiudi</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>HighScores</name>
    <message>
        <source>Vuoto</source>
        <translation>Empty</translation>
    </message>
</context>
<context>
    <name>KrelLista</name>
    <message>
        <source>Uso: krel-lista COMANDO ARGOMENTI...
Cifra, decifra e controlla le liste di domande di Krel.

Comandi:
  cifra TESTO LISTA.dom [--forza]  cifra la lista in chiaro TESTO in LISTA.dom
  decifra LISTA.dom [TESTO]        decifra LISTA.dom in TESTO, o sullo standard output
  verifica FILE [--testo]          controlla una lista e dice se il gioco può usarla
  statistiche FILE [--testo]       per ogni livello: quante domande, dove sta la risposta
                                   esatta (A-D) e gli indizi che la tradiscono

Opzioni:
  --forza     scrive la lista anche se il gioco non potrebbe usarla
  --testo     FILE è una lista in chiaro, controllata come la scriverebbe cifra
  -h, --help  mostra questo aiuto

Il testo in chiaro è UTF-8 (con o senza BOM) o Windows-1252; decifra scrive sempre UTF-8.
cifra scrive Windows-1252 quando basta, altrimenti UTF-8 con BOM.

Stato di uscita: 0 riuscito o lista giocabile, 1 lista non giocabile,
2 errore di uso o di file.
</source>
        <translation>Usage: krel-lista COMMAND ARGUMENTS...
Enciphers, deciphers and checks Krel&apos;s question lists.

Commands:
  cifra TEXT LIST.dom [--forza]    encipher the plain-text list TEXT into LIST.dom
  decifra LIST.dom [TEXT]          decipher LIST.dom into TEXT, or to standard output
  verifica FILE [--testo]          check a list and tell whether the game can use it
  statistiche FILE [--testo]       for each level: how many questions, where the right
                                   answer sits (A-D) and the clues that give it away

Options:
  --forza     write the list even if the game could not use it
  --testo     FILE is a plain-text list, checked as cifra would write it
  -h, --help  show this help

The plain text is UTF-8 (with or without BOM) or Windows-1252; decifra always writes UTF-8.
cifra writes Windows-1252 when that suffices, otherwise UTF-8 with BOM.

Exit status: 0 success or playable list, 1 list not playable,
2 usage or file error.
</translation>
    </message>
    <message>
        <source>Per l&apos;aiuto: krel-lista --help</source>
        <translation>For help: krel-lista --help</translation>
    </message>
    <message>
        <source>impossibile scrivere sullo standard output</source>
        <translation>cannot write to standard output</translation>
    </message>
    <message>
        <source>Problemi:</source>
        <translation>Problems:</translation>
    </message>
    <message>
        <source>«%1»: %2</source>
        <translation>“%1”: %2</translation>
    </message>
    <message>
        <source>Nota: «%1» non è UTF-8 (riga %2): letto come Windows-1252.</source>
        <translation>Note: “%1” is not UTF-8 (line %2): read as Windows-1252.</translation>
    </message>
    <message>
        <source>Nota: «%1»: tolto un segno BOM (U+FEFF) dentro il testo, alla riga %2 (due file uniti?).</source>
        <translation>Note: “%1”: removed a byte-order mark (U+FEFF) from inside the text, on line %2 (two files joined?).</translation>
    </message>
    <message>
        <source>Nota: «%1»: tolti %2 segni BOM (U+FEFF) dentro il testo, il primo alla riga %3 (due file uniti?).</source>
        <translation>Note: “%1”: removed %2 byte-order marks (U+FEFF) from inside the text, the first on line %3 (two files joined?).</translation>
    </message>
    <message>
        <source>Attenzione: il file non sembra un testo.</source>
        <translation>Warning: the file does not look like text.</translation>
    </message>
    <message>
        <source>Attenzione: il testo decifrato non sembra un testo: forse il file non è cifrato (per una lista in chiaro usa --testo).</source>
        <translation>Warning: the deciphered text does not look like text: perhaps the file is not enciphered (for a plain-text list use --testo).</translation>
    </message>
    <message>
        <source>«%1» non è stata scritta: il gioco non potrebbe usare la lista (per scriverla comunque: --forza).</source>
        <translation>“%1” was not written: the game could not use the list (to write it anyway: --forza).</translation>
    </message>
    <message>
        <source>Scritta «%1»: %2, testo %3.</source>
        <translation>Wrote “%1”: %2, %3 text.</translation>
    </message>
    <message>
        <source>Attenzione: %1; i dettagli con: krel-lista verifica «%2»</source>
        <translation>Warning: %1; for the details: krel-lista verifica “%2”</translation>
    </message>
    <message>
        <source>Attenzione: %1</source>
        <translation>Warning: %1</translation>
    </message>
    <message>
        <source>Attenzione: il testo decifrato non sembra un testo: «%1» è davvero una lista cifrata?</source>
        <translation>Warning: the deciphered text does not look like text: is “%1” really an enciphered list?</translation>
    </message>
    <message>
        <source>opzione sconosciuta «%1»</source>
        <translation>unknown option “%1”</translation>
    </message>
    <message>
        <source>manca il comando (cifra, decifra, verifica o statistiche)</source>
        <translation>missing command (cifra, decifra, verifica or statistiche)</translation>
    </message>
    <message>
        <source>l&apos;opzione %1 non vale per «%2»</source>
        <translation>option %1 does not apply to “%2”</translation>
    </message>
    <message>
        <source>mancano argomenti per «%1»</source>
        <translation>too few arguments for “%1”</translation>
    </message>
    <message>
        <source>troppi argomenti per «%1»</source>
        <translation>too many arguments for “%1”</translation>
    </message>
    <message>
        <source>comando sconosciuto «%1» (cifra, decifra, verifica o statistiche)</source>
        <translation>unknown command “%1” (cifra, decifra, verifica or statistiche)</translation>
    </message>
    <message>
        <source>il gioco non pesca mai questa domanda</source>
        <translation>the game never draws this question</translation>
    </message>
    <message>
        <source>«%1»</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>domanda</source>
        <extracomment>A field of a record, named where a problem is: &quot;riga 12, domanda: ...&quot;</extracomment>
        <translation>question</translation>
    </message>
    <message>
        <source>risposta esatta</source>
        <translation>right answer</translation>
    </message>
    <message>
        <source>livello</source>
        <translation>level</translation>
    </message>
    <message>
        <source>risposta %1</source>
        <translation>answer %1</translation>
    </message>
    <message>
        <source>supera i %1 MiB che il gioco accetta</source>
        <translation>it is larger than the %1 MiB the game accepts</translation>
    </message>
    <message>
        <source>il testo finisce a metà di un record (riga %1) e il gioco rifiuta l&apos;intera lista</source>
        <translation>the text ends in the middle of a record (line %1) and the game rejects the whole list</translation>
    </message>
    <message>
        <source>non contiene domande</source>
        <translation>it contains no questions</translation>
    </message>
    <message>
        <source>nessuna domanda pescabile per il livello %1</source>
        <translation>no question the game can draw for level %1</translation>
    </message>
    <message>
        <source>nessuna domanda pescabile per i livelli %1</source>
        <translation>no question the game can draw for levels %1</translation>
    </message>
    <message>
        <source>… e un altro problema</source>
        <translation>… and one more problem</translation>
    </message>
    <message>
        <source>… e altri %1 problemi</source>
        <translation>… and %1 more problems</translation>
    </message>
    <message>
        <source>il testo finisce a metà di un record (%1 su 7, manca il campo %2): il gioco rifiuta l&apos;intera lista</source>
        <translation>the text ends in the middle of a record (%1 of 7, missing field: %2): the game rejects the whole list</translation>
    </message>
    <message>
        <source>%1 campo</source>
        <translation>%1 field</translation>
    </message>
    <message>
        <source>%1 campi</source>
        <translation>%1 fields</translation>
    </message>
    <message>
        <source>il record comincia a metà della riga, dove finisce il precedente: in una riga prima manca o avanza un campo?</source>
        <translation>the record starts in the middle of the line, where the previous one ends: does a line above lack a field or have one too many?</translation>
    </message>
    <message>
        <source>la domanda è vuota</source>
        <translation>the question is empty</translation>
    </message>
    <message>
        <source>la stessa domanda c&apos;è già alla riga %1</source>
        <translation>the same question is already on line %1</translation>
    </message>
    <message>
        <source>la risposta è vuota</source>
        <translation>the answer is empty</translation>
    </message>
    <message>
        <source>%1 caratteri (più di %2): il gioco mostra la risposta con caratteri più piccoli</source>
        <translation>%1 characters (more than %2): the game shows the answer in smaller type</translation>
    </message>
    <message>
        <source>%1 ha le virgolette aperte fino alla fine del testo: %2</source>
        <translation>%1 opens a quotation mark that is never closed before the end of the text: %2</translation>
    </message>
    <message>
        <source>manca il livello: %1</source>
        <translation>the level is missing: %1</translation>
    </message>
    <message>
        <source>manca la risposta esatta: %1</source>
        <translation>the right answer is missing: %1</translation>
    </message>
    <message>
        <source>%1 tra virgolette non è un numero intero: %2</source>
        <translation>%1 in quotation marks is not a whole number: %2</translation>
    </message>
    <message>
        <source>%1 non è un numero intero: %2</source>
        <translation>%1 is not a whole number: %2</translation>
    </message>
    <message>
        <source>%1 non è tra 1 (A) e 4 (D): nessuna risposta sarebbe quella giusta</source>
        <translation>%1 is not between 1 (A) and 4 (D): no answer would be the right one</translation>
    </message>
    <message>
        <source>%1 non è un numero intero da 1 a %2: %3</source>
        <translation>%1 is not a whole number from 1 to %2: %3</translation>
    </message>
    <message>
        <source>riga %1</source>
        <translation>line %1</translation>
    </message>
    <message>
        <source>riga %1, %2</source>
        <translation>line %1, %2</translation>
    </message>
    <message>
        <source>%1: avviso: %2</source>
        <extracomment>A problem&apos;s line: &quot;riga 12, risposta A: avviso: ...&quot;; %1 says where, %2 what.</extracomment>
        <translation>%1: warning: %2</translation>
    </message>
    <message>
        <source>%1: errore: %2</source>
        <translation>%1: error: %2</translation>
    </message>
    <message>
        <source>%1 domanda</source>
        <translation>%1 question</translation>
    </message>
    <message>
        <source>%1 domande</source>
        <translation>%1 questions</translation>
    </message>
    <message>
        <source>Lista «%1»: %2, testo %3.</source>
        <translation>List “%1”: %2, %3 text.</translation>
    </message>
    <message>
        <source>Domande pescabili per livello:</source>
        <translation>Questions the game can draw, per level:</translation>
    </message>
    <message>
        <source>livello %1: %2</source>
        <extracomment>A row of the table of drawable questions; the numbers are right-aligned.</extracomment>
        <translation>level %1: %2</translation>
    </message>
    <message>
        <source>(nessuna)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>%1 errore</source>
        <translation>%1 error</translation>
    </message>
    <message>
        <source>%1 errori</source>
        <translation>%1 errors</translation>
    </message>
    <message>
        <source>%1 avviso</source>
        <translation>%1 warning</translation>
    </message>
    <message>
        <source>%1 avvisi</source>
        <translation>%1 warnings</translation>
    </message>
    <message>
        <source>Nessun problema.</source>
        <translation>No problems.</translation>
    </message>
    <message>
        <source>Totale: %1.</source>
        <translation>Total: %1.</translation>
    </message>
    <message>
        <source>La lista è giocabile.</source>
        <translation>The list is playable.</translation>
    </message>
    <message>
        <source>La lista NON è giocabile: %1.</source>
        <translation>The list is NOT playable: %1.</translation>
    </message>
    <message>
        <source>il file «%1» è troppo grande: il gioco accetta liste fino a %2 MiB</source>
        <translation>the file “%1” is too large: the game accepts lists of up to %2 MiB</translation>
    </message>
    <message>
        <source>il file «%1» è troppo grande (più di %2 MiB)</source>
        <translation>the file “%1” is too large (more than %2 MiB)</translation>
    </message>
    <message>
        <source>impossibile scrivere «%1» (%2)</source>
        <translation>cannot write “%1” (%2)</translation>
    </message>
    <message>
        <source>il file «%1» non esiste</source>
        <translation>the file “%1” does not exist</translation>
    </message>
    <message>
        <source>«%1» è una cartella, non un file</source>
        <translation>“%1” is a folder, not a file</translation>
    </message>
    <message>
        <source>impossibile leggere «%1» (%2)</source>
        <translation>cannot read “%1” (%2)</translation>
    </message>
    <message>
        <source>impossibile scrivere «%1»: è una cartella</source>
        <translation>cannot write “%1”: it is a folder</translation>
    </message>
    <message>
        <source>livello  domande     A     B     C     D  numeriche  non in ordine  esatta più lunga</source>
        <extracomment>The heading of the table: each title ends over the right end of its column.</extracomment>
        <translation>level  questions     A     B     C     D   numeric  not in order  right is longest</translation>
    </message>
    <message>
        <source>totale</source>
        <translation>total</translation>
    </message>
    <message>
        <source>A-D: quota delle domande la cui risposta esatta è quella lettera (meglio vicino al 25%).
numeriche: domande con quattro risposte numeriche; non in ordine: di queste, quelle
  con le risposte non in ordine crescente.
esatta più lunga: domande in cui la risposta esatta è più lunga di tutte le altre
  (meglio non oltre il 25% circa).</source>
        <translation>A-D: share of the questions whose right answer is that letter (best close to 25%).
numeric: questions with four numeric answers; not in order: of these, the ones
  whose answers are not in ascending order.
right is longest: questions whose right answer is longer than each of the others
  (best no more than about 25%).</translation>
    </message>
    <message>
        <source>Non contate: %1 (livello o risposta esatta non validi; i dettagli con krel-lista verifica).</source>
        <translation>Not counted: %1 (invalid level or right answer; details with krel-lista verifica).</translation>
    </message>
    <message>
        <source>il testo comincia con il segno UTF-8 ma alla riga %1 contiene byte che non sono UTF-8</source>
        <translation>the text starts with the UTF-8 byte-order mark but line %1 holds bytes that are not UTF-8</translation>
    </message>
</context>
<context>
    <name>LeaderboardPanel</name>
    <message>
        <source>Classifica della sala: </source>
        <translation>Room leaderboard: </translation>
    </message>
    <message>
        <source>Classifica della sala</source>
        <translation>Room leaderboard</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>&quot;Krel - Vuoi essere gransorteo?&quot; 4.1</source>
        <translation>&quot;Krel - Who wants to win it all?&quot; 4.1</translation>
    </message>
    <message>
        <source>&amp;Krel</source>
        <translation>&amp;Krel</translation>
    </message>
    <message>
        <source>&amp;Nuova Partita</source>
        <translation>&amp;New Game</translation>
    </message>
    <message>
        <source>Carica Lista Domande</source>
        <translation>Load Question List</translation>
    </message>
    <message>
        <source>Tipo di valuta</source>
        <translation>Currency</translation>
    </message>
    <message>
        <source>Lire</source>
        <translation>Lire</translation>
    </message>
    <message>
        <source>Euro</source>
        <translation>Euro</translation>
    </message>
    <message>
        <source>Sonoro</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>Attivo</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Disattivo</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>High Scores</source>
        <translation>High Scores</translation>
    </message>
    <message>
        <source>Schermo intero</source>
        <translation>Full Screen</translation>
    </message>
    <message>
        <source>E&amp;sci</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Sala</source>
        <translation>&amp;Room</translation>
    </message>
    <message>
        <source>Schermo del pubblico</source>
        <translation>Audience Screen</translation>
    </message>
    <message>
        <source>Telefoni in sala</source>
        <translation>Phones in the Room</translation>
    </message>
    <message>
        <source>&amp;?</source>
        <translation>&amp;?</translation>
    </message>
    <message>
        <source>&amp;Aiuto</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>I&amp;nfo</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>La sala non si può aprire: %1</source>
        <translation>The room cannot be opened: %1</translation>
    </message>
    <message>
        <source>Sala</source>
        <translation>Room</translation>
    </message>
    <message>
        <source>Licenza d&apos;uso</source>
        <translation>Licence</translation>
    </message>
</context>
<context>
    <name>PhoneCall</name>
    <message>
        <source>Dunque... vediamo.. Aspetta che cerco nell&apos;enciclopedia... </source>
        <translation>Well... let&apos;s see.. Hang on, I&apos;ll look it up in the encyclopedia... </translation>
    </message>
    <message>
        <source>Dunque, aspetta che cerco su Internet... vuvuvu... MMH... </source>
        <translation>Right, hang on, I&apos;ll search the Internet... dub-dub-dub... HMM... </translation>
    </message>
    <message>
        <source>Allora, chiedo agli altri... Sì, ma... Ok, hai chiesto </source>
        <translation>OK, let me ask the others... Yes, but... Fine, have you asked </translation>
    </message>
    <message>
        <source>Sai che non lo so? Lasciami riflettere...... ... E&apos; la.... Sì! Ok, </source>
        <translation>You know what? I don&apos;t know. Let me think...... ... It&apos;s.... Yes! OK, </translation>
    </message>
    <message>
        <source>Aspetta, secondo me è abbastanza facile rispondere... E&apos; senza dubbio la... anzi, no no... Ah, sì! </source>
        <translation>Wait, I reckon this one&apos;s quite easy... It&apos;s definitely... no, hang on, no no... Ah, yes! </translation>
    </message>
    <message>
        <source>Sì, sono sicuro. O quasi. Diciamo che ho buone probabilità di darti la la risposta giusta...</source>
        <translation>Yes, I&apos;m sure. Well, almost. Let&apos;s say there&apos;s a good chance I&apos;m giving you the right answer...</translation>
    </message>
    <message>
        <source>al nonno, che lui sa tutto? </source>
        <translation>Grandpa, since he knows everything? </translation>
    </message>
    <message>
        <source>a Nerio, che è tanto un bravo ragazzo? </source>
        <translation>Nerio, who&apos;s such a good lad? </translation>
    </message>
    <message>
        <source>a mamma? Mi posso fidare? va be... </source>
        <translation>Mum? Can I trust her? oh well... </translation>
    </message>
    <message>
        <source>a Oswin, il maggiordomo? Perfetto...</source>
        <translation>Oswin, the butler? Perfect...</translation>
    </message>
    <message>
        <source>a Ilvana, che è tanto acculturata? </source>
        <translation>Ilvana, who&apos;s so well read? </translation>
    </message>
    <message>
        <source> Dovrebbe essere la %1°. In bocca al lu...</source>
        <translation> It should be number %1. Break a le...</translation>
    </message>
    <message>
        <source> Dovrebbe essere la 2°. Mi racc...</source>
        <translation> It should be number 2. Don&apos;t let me do...</translation>
    </message>
    <message>
        <source> Dovrebbe essere la %1°. Buona for...</source>
        <translation> It should be number %1. Good lu...</translation>
    </message>
    <message>
        <source> Dovrebbe essere la %1°. Cia...</source>
        <translation> It should be number %1. By...</translation>
    </message>
    <message>
        <source> Dovrebbe essere la 2°. Buona fortu...</source>
        <translation> It should be number 2. Good luc...</translation>
    </message>
    <message>
        <source> Dovrebbe essere la %1°. Salutami tanto quel simpatico faccione di Ubaldo Ze...</source>
        <translation> It should be number %1. Give my love to that lovely big face of Ubaldo Ze...</translation>
    </message>
    <message>
        <source>FINE COMUNICAZIONE.</source>
        <translation>END OF CALL.</translation>
    </message>
    <message>
        <source>CI STIAMO CONNETTENDO...</source>
        <translation>CONNECTING...</translation>
    </message>
</context>
<context>
    <name>PhonePage</name>
    <message>
        <source>Krel · La sala</source>
        <translation>Krel · The room</translation>
    </message>
    <message>
        <source>· la sala</source>
        <translation>· the room</translation>
    </message>
    <message>
        <source>Sei in sala: %1</source>
        <translation>Playing as %1</translation>
    </message>
    <message>
        <source>Entra nella sala</source>
        <translation>Join the room</translation>
    </message>
    <message>
        <source>Scegli un nome e scrivi il codice della sala che vedi sullo schermo.</source>
        <translation>Pick a name and enter the room code you can see on the screen.</translation>
    </message>
    <message>
        <source>Il tuo nome</source>
        <translation>Your name</translation>
    </message>
    <message>
        <source>Da 1 a 16 caratteri.</source>
        <translation>1 to 16 characters.</translation>
    </message>
    <message>
        <source>Codice della sala</source>
        <translation>Room code</translation>
    </message>
    <message>
        <source>Entra</source>
        <translation>Join</translation>
    </message>
    <message>
        <source>Collegamento…</source>
        <translation>Connecting…</translation>
    </message>
    <message>
        <source>Scrivi il tuo nome.</source>
        <translation>Enter your name.</translation>
    </message>
    <message>
        <source>Il nome può avere al massimo 16 caratteri.</source>
        <translation>Your name can be at most 16 characters long.</translation>
    </message>
    <message>
        <source>Il nome non può contenere i segni &lt;&#xa0;&gt;&#xa0;&amp;.</source>
        <translation>Your name can&apos;t contain the characters &lt;&#xa0;&gt;&#xa0;&amp;.</translation>
    </message>
    <message>
        <source>Il nome contiene caratteri non validi.</source>
        <translation>Your name contains characters that aren&apos;t allowed.</translation>
    </message>
    <message>
        <source>Il codice della sala ha 4 cifre.</source>
        <translation>The room code has 4 digits.</translation>
    </message>
    <message>
        <source>La sala non risponde. Riprova.</source>
        <translation>The room isn&apos;t answering. Try again.</translation>
    </message>
    <message>
        <source>Non riesco a raggiungere la sala. Controlla di essere sulla rete del locale e riprova.</source>
        <translation>Can&apos;t reach the room. Make sure you&apos;re on the venue&apos;s network and try again.</translation>
    </message>
    <message>
        <source>Scrivi il tuo nome per rientrare.</source>
        <translation>Enter your name to join again.</translation>
    </message>
    <message>
        <source>La sala ha un nuovo codice: scrivilo qui sotto.</source>
        <translation>The room has a new code: enter it below.</translation>
    </message>
    <message>
        <source>La sala ha rifiutato l&apos;ingresso.</source>
        <translation>The room didn&apos;t let you in.</translation>
    </message>
    <message>
        <source>Il codice della sala non è giusto. Controllalo sullo schermo.</source>
        <translation>That room code isn&apos;t right. Check it on the screen.</translation>
    </message>
    <message>
        <source>Troppi codici sbagliati: riprova fra un minuto.</source>
        <translation>Too many wrong codes: try again in a minute.</translation>
    </message>
    <message>
        <source>Questo nome non va bene: da 1 a 16 caratteri, senza &lt;&#xa0;&gt;&#xa0;&amp;.</source>
        <translation>That name won&apos;t do: 1 to 16 characters, no &lt;&#xa0;&gt;&#xa0;&amp;.</translation>
    </message>
    <message>
        <source>Questo nome è già in sala: scegline un altro.</source>
        <translation>Someone in the room already has that name: pick another one.</translation>
    </message>
    <message>
        <source>La sala è piena.</source>
        <translation>The room is full.</translation>
    </message>
    <message>
        <source>Collegamento alla sala…</source>
        <translation>Connecting to the room…</translation>
    </message>
    <message>
        <source>Connessione con la sala persa.</source>
        <translation>Lost the connection to the room.</translation>
    </message>
    <message>
        <source>Connessione persa: riprovo fra %1 s…</source>
        <extracomment>%1: seconds</extracomment>
        <translation>Connection lost: trying again in %1 s…</translation>
    </message>
    <message>
        <source>Riprova</source>
        <translation>Try again</translation>
    </message>
    <message>
        <source>In attesa</source>
        <translation>Stand by</translation>
    </message>
    <message>
        <source>La prossima domanda arriva fra poco. A ogni domanda rispondi anche tu: una risposta giusta alla domanda 5 vale 5 punti.</source>
        <translation>The next question is coming up. Play along with every one: a right answer to question 5 scores 5 points.</translation>
    </message>
    <message>
        <source>Domanda %1</source>
        <extracomment>%1: the question&apos;s number, 1 to 15</extracomment>
        <translation>Question %1</translation>
    </message>
    <message>
        <source>Domanda</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>s</source>
        <extracomment>The unit after the poll&apos;s countdown</extracomment>
        <translation>s</translation>
    </message>
    <message>
        <source>voto chiuso</source>
        <translation>voting closed</translation>
    </message>
    <message>
        <source>Risposta bloccata</source>
        <translation>Answer locked in</translation>
    </message>
    <message>
        <source>eliminata</source>
        <extracomment>In place of an answer the fifty-fifty removed</extracomment>
        <translation>removed</translation>
    </message>
    <message>
        <source>la tua</source>
        <extracomment>A tag on the phone&apos;s own answer, once judged</extracomment>
        <translation>yours</translation>
    </message>
    <message>
        <source>bloccata</source>
        <extracomment>A tag on the phone&apos;s answer once the contestant confirmed his</extracomment>
        <translation>locked in</translation>
    </message>
    <message>
        <source>Risposta %1: %2</source>
        <extracomment>For screen readers. %1: the letter A to D; %2: the answer</extracomment>
        <translation>Answer %1: %2</translation>
    </message>
    <message>
        <source>Risposta %1 eliminata</source>
        <extracomment>For screen readers. %1: the letter A to D</extracomment>
        <translation>Answer %1 removed</translation>
    </message>
    <message>
        <source>Hai risposto %1. Attendi il verdetto.</source>
        <extracomment>%1: the letter A to D</extracomment>
        <translation>You answered %1. Wait for the verdict.</translation>
    </message>
    <message>
        <source>Non hai risposto a questa domanda.</source>
        <translation>You didn&apos;t answer this question.</translation>
    </message>
    <message>
        <source>Invio la risposta %1…</source>
        <extracomment>%1: the letter A to D</extracomment>
        <translation>Sending answer %1…</translation>
    </message>
    <message>
        <source>Il concorrente chiede l&apos;aiuto del pubblico: la tua risposta vale anche come voto.</source>
        <translation>The contestant is asking the audience: your answer counts as your vote too.</translation>
    </message>
    <message>
        <source>Il tuo voto: %1.</source>
        <extracomment>%1: the letter A to D</extracomment>
        <translation>Your vote: %1.</translation>
    </message>
    <message>
        <source>Tocca la risposta che secondo te è giusta.</source>
        <translation>Tap the answer you think is right.</translation>
    </message>
    <message>
        <source>Hai votato e risposto %1.</source>
        <extracomment>%1: the letter A to D</extracomment>
        <translation>You voted and answered %1.</translation>
    </message>
    <message>
        <source>Hai risposto %1.</source>
        <extracomment>%1: the letter A to D</extracomment>
        <translation>You answered %1.</translation>
    </message>
    <message>
        <source>Puoi cambiare finché c&apos;è tempo.</source>
        <translation>You can change it while the clock runs.</translation>
    </message>
    <message>
        <source>Puoi cambiare finché il concorrente non conferma.</source>
        <translation>You can change it until the contestant locks in.</translation>
    </message>
    <message>
        <source>La tua risposta è stata eliminata: scegline un&apos;altra.</source>
        <translation>Your answer was removed: pick another one.</translation>
    </message>
    <message>
        <source>Non sei collegato: la risposta non è partita. Riprova fra un attimo.</source>
        <translation>You&apos;re not connected: your answer wasn&apos;t sent. Try again in a moment.</translation>
    </message>
    <message>
        <source>Troppo tardi: il concorrente ha già confermato.</source>
        <translation>Too late: the contestant has already locked in.</translation>
    </message>
    <message>
        <source>Nessuna domanda in gioco in questo momento.</source>
        <translation>No question in play right now.</translation>
    </message>
    <message>
        <source>Quella domanda non è più in gioco.</source>
        <translation>That question is no longer in play.</translation>
    </message>
    <message>
        <source>Questa risposta non si può scegliere.</source>
        <translation>That answer can&apos;t be chosen.</translation>
    </message>
    <message>
        <source>Punteggio: %1</source>
        <extracomment>%1: the phone&apos;s points in this game, 0 to 120</extracomment>
        <translation>Score: %1</translation>
    </message>
    <message>
        <source>Giusta! +1 punto</source>
        <translation>Right! +1 point</translation>
    </message>
    <message>
        <source>Giusta! +%1 punti</source>
        <extracomment>%1: the points won, 2 to 15</extracomment>
        <translation>Right! +%1 points</translation>
    </message>
    <message>
        <source>Hai risposto %1: sbagliata, nessun punto</source>
        <extracomment>%1: the letter A to D</extracomment>
        <translation>You answered %1: wrong, no points</translation>
    </message>
    <message>
        <source>Non hai risposto: nessun punto</source>
        <translation>You didn&apos;t answer: no points</translation>
    </message>
    <message>
        <source>Il concorrente si è ritirato: nessun punto</source>
        <translation>The contestant walked away: no points</translation>
    </message>
    <message>
        <source>Risposta giusta: %1</source>
        <extracomment>%1: the letter A to D</extracomment>
        <translation>Right answer: %1</translation>
    </message>
    <message>
        <source>Risposta giusta: %1 · %2</source>
        <extracomment>%1: the letter A to D; %2: the answer</extracomment>
        <translation>Right answer: %1 · %2</translation>
    </message>
    <message>
        <source>Partita finita</source>
        <translation>Game over</translation>
    </message>
    <message>
        <source>Classifica della sala</source>
        <translation>Room leaderboard</translation>
    </message>
    <message>
        <source>%1° su %2</source>
        <extracomment>The phone&apos;s place in the room&apos;s leaderboard. %1: the place; %2: the players</extracomment>
        <translation>#%1 of %2</translation>
    </message>
    <message>
        <source>La prossima partita comincia fra poco: resta qui.</source>
        <translation>The next game starts shortly: stay right here.</translation>
    </message>
    <message>
        <source>La sala è chiusa</source>
        <translation>The room is closed</translation>
    </message>
    <message>
        <source>Grazie per aver giocato con noi.</source>
        <translation>Thanks for playing along with us.</translation>
    </message>
    <message>
        <source>Torna all&apos;ingresso</source>
        <translation>Back to the start</translation>
    </message>
</context>
<context>
    <name>PollWindow</name>
    <message>
        <source>Valori espressi in percentuale</source>
        <translation>Figures are percentages</translation>
    </message>
    <message>
        <source>Il pubblico in sala: 1 voto</source>
        <translation>Room audience: 1 vote</translation>
    </message>
    <message>
        <source>Il pubblico in sala: %1 voti</source>
        <translation>Room audience: %1 votes</translation>
    </message>
    <message>
        <source>Il pubblico...</source>
        <translation>The audience...</translation>
    </message>
    <message>
        <source>ATTENDERE PREGO... Aspetta che tutto il pubblico abbia votato.</source>
        <translation>PLEASE WAIT... Give the whole audience time to vote.</translation>
    </message>
    <message>
        <source>Chiudi</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>%1: %2 per cento</source>
        <translation>%1: %2 per cent</translation>
    </message>
</context>
<context>
    <name>Prizes</name>
    <message>
        <source>Non hai vinto nulla!</source>
        <translation>You haven&apos;t won anything!</translation>
    </message>
    <message>
        <source>Hai vinto %1 %2!</source>
        <translation>You have won %1 %2!</translation>
    </message>
    <message>
        <source>Euro</source>
        <translation>Euro</translation>
    </message>
    <message>
        <source>Lire</source>
        <translation>Lire</translation>
    </message>
</context>
<context>
    <name>Prompts</name>
    <message>
        <source>Carica le domande:</source>
        <translation>Load Question List</translation>
    </message>
    <message>
        <source>Lista Domande (*.dom)</source>
        <translation>Question Lists (*.dom)</translation>
    </message>
</context>
<context>
    <name>Room</name>
    <message>
        <source>Messaggio non valido.</source>
        <translation>Invalid message.</translation>
    </message>
    <message>
        <source>Sono accettati solo messaggi di testo.</source>
        <translation>Only text messages are accepted.</translation>
    </message>
    <message>
        <source>Messaggio troppo lungo.</source>
        <translation>Message too long.</translation>
    </message>
    <message>
        <source>Messaggio sconosciuto.</source>
        <translation>Unknown message.</translation>
    </message>
    <message>
        <source>Entra prima nella sala.</source>
        <translation>Join the room first.</translation>
    </message>
    <message>
        <source>Sei già nella sala.</source>
        <translation>You&apos;re already in the room.</translation>
    </message>
    <message>
        <source>Il codice della sala è sbagliato.</source>
        <translation>The room code is wrong.</translation>
    </message>
    <message>
        <source>Troppi codici sbagliati: riprova fra un minuto.</source>
        <translation>Too many wrong codes: try again in a minute.</translation>
    </message>
    <message>
        <source>Il nome deve avere da 1 a 16 caratteri, senza &lt; &gt; &amp;.</source>
        <translation>Names must be 1 to 16 characters, with no &lt; &gt; &amp;.</translation>
    </message>
    <message>
        <source>Questo nome è già in sala: scegline un altro.</source>
        <translation>Someone in the room already has that name: pick another one.</translation>
    </message>
    <message>
        <source>La sala non riconosce questo telefono: entra di nuovo.</source>
        <translation>The room doesn&apos;t recognise this phone: join again.</translation>
    </message>
    <message>
        <source>La sala è piena</source>
        <translation>The room is full</translation>
    </message>
    <message>
        <source>Non c&apos;è nessuna votazione aperta.</source>
        <translation>There&apos;s no vote open.</translation>
    </message>
    <message>
        <source>La votazione è chiusa.</source>
        <translation>Voting is closed.</translation>
    </message>
    <message>
        <source>Questa risposta non si può scegliere.</source>
        <translation>That answer can&apos;t be chosen.</translation>
    </message>
    <message>
        <source>Il concorrente ha già confermato: le risposte sono chiuse.</source>
        <translation>The contestant has locked in: answers are closed.</translation>
    </message>
    <message>
        <source>Non c&apos;è nessuna domanda a cui rispondere.</source>
        <translation>There&apos;s no question to answer.</translation>
    </message>
    <message>
        <source>Questa domanda non è più in gioco.</source>
        <translation>This question is no longer in play.</translation>
    </message>
    <message>
        <source>Troppi messaggi: connessione chiusa.</source>
        <translation>Too many messages: connection closed.</translation>
    </message>
    <message>
        <source>La sala è chiusa</source>
        <translation>The room is closed</translation>
    </message>
    <message>
        <source>Questo telefono è entrato in sala da un&apos;altra pagina.</source>
        <translation>This phone has joined the room from another page.</translation>
    </message>
    <message>
        <source>Metodo non consentito</source>
        <translation>Method not allowed</translation>
    </message>
    <message>
        <source>Pagina non trovata</source>
        <translation>Page not found</translation>
    </message>
    <message>
        <source>nessuna coppia di porte libera da %1 a %2.</source>
        <translation>no free pair of ports from %1 to %2.</translation>
    </message>
    <message>
        <source>Origine non consentita</source>
        <translation>Origin not allowed</translation>
    </message>
</context>
<context>
    <name>RoomPanel</name>
    <message>
        <source>Sala: %1, codice %2, telefoni %3</source>
        <translation>Room: %1, code %2, phones %3</translation>
    </message>
    <message>
        <source>Codice sala: %1</source>
        <translation>Room code: %1</translation>
    </message>
    <message>
        <source>1 telefono in sala</source>
        <translation>1 phone in the room</translation>
    </message>
    <message>
        <source>%1 telefoni in sala</source>
        <translation>%1 phones in the room</translation>
    </message>
</context>
<context>
    <name>SceneWidget</name>
    <message>
        <source>Aiuto 50:50</source>
        <translation>50:50 lifeline</translation>
    </message>
    <message>
        <source>Aiuto telefonata</source>
        <translation>Phone a Friend lifeline</translation>
    </message>
    <message>
        <source>Aiuto del pubblico</source>
        <translation>Ask the Audience lifeline</translation>
    </message>
    <message>
        <source>Ritirati</source>
        <translation>Walk away</translation>
    </message>
    <message>
        <source>&quot;Krel&quot; di K.R.E.L.</source>
        <translation>&quot;Krel&quot; by K.R.E.L.</translation>
    </message>
    <message>
        <source>Elaborazione domande in corso...</source>
        <translation>Preparing the questions...</translation>
    </message>
    <message>
        <source>Attendere qualche secondo</source>
        <translation>Please wait a few seconds</translation>
    </message>
    <message>
        <source>E&apos; la tua risposta    definitiva?   La accendiamo?</source>
        <translation>Is that your final answer? Shall we lock it in?</translation>
    </message>
    <message>
        <source>SI</source>
        <translation>YES</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>NO</translation>
    </message>
    <message>
        <source>La risposta è...</source>
        <translation>The answer is...</translation>
    </message>
    <message>
        <source>ESATTA!!!</source>
        <translation>CORRECT!!!</translation>
    </message>
    <message>
        <source>SBAGLIATA.</source>
        <translation>WRONG.</translation>
    </message>
    <message>
        <source>Domanda %1: %2 %3</source>
        <translation>Question %1: %2 %3</translation>
    </message>
</context>
<context>
    <name>SettingsFailure</name>
    <message>
        <source>il disco è pieno</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>la cartella non è scrivibile</source>
        <translation>the folder cannot be written to</translation>
    </message>
    <message>
        <source>il file delle impostazioni non è un file normale</source>
        <translation>the settings file is not a regular file</translation>
    </message>
    <message>
        <source>un&apos;altra copia del gioco sta usando il file</source>
        <translation>another copy of the game is using the file</translation>
    </message>
    <message>
        <source>il file supera la dimensione consentita</source>
        <translation>the file is larger than allowed</translation>
    </message>
    <message>
        <source>Il punteggio di questa partita non è stato salvato nella cartella «%1»: %2.</source>
        <translation>This game&apos;s score was not saved in the folder “%1”: %2.</translation>
    </message>
    <message>
        <source>I punteggi non sono stati cancellati nella cartella «%1»: %2.</source>
        <translation>The scores were not deleted in the folder “%1”: %2.</translation>
    </message>
    <message>
        <source>Le impostazioni nella cartella «%1» non si possono leggere: %2. Il gioco parte con le impostazioni iniziali e non le sovrascrive.</source>
        <translation>The settings in the folder “%1” cannot be read: %2. The game starts with the initial settings and will not overwrite them.</translation>
    </message>
    <message>
        <source>Le impostazioni non sono state salvate nella cartella «%1»: %2.</source>
        <translation>The settings were not saved in the folder “%1”: %2.</translation>
    </message>
</context>
<context>
    <name>WalkAway</name>
    <message>
        <source>Ti dovresti vergognare...</source>
        <translation>You should be ashamed of yourself...</translation>
    </message>
    <message>
        <source>Appena il necessario per tornare a casa in treno...</source>
        <translation>Just about enough for the train fare home...</translation>
    </message>
    <message>
        <source>Che misera vincita...</source>
        <translation>What a paltry prize...</translation>
    </message>
    <message>
        <source>Ma sai cosa vuol dire avere un briciolo di coraggio??? Mi sa di no...</source>
        <translation>Do you know what it means to have an ounce of courage??? I guess not...</translation>
    </message>
    <message>
        <source>Io riproverei a giocare fossi in te...</source>
        <translation>If I were you, I&apos;d have another go...</translation>
    </message>
    <message>
        <source>Ti ricordo che per arrivare al miliardo ci vuole coraggio...</source>
        <translation>Just remember: it takes courage to reach the billion...</translation>
    </message>
    <message>
        <source>Ti ricordo che per arrivare al milione ci vuole coraggio...</source>
        <translation>Just remember: it takes courage to reach the million...</translation>
    </message>
    <message>
        <source>Ma perche ti sei fermato proprio adesso..!</source>
        <translation>But why stop right now..!</translation>
    </message>
    <message>
        <source>Proprio adesso che iniziavo a divertirmi!</source>
        <translation>Just when I was starting to enjoy myself!</translation>
    </message>
    <message>
        <source>Peccato non aver rischiato un po&apos; di più!</source>
        <translation>Shame you didn&apos;t risk a little more!</translation>
    </message>
    <message>
        <source>Non male, la tua famiglia sarà contenta!</source>
        <translation>Not bad, your family will be pleased!</translation>
    </message>
    <message>
        <source>Non ti cambieranno la vita ma fanno sempre comodo!</source>
        <translation>It won&apos;t change your life, but it always comes in handy!</translation>
    </message>
    <message>
        <source>Non ti cambieranno la vita ma fanno sempre comodo!!</source>
        <translation>It won&apos;t change your life, but it always comes in handy!!</translation>
    </message>
    <message>
        <source>Beh.. non sarà un miliardo ma... qualcosina si può gia fare!</source>
        <translation>Well.. it&apos;s not a billion, but... it will buy a thing or two!</translation>
    </message>
    <message>
        <source>Beh.. non sarà un milione ma... qualcosina si può gia fare!</source>
        <translation>Well.. it&apos;s not a million, but... it will buy a thing or two!</translation>
    </message>
    <message>
        <source>I miei complimenti! Capita di rado conoscere una persona con una tale cultura!</source>
        <translation>My compliments! It&apos;s rare to meet someone who knows so much!</translation>
    </message>
    <message>
        <source>Ti devo fare i complimenti... Quanto mi dispiace però... abbandonare a un passo dalla vetta!</source>
        <translation>I have to congratulate you... What a pity, though... to give up one step from the top!</translation>
    </message>
    <message>
        <source>Te ne vai con </source>
        <translation>You leave with </translation>
    </message>
    <message>
        <source>Te ne vai con %1 %2. %3</source>
        <extracomment>%1 the amount, %2 the currency, %3 the remark</extracomment>
        <translation>You leave with %1 %2. %3</translation>
    </message>
</context>
</TS>
