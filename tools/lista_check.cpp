#include "lista_check.h"

#include <unordered_map>

namespace lista {

namespace {

const QString neverDrawn = QStringLiteral("il gioco non pesca mai questa domanda");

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
    return QStringLiteral("«") + one + QStringLiteral("»");
}

QString plural(int n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

} // namespace

bool isWarning(ProblemKind kind) {
    return kind == ProblemKind::LongAnswer || kind == ProblemKind::RecordMidLine;
}

QString fieldName(int field) {
    switch (field) {
    case questionField:
        return QStringLiteral("domanda");
    case correctField:
        return QStringLiteral("risposta esatta");
    case levelField:
        return QStringLiteral("livello");
    default:
        return QStringLiteral("risposta %1").arg(QChar('A' + field - 1));
    }
}

bool Report::playable() const {
    return unplayableReasons().isEmpty();
}

QStringList Report::unplayableReasons() const {
    QStringList reasons;
    if (tooLarge)
        reasons << QStringLiteral("supera i %1 MiB che il gioco accetta")
                       .arg(maxListBytes / (1024 * 1024));
    if (cutShort)
        reasons << QStringLiteral("il testo finisce a metà di un record (riga %1) e il gioco "
                                  "rifiuta l'intera lista")
                       .arg(cutShortLine);
    if (records == 0) {
        if (!cutShort)
            reasons << QStringLiteral("non contiene domande");
        return reasons;
    }
    QStringList missing;
    for (int level = 0; level < questionCount; ++level)
        if (drawable[level] == 0)
            missing << QString::number(level + 1);
    if (missing.size() == 1)
        reasons << QStringLiteral("nessuna domanda pescabile per il livello %1").arg(missing[0]);
    else if (!missing.isEmpty())
        reasons << QStringLiteral("nessuna domanda pescabile per i livelli %1")
                       .arg(missing.join(QStringLiteral(", ")));
    return reasons;
}

Report verifyList(const QuestionList& list, const ProblemSink& sink) {
    Report report;
    report.utf8 = list.utf8;
    report.records = static_cast<int>(list.records.size());
    const LevelIndex index = indexByLevel(list);
    for (int level = 0; level < questionCount; ++level)
        report.drawable[level] = static_cast<int>(index.byLevel[level].size());

    const auto found = [&](ProblemKind kind, int line, int field, int record, int detail = 0) {
        if (isWarning(kind))
            ++report.warnings;
        else
            ++report.errors;
        if (sink)
            sink(Problem{kind, line, field, record, detail});
    };

    std::unordered_map<QString, int> firstLineOf; // case-folded, trimmed question -> line
    firstLineOf.reserve(list.records.size());
    int previousEndLine = 0;
    bool previousMidLine = false;
    for (int r = 0; r < report.records; ++r) {
        const QuestionRecord& record = list.records[r];
        const auto& f = record.fields;

        // One missing or extra field shifts every later record; flag where the shift starts.
        const bool midLine = r > 0 && record.line() == previousEndLine;
        if (midLine && !previousMidLine)
            found(ProblemKind::RecordMidLine, record.line(), questionField, r);
        previousMidLine = midLine;
        previousEndLine = f[levelField].line;

        const QStringView question = QStringView(record.question()).trimmed();
        if (question.isEmpty()) {
            found(ProblemKind::EmptyQuestion, f[questionField].line, questionField, r);
        } else {
            const auto [first, inserted] =
                firstLineOf.emplace(question.toString().toCaseFolded(), f[questionField].line);
            if (!inserted)
                found(ProblemKind::DuplicateQuestion, f[questionField].line, questionField, r,
                      first->second);
        }

        for (int a = 1; a <= 4; ++a) {
            const QString& answer = f[a].text;
            if (QStringView(answer).trimmed().isEmpty())
                found(ProblemKind::EmptyAnswer, f[a].line, a, r);
            else if (answer.size() > longAnswerChars) // the game measures the untrimmed text
                found(ProblemKind::LongAnswer, f[a].line, a, r, static_cast<int>(answer.size()));
        }

        const ListField& correct = f[correctField];
        if (correct.quoted)
            found(ProblemKind::CorrectAnswerQuoted, correct.line, correctField, r);
        else if (!record.hasCorrectNumber())
            found(ProblemKind::CorrectAnswerNotWhole, correct.line, correctField, r);
        else if (record.correctAnswer() < 1 || record.correctAnswer() > 4)
            found(ProblemKind::CorrectAnswerOutOfRange, correct.line, correctField, r);

        const ListField& level = f[levelField];
        if (level.quoted)
            found(ProblemKind::LevelQuoted, level.line, levelField, r);
        else if (record.levelTag() == 0)
            found(ProblemKind::LevelNotWhole, level.line, levelField, r);
    }

    if (list.cutShort) {
        report.cutShort = true;
        report.cutShortLine = list.cutShortLine;
        found(ProblemKind::CutShort, list.cutShortLine, list.cutShortFields, -1,
              list.cutShortFields);
    }
    return report;
}

Checked checkList(const QuestionList& list, std::size_t keep) {
    Checked checked;
    checked.report = verifyList(list, [&](const Problem& p) {
        if (checked.problemsDropped)
            return;
        if (checked.problems.size() >= keep) {
            checked.problemsDropped = true;
            checked.problems = {};
            return;
        }
        checked.problems.push_back(p);
    });
    return checked;
}

Verified verifyPlain(QByteArrayView plain) {
    Verified v;
    v.list = readQuestionList(plain);
    v.report = verifyList(v.list, [&](const Problem& p) { v.problems.push_back(p); });
    v.report.tooLarge = plain.size() > maxListBytes;
    return v;
}

// Built by concatenation: QString::arg would read a "%1" inside a quoted field as a placeholder.
QString describeProblem(const Problem& p, const QuestionList& list) {
    static const QString none;
    const bool inRecord = p.record >= 0 && p.record < static_cast<int>(list.records.size()) &&
                          p.field >= 0 && p.field < 7;
    const QString& text = inRecord ? list.records[p.record].fields[p.field].text : none;
    const QString number = QString::number(p.detail);
    QString out = QStringLiteral("riga ") + QString::number(p.line);
    if (p.kind != ProblemKind::CutShort)
        out += QStringLiteral(", ") + fieldName(p.field);
    out += isWarning(p.kind) ? QStringLiteral(": avviso: ") : QStringLiteral(": errore: ");

    switch (p.kind) {
    case ProblemKind::CutShort:
        return out + QStringLiteral("il testo finisce a metà di un record (") +
               plural(p.detail, "campo", "campi") + QStringLiteral(" su 7, manca il campo ") +
               fieldName(p.field) + QStringLiteral("): il gioco rifiuta l'intera lista");
    case ProblemKind::RecordMidLine:
        return out + QStringLiteral("il record comincia a metà della riga, dove finisce il "
                                    "precedente: in una riga prima manca o avanza un campo?");
    case ProblemKind::EmptyQuestion:
        return out + QStringLiteral("la domanda è vuota");
    case ProblemKind::DuplicateQuestion:
        return out + QStringLiteral("la stessa domanda c'è già alla riga ") + number;
    case ProblemKind::EmptyAnswer:
        return out + QStringLiteral("la risposta è vuota");
    case ProblemKind::LongAnswer:
        return out + number + QStringLiteral(" caratteri (più di ") +
               QString::number(longAnswerChars) +
               QStringLiteral("): il gioco mostra la risposta con caratteri più piccoli");
    case ProblemKind::CorrectAnswerQuoted:
    case ProblemKind::LevelQuoted:
        return out + excerpt(text) + QStringLiteral(" è tra virgolette: ") + neverDrawn;
    case ProblemKind::CorrectAnswerNotWhole:
        if (QStringView(text).trimmed().isEmpty())
            return out + QStringLiteral("manca la risposta esatta: ") + neverDrawn;
        return out + excerpt(text) + QStringLiteral(" non è un numero intero: ") + neverDrawn;
    case ProblemKind::CorrectAnswerOutOfRange:
        return out + excerpt(text) +
               QStringLiteral(" non è tra 1 (A) e 4 (D): nessuna risposta sarebbe quella giusta");
    case ProblemKind::LevelNotWhole:
        if (QStringView(text).trimmed().isEmpty())
            return out + QStringLiteral("manca il livello: ") + neverDrawn;
        return out + excerpt(text) + QStringLiteral(" non è un numero intero da 1 a ") +
               QString::number(questionCount) + QStringLiteral(": ") + neverDrawn;
    }
    return out;
}

QString reportHeader(const QString& name, const Report& report) {
    return QStringLiteral("Lista «%1»: %2, testo %3.\n")
        .arg(name, plural(report.records, "domanda", "domande"),
             report.utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1252"));
}

QString levelTable(const Report& report) {
    QString out = QStringLiteral("Domande pescabili per livello:\n");
    for (int level = 0; level < questionCount; ++level) {
        out += QStringLiteral("  livello %1: %2").arg(level + 1, 2).arg(report.drawable[level], 7);
        if (report.drawable[level] == 0)
            out += QStringLiteral("  (nessuna)");
        out += QLatin1Char('\n');
    }
    return out;
}

QString problemCounts(const Report& report) {
    return QStringLiteral("%1, %2").arg(plural(report.errors, "errore", "errori"),
                                        plural(report.warnings, "avviso", "avvisi"));
}

QString reportSummary(const Report& report) {
    if (report.errors == 0 && report.warnings == 0)
        return QStringLiteral("Nessun problema.\n");
    return QStringLiteral("Totale: %1.\n").arg(problemCounts(report));
}

QString verdictLine(const Report& report) {
    const QStringList reasons = report.unplayableReasons();
    if (reasons.isEmpty())
        return QStringLiteral("La lista è giocabile.\n");
    return QStringLiteral("La lista NON è giocabile: %1.\n")
        .arg(reasons.join(QStringLiteral("; ")));
}

} // namespace lista
