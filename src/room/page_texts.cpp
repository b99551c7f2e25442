#include "room/page_texts.h"

#include "core/language.h"

#include <QCoreApplication>
#include <QJsonDocument>

namespace {

// Keyed as index.html (data-text) and sala.js (t()) name them; a key the page asks for and
// does not find shows as itself, so none is left Italian by mistake. The space in "< > &" is a
// no-break one, as on the page: the three signs stay on one line.
constexpr PageText texts[] = {
    {"page.title", QT_TRANSLATE_NOOP("PhonePage", "Krel · La sala")},
    {"brand.room", QT_TRANSLATE_NOOP("PhonePage", "· la sala")},
    {"page.me", QT_TRANSLATE_NOOP("PhonePage", "Sei in sala: %1")},

    {"join.title", QT_TRANSLATE_NOOP("PhonePage", "Entra nella sala")},
    {"join.lead",
     QT_TRANSLATE_NOOP("PhonePage",
                       "Scegli un nome e scrivi il codice della sala che vedi sullo schermo.")},
    {"join.nickname", QT_TRANSLATE_NOOP("PhonePage", "Il tuo nome")},
    {"join.nicknameHint", QT_TRANSLATE_NOOP("PhonePage", "Da 1 a 16 caratteri.")},
    {"join.code", QT_TRANSLATE_NOOP("PhonePage", "Codice della sala")},
    {"join.button", QT_TRANSLATE_NOOP("PhonePage", "Entra")},
    {"join.busy", QT_TRANSLATE_NOOP("PhonePage", "Collegamento…")},
    {"join.noName", QT_TRANSLATE_NOOP("PhonePage", "Scrivi il tuo nome.")},
    {"join.nameTooLong",
     QT_TRANSLATE_NOOP("PhonePage", "Il nome può avere al massimo 16 caratteri.")},
    {"join.nameMarkup", QT_TRANSLATE_NOOP("PhonePage", "Il nome non può contenere i segni < > &.")},
    {"join.nameInvalid", QT_TRANSLATE_NOOP("PhonePage", "Il nome contiene caratteri non validi.")},
    {"join.codeDigits", QT_TRANSLATE_NOOP("PhonePage", "Il codice della sala ha 4 cifre.")},
    {"join.noAnswer", QT_TRANSLATE_NOOP("PhonePage", "La sala non risponde. Riprova.")},
    {"join.unreachable",
     QT_TRANSLATE_NOOP("PhonePage", "Non riesco a raggiungere la sala. Controlla di essere "
                                    "sulla rete del locale e riprova.")},
    {"join.nameToComeBack", QT_TRANSLATE_NOOP("PhonePage", "Scrivi il tuo nome per rientrare.")},
    {"join.newCode",
     QT_TRANSLATE_NOOP("PhonePage", "La sala ha un nuovo codice: scrivilo qui sotto.")},
    {"join.refused", QT_TRANSLATE_NOOP("PhonePage", "La sala ha rifiutato l'ingresso.")},
    {"refusal.badCode",
     QT_TRANSLATE_NOOP("PhonePage",
                       "Il codice della sala non è giusto. Controllalo sullo schermo.")},
    {"refusal.lockedOut",
     QT_TRANSLATE_NOOP("PhonePage", "Troppi codici sbagliati: riprova fra un minuto.")},
    {"refusal.badNickname",
     QT_TRANSLATE_NOOP("PhonePage", "Questo nome non va bene: da 1 a 16 caratteri, senza < > &.")},
    {"refusal.nicknameTaken",
     QT_TRANSLATE_NOOP("PhonePage", "Questo nome è già in sala: scegline un altro.")},
    {"refusal.roomFull", QT_TRANSLATE_NOOP("PhonePage", "La sala è piena.")},

    {"link.connecting", QT_TRANSLATE_NOOP("PhonePage", "Collegamento alla sala…")},
    {"link.lost", QT_TRANSLATE_NOOP("PhonePage", "Connessione con la sala persa.")},
    //: %1: seconds
    {"link.retrying", QT_TRANSLATE_NOOP("PhonePage", "Connessione persa: riprovo fra %1 s…")},
    {"link.retry", QT_TRANSLATE_NOOP("PhonePage", "Riprova")},

    {"wait.title", QT_TRANSLATE_NOOP("PhonePage", "In attesa")},
    {"wait.lead",
     QT_TRANSLATE_NOOP("PhonePage", "La prossima domanda arriva fra poco. A ogni domanda rispondi "
                                    "anche tu: una risposta giusta alla domanda 5 vale 5 punti.")},

    //: %1: the question's number, 1 to 15
    {"play.question", QT_TRANSLATE_NOOP("PhonePage", "Domanda %1")},
    {"play.questionNoNumber", QT_TRANSLATE_NOOP("PhonePage", "Domanda")},
    //: The unit after the poll's countdown
    {"play.seconds", QT_TRANSLATE_NOOP("PhonePage", "s")},
    {"play.voteClosed", QT_TRANSLATE_NOOP("PhonePage", "voto chiuso")},
    {"play.lock", QT_TRANSLATE_NOOP("PhonePage", "Risposta bloccata")},
    //: In place of an answer the fifty-fifty removed
    {"play.removed", QT_TRANSLATE_NOOP("PhonePage", "eliminata")},
    //: A tag on the phone's own answer, once judged
    {"play.tagMine", QT_TRANSLATE_NOOP("PhonePage", "la tua")},
    //: A tag on the phone's answer once the contestant confirmed his
    {"play.tagLocked", QT_TRANSLATE_NOOP("PhonePage", "bloccata")},
    //: For screen readers. %1: the letter A to D; %2: the answer
    {"play.answerLabel", QT_TRANSLATE_NOOP("PhonePage", "Risposta %1: %2")},
    //: For screen readers. %1: the letter A to D
    {"play.removedLabel", QT_TRANSLATE_NOOP("PhonePage", "Risposta %1 eliminata")},

    // The status under the answers: a few of these sentences make it up, one space apart.
    //: %1: the letter A to D
    {"status.answeredLocked",
     QT_TRANSLATE_NOOP("PhonePage", "Hai risposto %1. Attendi il verdetto.")},
    {"status.noAnswerLocked", QT_TRANSLATE_NOOP("PhonePage", "Non hai risposto a questa domanda.")},
    //: %1: the letter A to D
    {"status.sending", QT_TRANSLATE_NOOP("PhonePage", "Invio la risposta %1…")},
    {"status.pollAsked",
     QT_TRANSLATE_NOOP("PhonePage", "Il concorrente chiede l'aiuto del pubblico: la tua "
                                    "risposta vale anche come voto.")},
    //: %1: the letter A to D
    {"status.vote", QT_TRANSLATE_NOOP("PhonePage", "Il tuo voto: %1.")},
    {"status.tap", QT_TRANSLATE_NOOP("PhonePage", "Tocca la risposta che secondo te è giusta.")},
    //: %1: the letter A to D
    {"status.votedAndAnswered", QT_TRANSLATE_NOOP("PhonePage", "Hai votato e risposto %1.")},
    //: %1: the letter A to D
    {"status.answered", QT_TRANSLATE_NOOP("PhonePage", "Hai risposto %1.")},
    {"status.changeInTime", QT_TRANSLATE_NOOP("PhonePage", "Puoi cambiare finché c'è tempo.")},
    {"status.changeUntilConfirmed",
     QT_TRANSLATE_NOOP("PhonePage", "Puoi cambiare finché il concorrente non conferma.")},
    {"status.answerRemoved",
     QT_TRANSLATE_NOOP("PhonePage", "La tua risposta è stata eliminata: scegline un'altra.")},
    {"status.notConnected",
     QT_TRANSLATE_NOOP("PhonePage",
                       "Non sei collegato: la risposta non è partita. Riprova fra un attimo.")},
    {"status.tooLate",
     QT_TRANSLATE_NOOP("PhonePage", "Troppo tardi: il concorrente ha già confermato.")},
    {"status.noQuestion",
     QT_TRANSLATE_NOOP("PhonePage", "Nessuna domanda in gioco in questo momento.")},
    {"status.staleQuestion", QT_TRANSLATE_NOOP("PhonePage", "Quella domanda non è più in gioco.")},
    {"status.badAnswer", QT_TRANSLATE_NOOP("PhonePage", "Questa risposta non si può scegliere.")},

    //: %1: the phone's points in this game, 0 to 120
    {"result.score", QT_TRANSLATE_NOOP("PhonePage", "Punteggio: %1")},
    {"result.rightOne", QT_TRANSLATE_NOOP("PhonePage", "Giusta! +1 punto")},
    //: %1: the points won, 2 to 15
    {"result.rightMany", QT_TRANSLATE_NOOP("PhonePage", "Giusta! +%1 punti")},
    //: %1: the letter A to D
    {"result.wrong", QT_TRANSLATE_NOOP("PhonePage", "Hai risposto %1: sbagliata, nessun punto")},
    {"result.noAnswer", QT_TRANSLATE_NOOP("PhonePage", "Non hai risposto: nessun punto")},
    {"result.walkedAway",
     QT_TRANSLATE_NOOP("PhonePage", "Il concorrente si è ritirato: nessun punto")},
    //: %1: the letter A to D
    {"result.rightAnswer", QT_TRANSLATE_NOOP("PhonePage", "Risposta giusta: %1")},
    //: %1: the letter A to D; %2: the answer
    {"result.rightAnswerWords", QT_TRANSLATE_NOOP("PhonePage", "Risposta giusta: %1 · %2")},

    {"rank.title", QT_TRANSLATE_NOOP("PhonePage", "Partita finita")},
    {"rank.caption", QT_TRANSLATE_NOOP("PhonePage", "Classifica della sala")},
    //: The phone's place in the room's leaderboard. %1: the place; %2: the players
    {"rank.place", QT_TRANSLATE_NOOP("PhonePage", "%1° su %2")},
    {"rank.lead",
     QT_TRANSLATE_NOOP("PhonePage", "La prossima partita comincia fra poco: resta qui.")},

    {"closed.title", QT_TRANSLATE_NOOP("PhonePage", "La sala è chiusa")},
    {"closed.lead", QT_TRANSLATE_NOOP("PhonePage", "Grazie per aver giocato con noi.")},
    {"closed.again", QT_TRANSLATE_NOOP("PhonePage", "Torna all'ingresso")},
};

// Inside <script type="application/json">: no "</script>" or "<!--" can close it early.
QByteArray scriptSafe(QByteArray json) {
    return json.replace('<', "\\u003c").replace('>', "\\u003e").replace('&', "\\u0026");
}

} // namespace

std::span<const PageText> pageTexts() {
    return texts;
}

QJsonObject translatedPageTexts() {
    QJsonObject o;
    for (const PageText& t : texts)
        o.insert(QLatin1StringView(t.key), QCoreApplication::translate("PhonePage", t.text));
    return o;
}

QString pageLanguage() {
    return languageCode(currentLanguage());
}

QString textsMessage() {
    const QJsonObject o{{QStringLiteral("type"), QStringLiteral("texts")},
                        {QStringLiteral("lang"), pageLanguage()},
                        {QStringLiteral("texts"), translatedPageTexts()}};
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

QByteArray filledPage(const QByteArray& page) {
    QByteArray filled = page;
    filled.replace("{{lang}}", pageLanguage().toLatin1());
    filled.replace("{{texts}}",
                   scriptSafe(QJsonDocument(translatedPageTexts()).toJson(QJsonDocument::Compact)));
    return filled;
}
