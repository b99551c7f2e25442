// krel-lista: enciphers, deciphers and checks question lists for list authors.

#include "core/cipher.h"
#include "core/language.h"
#include "core/question_list.h"
#include "lista_check.h"
#include "lista_files.h"
#include "lista_stats.h"
#include "lista_text.h"
#include "lista_tr.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QStringList>

#include <clocale>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <csignal>
#endif
#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

namespace {

// Exit statuses: 0 for success or a playable list, 1 when a list is not playable (verifica, or
// cifra refusing to write), 2 for usage errors, file errors and failed writes to standard output.
constexpr int exitOk = 0;
constexpr int exitNotPlayable = 1;
constexpr int exitFailure = 2;

// The Italian text is the translation source, marked with QT_TRANSLATE_NOOP; run passes it through
// KrelLista::tr only when it prints, so an English translator can replace it.
const char usageText[] = QT_TRANSLATE_NOOP(
    "KrelLista",
    "Uso: krel-lista COMANDO ARGOMENTI...\n"
    "Cifra, decifra e controlla le liste di domande di Krel.\n"
    "\n"
    "Comandi:\n"
    "  cifra TESTO LISTA.dom [--forza]  cifra la lista in chiaro TESTO in LISTA.dom\n"
    "  decifra LISTA.dom [TESTO]        decifra LISTA.dom in TESTO, o sullo standard output\n"
    "  verifica FILE [--testo]          controlla una lista e dice se il gioco può usarla\n"
    "  statistiche FILE [--testo]       per ogni livello: quante domande, dove sta la risposta\n"
    "                                   esatta (A-D) e gli indizi che la tradiscono\n"
    "\n"
    "Opzioni:\n"
    "  --forza     scrive la lista anche se il gioco non potrebbe usarla\n"
    "  --testo     FILE è una lista in chiaro, controllata come la scriverebbe cifra\n"
    "  -h, --help  mostra questo aiuto\n"
    "\n"
    "Il testo in chiaro è UTF-8 (con o senza BOM) o Windows-1252; decifra scrive sempre UTF-8.\n"
    "cifra scrive Windows-1252 quando basta, altrimenti UTF-8 con BOM.\n"
    "\n"
    "Stato di uscita: 0 riuscito o lista giocabile, 1 lista non giocabile,\n"
    "2 errore di uso o di file.\n");

// A standard stream that remembers whether any write failed (a closed pipe, a full disk).
class Stream {
public:
    // The stream is not owned: nothing here closes the FILE.
    explicit Stream(FILE* file) : file_(file) {}

    void put(const QString& text) { putBytes(text.toUtf8()); }
    // Empty writes are skipped. A short fwrite sets failed_ for good, but later writes are still
    // attempted.
    void putBytes(QByteArrayView bytes) {
        if (!bytes.isEmpty() &&
            std::fwrite(bytes.data(), 1, bytes.size(), file_) != static_cast<size_t>(bytes.size()))
            failed_ = true;
    }
    // Flushes first, so that errors on still-buffered bytes count too. True only if the flush
    // worked, no earlier write came up short and the stream's error flag is clear.
    bool finish() { return std::fflush(file_) == 0 && !failed_ && !std::ferror(file_); }

private:
    FILE* file_;
    bool failed_ = false;
};

// Every command shares these two streams. Only out is checked, through finishOutput; a failure on
// err is never reported.
Stream out(stdout);
Stream err(stderr);

// Prefixes the program's name and returns exitFailure, so a caller can write return failure(...).
int failure(const QString& message) {
    err.put(QStringLiteral("krel-lista: %1\n").arg(message));
    return exitFailure;
}

// Like failure, with a second line that points to --help.
int usageError(const QString& message) {
    err.put(QStringLiteral("krel-lista: %1\n%2\n")
                .arg(message, KrelLista::tr("Per l'aiuto: krel-lista --help")));
    return exitFailure;
}

// Standard output goes to a file or a pipe that may fail; say so instead of exiting quietly.
int finishOutput(int status) {
    // A failed standard output turns any status into 2, even 1 for an unplayable list.
    if (!out.finish())
        return failure(KrelLista::tr("impossibile scrivere sullo standard output"));
    return status;
}

// command is the first word that is not an option, and operands are the words after it. options
// keeps --forza and --testo in the order seen, duplicates included. badOption is the first unknown
// dash argument.
struct Arguments {
    QString command;
    QStringList operands;
    QStringList options;
    bool help = false;
    QString badOption;
};

// Options may come anywhere. After "--" every argument is a word, so a file named "-x" can be
// given. A lone "-" is also a word, since the dash test needs two characters. Example: "verifica
// --testo a.txt" gives command verifica, options [--testo] and operands [a.txt].
Arguments parseArguments(int argc, char** argv) {
    Arguments a;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QFile::decodeName(argv[i]);
        if (!optionsEnded && arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (!optionsEnded &&
                   (arg == QLatin1String("-h") || arg == QLatin1String("--help"))) {
            a.help = true;
        } else if (!optionsEnded && arg == QLatin1String("--forza")) {
            a.options << arg;
        } else if (!optionsEnded && arg == QLatin1String("--testo")) {
            a.options << arg;
        } else if (!optionsEnded && arg.size() > 1 && arg.startsWith(QLatin1Char('-'))) {
            // Only the first unknown option is kept, because run reports just that one.
            if (a.badOption.isEmpty())
                a.badOption = arg;
        } else if (a.command.isEmpty()) {
            a.command = arg;
        } else {
            a.operands << arg;
        }
    }
    return a;
}

// Problems printed one by one; past these the rest are only counted, so that a broken list of
// millions of records costs neither memory nor a screenful of lines.
constexpr std::size_t problemsKept{1000};

// Prints, in this order: header, optional binary hint, level table, the kept problems with a count
// of the dropped ones, summary, verdict. The verdict line already ends with a newline, as the fuzz
// target checks.
void printReport(Stream& to, const QString& name, const lista::Checked& checked,
                 const QString& binaryHint) {
    const lista::Report& report = checked.report;
    to.put(lista::reportHeader(name, report));
    if (!binaryHint.isEmpty())
        to.put(binaryHint);
    to.put(QStringLiteral("\n") + lista::levelTable(report));
    if (report.errors + report.warnings > 0) {
        to.put(QLatin1Char('\n') + KrelLista::tr("Problemi:") + QLatin1Char('\n'));
        for (const lista::Problem& p : checked.problems)
            to.put(QStringLiteral("  ") + lista::describeProblem(p) + QLatin1Char('\n'));
        if (checked.moreProblems > 0)
            to.put(lista::moreProblemsLine(checked.moreProblems));
    }
    to.put(QStringLiteral("\n") + lista::reportSummary(report));
    to.put(lista::verdictLine(report));
}

// Reads an author's plain list and encodes it as cifra would write it.
bool readPlainList(const QString& path, lista::EncodedList& encoded) {
    // Plain text is read with the lista::maxTextBytes limit; .dom files are read without that
    // argument.
    lista::FileBytes in = lista::readListFile(path, lista::maxTextBytes);
    if (!in.ok()) {
        failure(in.error);
        return false;
    }
    lista::InputText text = lista::decodeInputText(in.bytes);
    // Drops the raw file bytes once decoded, so only the text is held while it is encoded.
    in.bytes.clear();
    if (!text.error.isEmpty()) {
        failure(KrelLista::tr("«%1»: %2").arg(path, text.error));
        return false;
    }
    // Notes go to err and are not fatal, so standard output carries only the report.
    if (text.readAsWindows1252)
        err.put(KrelLista::tr("Nota: «%1» non è UTF-8 (riga %2): letto come Windows-1252.")
                    .arg(path, QString::number(text.firstNonUtf8Line)) +
                QLatin1Char('\n'));
    // Separate singular and plural messages. Both name the line of the first mark dropped.
    if (text.marksDropped == 1)
        err.put(KrelLista::tr("Nota: «%1»: tolto un segno BOM (U+FEFF) dentro il testo, alla riga "
                              "%2 (due file uniti?).")
                    .arg(path, QString::number(text.firstMarkLine)) +
                QLatin1Char('\n'));
    else if (text.marksDropped > 1)
        err.put(KrelLista::tr("Nota: «%1»: tolti %2 segni BOM (U+FEFF) dentro il testo, il primo "
                              "alla riga %3 (due file uniti?).")
                    .arg(path, QString::number(text.marksDropped),
                         QString::number(text.firstMarkLine)) +
                QLatin1Char('\n'));
    encoded = lista::encodeListText(text.text);
    return true;
}

// Empty when the bytes look like text. For a deciphered .dom, the message suggests --testo, since
// the file may be a plain list.
QString binaryHint(QByteArrayView plain, bool fromText) {
    if (!lista::looksBinary(plain))
        return {};
    if (fromText)
        return KrelLista::tr("Attenzione: il file non sembra un testo.") + QLatin1Char('\n');
    return KrelLista::tr("Attenzione: il testo decifrato non sembra un testo: forse il file non "
                         "è cifrato (per una lista in chiaro usa --testo).") +
           QLatin1Char('\n');
}

// The list as the game reads it, from a .dom file or, with fromText, from an author's text
// encoded as cifra would write it. Prints the error and returns false when it cannot be read.
bool readList(const QString& path, bool fromText, QByteArray& plain) {
    // With fromText, plain holds the bytes cifra would encipher. The checks therefore see what the
    // game would get back after deciphering.
    if (fromText) {
        lista::EncodedList encoded;
        if (!readPlainList(path, encoded))
            return false;
        plain = std::move(encoded.bytes);
        return true;
    }
    lista::FileBytes in = lista::readListFile(path);
    if (!in.ok()) {
        failure(in.error);
        return false;
    }
    // The same cryptList call enciphers in cifra and deciphers here and in decifra.
    plain = modCrypt::cryptList(std::move(in.bytes));
    return true;
}

int verifica(const QString& path, bool fromText) {
    QByteArray plain;
    if (!readList(path, fromText, plain))
        return exitFailure;
    // At most problemsKept problems are stored; the rest are only counted in moreProblems.
    const lista::Checked checked = lista::checkText(plain, problemsKept);
    printReport(out, path, checked, binaryHint(plain, fromText));
    // 1 for an unplayable list, unless finishOutput replaces it with 2.
    return finishOutput(checked.report.playable() ? exitOk : exitNotPlayable);
}

int statistiche(const QString& path, bool fromText) {
    QByteArray plain;
    if (!readList(path, fromText, plain))
        return exitFailure;
    out.put(lista::statsReport(path, lista::listStats(plain)));
    out.put(binaryHint(plain, fromText));
    return finishOutput(exitOk);
}

int cifra(const QString& textPath, const QString& listPath, bool force) {
    lista::EncodedList encoded;
    if (!readPlainList(textPath, encoded))
        return exitFailure;
    // The check runs on the encoded bytes before enciphering, exactly as verifica --testo sees
    // them.
    const lista::Checked checked = lista::checkText(encoded.bytes, problemsKept);
    const lista::Report& report = checked.report;
    // Nothing is written, so the report goes to err, and standard output stays empty.
    if (!report.playable() && !force) {
        printReport(err, textPath, checked, binaryHint(encoded.bytes, true));
        err.put(QLatin1Char('\n') +
                KrelLista::tr("«%1» non è stata scritta: il gioco non potrebbe usare la lista "
                              "(per scriverla comunque: --forza).")
                    .arg(listPath) +
                QLatin1Char('\n'));
        return exitNotPlayable;
    }
    // With --forza this point is reached for an unplayable list too; the warnings below then say
    // so.
    const QString error = lista::writeOutputFile(listPath, modCrypt::cryptList(encoded.bytes));
    if (!error.isEmpty())
        return failure(error);
    out.put(KrelLista::tr("Scritta «%1»: %2, testo %3.")
                .arg(listPath, lista::questionsText(report.records),
                     lista::encodingName(encoded.utf8)) +
            QLatin1Char('\n'));
    // Errors and warnings are only counted here; verifica on the written file gives the details.
    if (report.errors + report.warnings > 0)
        err.put(KrelLista::tr("Attenzione: %1; i dettagli con: krel-lista verifica «%2»")
                    .arg(lista::problemCounts(report), listPath) +
                QLatin1Char('\n'));
    if (!report.playable())
        err.put(KrelLista::tr("Attenzione: %1").arg(lista::verdictLine(report)));
    return finishOutput(exitOk);
}

int decifra(const QString& listPath, const QString& textPath) {
    lista::FileBytes in = lista::readListFile(listPath);
    if (!in.ok())
        return failure(in.error);
    // A text that looks binary only draws a warning; the output is still written.
    const QByteArray plain = modCrypt::cryptList(std::move(in.bytes));
    if (lista::looksBinary(plain))
        err.put(KrelLista::tr("Attenzione: il testo decifrato non sembra un testo: «%1» è "
                              "davvero una lista cifrata?")
                    .arg(listPath) +
                QLatin1Char('\n'));
    // The output is always UTF-8, whatever encoding the list used.
    const QByteArray text = lista::listTextToUtf8(plain);
    // operands.value(1) is empty when no second operand was given, which selects standard output.
    if (textPath.isEmpty()) {
        out.putBytes(text);
        return finishOutput(exitOk);
    }
    const QString error = lista::writeOutputFile(textPath, text);
    if (!error.isEmpty())
        return failure(error);
    // Writing to a file puts nothing on out, so there is no standard output to check.
    return exitOk;
}

int run(const Arguments& a) {
    // Help wins over a bad option, a missing command or any wrong operand.
    if (a.help) {
        out.put(KrelLista::tr(usageText));
        return finishOutput(exitOk);
    }
    if (!a.badOption.isEmpty())
        return usageError(KrelLista::tr("opzione sconosciuta «%1»").arg(a.badOption));
    if (a.command.isEmpty())
        return usageError(
            KrelLista::tr("manca il comando (cifra, decifra, verifica o statistiche)"));

    // Every option given must equal allowed. With an empty allowed string, as decifra passes, any
    // option is refused. Repeating the allowed option passes.
    const auto allowOnly = [&](const QString& allowed) -> QString {
        for (const QString& option : a.options)
            if (option != allowed)
                return KrelLista::tr("l'opzione %1 non vale per «%2»").arg(option, a.command);
        return {};
    };
    // Empty when the number of operands lies within least..most, inclusive.
    const auto operandCount = [&](int least, int most) -> QString {
        if (a.operands.size() < least)
            return KrelLista::tr("mancano argomenti per «%1»").arg(a.command);
        if (a.operands.size() > most)
            return KrelLista::tr("troppi argomenti per «%1»").arg(a.command);
        return {};
    };

    QString problem;
    // In each branch, a non-empty non-option check skips the operand count and falls through to
    // usageError.
    if (a.command == QLatin1String("cifra")) {
        problem = allowOnly(QStringLiteral("--forza"));
        if (problem.isEmpty())
            problem = operandCount(2, 2);
        if (problem.isEmpty())
            return cifra(a.operands[0], a.operands[1], !a.options.isEmpty());
    } else if (a.command == QLatin1String("decifra")) {
        problem = allowOnly(QString());
        if (problem.isEmpty())
            problem = operandCount(1, 2);
        if (problem.isEmpty())
            return decifra(a.operands[0], a.operands.value(1));
    } else if (a.command == QLatin1String("verifica")) {
        problem = allowOnly(QStringLiteral("--testo"));
        if (problem.isEmpty())
            problem = operandCount(1, 1);
        if (problem.isEmpty())
            return verifica(a.operands[0], !a.options.isEmpty());
    } else if (a.command == QLatin1String("statistiche")) {
        problem = allowOnly(QStringLiteral("--testo"));
        if (problem.isEmpty())
            problem = operandCount(1, 1);
        if (problem.isEmpty())
            return statistiche(a.operands[0], !a.options.isEmpty());
    } else {
        problem = KrelLista::tr("comando sconosciuto «%1» (cifra, decifra, verifica o "
                                "statistiche)")
                      .arg(a.command);
    }
    // Reached only with a problem set: a refused option, a wrong number of operands or an unknown
    // command.
    return usageError(problem);
}

} // namespace

int main(int argc, char** argv) {
#ifdef Q_OS_UNIX
    // A closed pipe must turn into a message and status 2, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
#endif
#ifdef Q_OS_WIN
    // Binary mode stops newline translation, so decifra's bytes reach standard output unchanged.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    // The translators need an application; it gets only the program's name, so that the
    // arguments are read here alone (Qt takes some of its own out of the list it is given).
    int appArgc = argc > 0 ? 1 : 0;
    // A null-terminated copy that holds only the program's name, with appArgc set to 1, or 0 when
    // argc is 0.
    char* appArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    // The application must outlive run, because the translators used by KrelLista::tr depend on
    // it.
    QCoreApplication app(appArgc, appArgv);
    // The application applies the environment's C locale; the C library's texts (the reasons
    // of file errors) stay the ones the tool has always printed.
    std::setlocale(LC_ALL, "C");
    // Italian is the language of the texts in the code: only English needs translators.
    if (languageForSystem(QLocale::system().uiLanguages()) == Language::English)
        applyLanguage(Language::English);
    // Runs after the language is chosen, so even parsing and usage errors come translated.
    return run(parseArguments(argc, argv));
}
