#include "lista_check.h"

#include "lista_tr.h"

#include <cstdint>
#include <optional>

namespace lista {

namespace {

QString neverDrawn() {
    return KrelLista::tr("il gioco non pesca mai questa domanda");
}

// A field quoted back to the author: one line, not too long, nothing the terminal obeys.
QString excerpt(const QString& text) {
    constexpr int maxChars = 40;
    QString one = text.simplified();
    // Control characters could drive the terminal; show them as replacement characters.
    for (QChar& c : one)
        if (c.category() == QChar::Other_Control)
            c = QChar::ReplacementCharacter;
    if (one.size() > maxChars)
        one = one.left(maxChars - 1) + QChar(0x2026);
    return KrelLista::tr("«%1»").arg(one);
}

// "%1 domanda" or "%1 domande": the singular for 1, as in Italian and English alike.
QString counted(int n, const QString& one, const QString& many) {
    return (n == 1 ? one : many).arg(n);
}

} // namespace

bool isWarning(ProblemKind kind) {
    return kind == ProblemKind::LongAnswer || kind == ProblemKind::RecordMidLine;
}

QString fieldName(int field) {
    switch (field) {
    case questionField:
        //: A field of a record, named where a problem is: "riga 12, domanda: ..."
        return KrelLista::tr("domanda");
    case correctField:
        return KrelLista::tr("risposta esatta");
    case levelField:
        return KrelLista::tr("livello");
    default:
        return KrelLista::tr("risposta %1").arg(QChar('A' + field - 1));
    }
}

bool Report::playable() const {
    return unplayableReasons().isEmpty();
}

QStringList Report::unplayableReasons() const {
    QStringList reasons;
    if (tooLarge)
        reasons << KrelLista::tr("supera i %1 MiB che il gioco accetta")
                       .arg(maxListBytes / (1024 * 1024));
    if (cutShort)
        reasons << KrelLista::tr("il testo finisce a metà di un record (riga %1) e il gioco "
                                 "rifiuta l'intera lista")
                       .arg(cutShortLine);
    if (records == 0) {
        if (!cutShort)
            reasons << KrelLista::tr("non contiene domande");
        return reasons;
    }
    QStringList missing;
    for (int level = 0; level < questionCount; ++level)
        if (drawable[level] == 0)
            missing << QString::number(level + 1);
    if (missing.size() == 1)
        reasons << KrelLista::tr("nessuna domanda pescabile per il livello %1").arg(missing[0]);
    else if (!missing.isEmpty())
        reasons << KrelLista::tr("nessuna domanda pescabile per i livelli %1")
                       .arg(missing.join(QStringLiteral(", ")));
    return reasons;
}

namespace {

bool isAsciiSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// True when the field's text is empty once trimmed, decoding only when a byte is not ASCII.
bool blank(QByteArrayView raw, bool utf8) {
    for (const char c : raw) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return QStringView(decodeListText(raw, utf8)).trimmed().isEmpty();
        if (!isAsciiSpace(c))
            return false;
    }
    return true;
}

// Length of the field's text as the game measures it, in UTF-16 units.
qsizetype textLength(QByteArrayView raw, bool utf8) {
    // Neither encoding gives more units than bytes.
    if (!utf8 || raw.size() <= longAnswerChars)
        return raw.size();
    return decodeListText(raw, utf8).size();
}

// A question as duplicates are compared: trimmed and case-folded.
QString foldedQuestion(QByteArrayView raw, bool utf8) {
    return QStringView(decodeListText(raw, utf8)).trimmed().toString().toCaseFolded();
}

// For each byte that is one character on its own (every Windows-1252 byte, ASCII in UTF-8), its
// case-folded UTF-16 unit and whether trimming drops it; built from the same decoding and folding
// as foldedQuestion, so that most questions are compared without decoding them.
struct ByteFolding {
    std::array<char16_t, 256> unit{};
    std::array<bool, 256> known{};
    std::array<bool, 256> space{};

    explicit ByteFolding(bool utf8) {
        for (int b = 0; b < (utf8 ? 0x80 : 0x100); ++b) {
            const char c = static_cast<char>(b);
            const QString text = decodeListText(QByteArrayView(&c, 1), utf8);
            const QString folded = text.toCaseFolded();
            if (text.size() != 1 || folded.size() != 1)
                continue;
            known[b] = true;
            unit[b] = folded[0].unicode();
            space[b] = text[0].isSpace();
        }
    }

    // The question trimmed, or nothing when a byte has no entry.
    std::optional<QByteArrayView> trimmed(QByteArrayView raw) const {
        for (const char c : raw)
            if (!known[static_cast<unsigned char>(c)])
                return std::nullopt;
        while (!raw.isEmpty() && space[static_cast<unsigned char>(raw.front())])
            raw = raw.sliced(1);
        while (!raw.isEmpty() && space[static_cast<unsigned char>(raw.back())])
            raw.chop(1);
        return raw;
    }
    char16_t fold(char c) const { return unit[static_cast<unsigned char>(c)]; }
};

// Of the folded text's UTF-16 units, so that an ASCII question hashes without decoding.
class UnitHash {
public:
    void add(char16_t unit) { h_ = (h_ ^ unit) * 0x01000193u; }
    std::uint32_t value() const { return h_ ^ (h_ >> 15); }

private:
    std::uint32_t h_ = 0x811C9DC5u;
};

// The questions seen so far, for the duplicate check: an open-addressing table of compact
// entries pointing into the text, so that millions of questions cost 12 bytes each.
class QuestionTable {
public:
    QuestionTable(QByteArrayView text, bool utf8) : text_(text), utf8_(utf8), bytes_(utf8) {}

    // The line of an earlier question equal to this one, or 0 after recording it as new.
    int seenAt(QByteArrayView raw, int line) {
        const std::optional<QByteArrayView> simple = bytes_.trimmed(raw);
        QString folded;
        UnitHash hash;
        if (simple) {
            for (const char c : *simple)
                hash.add(bytes_.fold(c));
        } else {
            folded = foldedQuestion(raw, utf8_);
            for (const QChar c : folded)
                hash.add(c.unicode());
        }
        const std::uint32_t h = hash.value();
        if ((count_ + 1) * 4 > slots_.size() * 3)
            grow();
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t s = h & mask;; s = (s + 1) & mask) {
            Entry& e = slots_[s];
            if (e.line == 0) {
                e = Entry{static_cast<std::uint32_t>(raw.data() - text_.data()),
                          static_cast<std::uint32_t>(raw.size()), h, line};
                ++count_;
                return 0;
            }
            if (e.hash == h && same(e, raw, simple, folded))
                return e.line;
        }
    }

private:
    struct Entry {
        std::uint32_t offset = 0; // of the question's bytes in the text
        std::uint32_t length = 0;
        std::uint32_t hash = 0;
        int line = 0; // 0: a free slot
    };

    bool same(const Entry& e, QByteArrayView raw, std::optional<QByteArrayView> simple,
              const QString& folded) const {
        const QByteArrayView earlier = text_.sliced(e.offset, e.length);
        if (simple) {
            if (const std::optional<QByteArrayView> other = bytes_.trimmed(earlier)) {
                if (simple->size() != other->size())
                    return false;
                for (qsizetype k = 0; k < simple->size(); ++k)
                    if (bytes_.fold((*simple)[k]) != bytes_.fold((*other)[k]))
                        return false;
                return true;
            }
        }
        return foldedQuestion(earlier, utf8_) == (simple ? foldedQuestion(raw, utf8_) : folded);
    }

    void grow() {
        std::vector<Entry> old(slots_.empty() ? 1024 : slots_.size() * 2);
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        for (const Entry& e : old) {
            if (e.line == 0)
                continue;
            std::size_t s = e.hash & mask;
            while (slots_[s].line != 0)
                s = (s + 1) & mask;
            slots_[s] = e;
        }
    }

    QByteArrayView text_;
    bool utf8_;
    ByteFolding bytes_;
    std::vector<Entry> slots_;
    std::size_t count_ = 0;
};

} // namespace

// The text is at most a few hundred MiB, so offsets into it fit in 32 bits.
Report verifyText(QByteArrayView plain, const ProblemSink& sink) {
    Report report;
    RecordReader reader(plain, false);
    const bool utf8 = reader.utf8();
    report.utf8 = utf8;

    const auto found = [&](ProblemKind kind, const ListField& f, int field, int record,
                           int detail = 0) {
        if (isWarning(kind))
            ++report.warnings;
        else
            ++report.errors;
        if (sink)
            sink(Problem{kind, f.line, field, record, detail, f.raw, utf8});
    };

    // A quoted field whose bytes reach the end of the text has no closing quote.
    const auto openToTheEnd = [&](const ListField& f) {
        return f.quoted && f.raw.data() + f.raw.size() == plain.data() + plain.size() ? 1 : 0;
    };

    QuestionTable questions(plain, utf8);
    QuestionRecord record;
    int previousEndLine = 0;
    bool previousMidLine = false;
    for (int r = 0; reader.next(record); ++r) {
        ++report.records;
        const auto& f = record.fields;
        const int tag = record.levelTag();
        if (tag > 0 && record.hasCorrectNumber())
            ++report.drawable[tag - 1];

        // One missing or extra field shifts every later record; flag where the shift starts.
        const bool midLine = r > 0 && record.line() == previousEndLine;
        if (midLine && !previousMidLine)
            found(ProblemKind::RecordMidLine, f[questionField], questionField, r);
        previousMidLine = midLine;
        previousEndLine = f[levelField].line;

        const ListField& question = f[questionField];
        if (blank(question.raw, utf8)) {
            found(ProblemKind::EmptyQuestion, question, questionField, r);
        } else if (const int first = questions.seenAt(question.raw, question.line)) {
            found(ProblemKind::DuplicateQuestion, question, questionField, r, first);
        }

        for (int a = 1; a <= 4; ++a) {
            if (blank(f[a].raw, utf8))
                found(ProblemKind::EmptyAnswer, f[a], a, r);
            else if (const qsizetype n = textLength(f[a].raw, utf8); n > longAnswerChars)
                found(ProblemKind::LongAnswer, f[a], a, r, static_cast<int>(n));
        }

        // A quoted whole number is judged as the same number without quotes.
        const ListField& correct = f[correctField];
        if (!record.hasCorrectNumber())
            found(correct.quoted ? ProblemKind::CorrectAnswerQuoted
                                 : ProblemKind::CorrectAnswerNotWhole,
                  correct, correctField, r, openToTheEnd(correct));
        else if (record.correctAnswer() < 1 || record.correctAnswer() > 4)
            found(ProblemKind::CorrectAnswerOutOfRange, correct, correctField, r);

        const ListField& level = f[levelField];
        if (tag == 0)
            found(level.quoted && !isWholeNumber(level) ? ProblemKind::LevelQuoted
                                                        : ProblemKind::LevelNotWhole,
                  level, levelField, r, openToTheEnd(level));
    }

    if (reader.cutShort()) {
        report.cutShort = true;
        report.cutShortLine = reader.cutShortLine();
        ListField where;
        where.line = reader.cutShortLine();
        found(ProblemKind::CutShort, where, reader.cutShortFields(), -1, reader.cutShortFields());
    }
    report.tooLarge = plain.size() > maxListBytes;
    return report;
}

Checked checkText(QByteArrayView plain, std::size_t keep) {
    Checked checked;
    checked.report = verifyText(plain, [&](const Problem& p) {
        if (checked.problems.size() < keep)
            checked.problems.push_back(p);
        else
            ++checked.moreProblems;
    });
    return checked;
}

Verified verifyPlain(QByteArrayView plain) {
    Verified v;
    v.list = readQuestionList(plain);
    v.report = verifyText(plain, [&](const Problem& p) { v.problems.push_back(p); });
    return v;
}

QString moreProblemsLine(int count) {
    if (count == 1)
        return QStringLiteral("  ") + KrelLista::tr("… e un altro problema") + QLatin1Char('\n');
    return QStringLiteral("  ") + KrelLista::tr("… e altri %1 problemi").arg(count) +
           QLatin1Char('\n');
}

namespace {

// What is wrong, without the line and field. The field's text goes in through one
// multi-argument arg(), which reads the placeholders of the sentence only: a "%1" inside a
// quoted field stays as written.
QString problemMessage(const Problem& p, const QString& text) {
    const bool empty = QStringView(text).trimmed().isEmpty();
    switch (p.kind) {
    case ProblemKind::CutShort:
        return KrelLista::tr("il testo finisce a metà di un record (%1 su 7, manca il campo %2): "
                             "il gioco rifiuta l'intera lista")
            .arg(counted(p.detail, KrelLista::tr("%1 campo"), KrelLista::tr("%1 campi")),
                 fieldName(p.field));
    case ProblemKind::RecordMidLine:
        return KrelLista::tr("il record comincia a metà della riga, dove finisce il precedente: "
                             "in una riga prima manca o avanza un campo?");
    case ProblemKind::EmptyQuestion:
        return KrelLista::tr("la domanda è vuota");
    case ProblemKind::DuplicateQuestion:
        return KrelLista::tr("la stessa domanda c'è già alla riga %1").arg(p.detail);
    case ProblemKind::EmptyAnswer:
        return KrelLista::tr("la risposta è vuota");
    case ProblemKind::LongAnswer:
        return KrelLista::
            tr("%1 caratteri (più di %2): il gioco mostra la risposta con caratteri più piccoli")
                .arg(QString::number(p.detail), QString::number(longAnswerChars));
    case ProblemKind::CorrectAnswerQuoted:
    case ProblemKind::LevelQuoted:
        if (p.detail == 1)
            return KrelLista::tr("%1 ha le virgolette aperte fino alla fine del testo: %2")
                .arg(excerpt(text), neverDrawn());
        // An empty cell of a spreadsheet comes out as "".
        if (empty)
            return (p.kind == ProblemKind::LevelQuoted
                        ? KrelLista::tr("manca il livello: %1")
                        : KrelLista::tr("manca la risposta esatta: %1"))
                .arg(neverDrawn());
        return KrelLista::tr("%1 tra virgolette non è un numero intero: %2")
            .arg(excerpt(text), neverDrawn());
    case ProblemKind::CorrectAnswerNotWhole:
        if (empty)
            return KrelLista::tr("manca la risposta esatta: %1").arg(neverDrawn());
        return KrelLista::tr("%1 non è un numero intero: %2").arg(excerpt(text), neverDrawn());
    case ProblemKind::CorrectAnswerOutOfRange:
        return KrelLista::tr("%1 non è tra 1 (A) e 4 (D): nessuna risposta sarebbe quella giusta")
            .arg(excerpt(text));
    case ProblemKind::LevelNotWhole:
        if (empty)
            return KrelLista::tr("manca il livello: %1").arg(neverDrawn());
        return KrelLista::tr("%1 non è un numero intero da 1 a %2: %3")
            .arg(excerpt(text), QString::number(questionCount), neverDrawn());
    }
    return {};
}

} // namespace

QString describeProblem(const Problem& p) {
    const QString line = QString::number(p.line);
    const QString where = p.kind == ProblemKind::CutShort
                              ? KrelLista::tr("riga %1").arg(line)
                              : KrelLista::tr("riga %1, %2").arg(line, fieldName(p.field));
    const QString message = problemMessage(p, decodeListText(p.raw, p.utf8));
    //: A problem's line: "riga 12, risposta A: avviso: ..."; %1 says where, %2 what.
    return (isWarning(p.kind) ? KrelLista::tr("%1: avviso: %2") : KrelLista::tr("%1: errore: %2"))
        .arg(where, message);
}

QString questionsText(int count) {
    return counted(count, KrelLista::tr("%1 domanda"), KrelLista::tr("%1 domande"));
}

QString encodingName(bool utf8) {
    return utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1252");
}

QString reportHeader(const QString& name, const Report& report) {
    return KrelLista::tr("Lista «%1»: %2, testo %3.")
               .arg(name, questionsText(report.records), encodingName(report.utf8)) +
           QLatin1Char('\n');
}

QString levelTable(const Report& report) {
    QString out = KrelLista::tr("Domande pescabili per livello:") + QLatin1Char('\n');
    for (int level = 0; level < questionCount; ++level) {
        //: A row of the table of drawable questions; the numbers are right-aligned.
        out += QStringLiteral("  ") +
               KrelLista::tr("livello %1: %2").arg(level + 1, 2).arg(report.drawable[level], 7);
        if (report.drawable[level] == 0)
            out += QStringLiteral("  ") + KrelLista::tr("(nessuna)");
        out += QLatin1Char('\n');
    }
    return out;
}

QString problemCounts(const Report& report) {
    return QStringLiteral("%1, %2").arg(
        counted(report.errors, KrelLista::tr("%1 errore"), KrelLista::tr("%1 errori")),
        counted(report.warnings, KrelLista::tr("%1 avviso"), KrelLista::tr("%1 avvisi")));
}

QString reportSummary(const Report& report) {
    if (report.errors == 0 && report.warnings == 0)
        return KrelLista::tr("Nessun problema.") + QLatin1Char('\n');
    return KrelLista::tr("Totale: %1.").arg(problemCounts(report)) + QLatin1Char('\n');
}

QString verdictLine(const Report& report) {
    const QStringList reasons = report.unplayableReasons();
    if (reasons.isEmpty())
        return KrelLista::tr("La lista è giocabile.") + QLatin1Char('\n');
    return KrelLista::tr("La lista NON è giocabile: %1.").arg(reasons.join(QStringLiteral("; "))) +
           QLatin1Char('\n');
}

} // namespace lista
