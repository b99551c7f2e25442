#include "lista_files.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace lista {

namespace {

QString tooLarge(const QString& path, qsizetype limit) {
    const QString mib = QString::number(limit / (1024 * 1024));
    if (limit == maxListBytes)
        return QStringLiteral("il file «%1» è troppo grande: il gioco accetta liste fino a %2 MiB")
            .arg(path, mib);
    return QStringLiteral("il file «%1» è troppo grande (più di %2 MiB)").arg(path, mib);
}

} // namespace

FileBytes readListFile(const QString& path, qsizetype limit) {
    FileBytes result;
    const QFileInfo info(path);
    if (!info.exists()) {
        result.error = QStringLiteral("il file «%1» non esiste").arg(path);
        return result;
    }
    if (info.isDir()) {
        result.error = QStringLiteral("«%1» è una cartella, non un file").arg(path);
        return result;
    }
    if (info.isFile() && info.size() > limit) {
        result.error = tooLarge(path, limit);
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error =
            QStringLiteral("impossibile leggere «%1» (%2)").arg(path, file.errorString());
        return result;
    }
    if (info.isFile())
        result.bytes.reserve(info.size());
    // Read in pieces: the size of pipes and devices is unknown until their end.
    constexpr qint64 piece = 1 << 20;
    for (;;) {
        const qint64 room = limit + 1 - result.bytes.size();
        const QByteArray chunk = file.read(qMin(piece, room));
        if (file.error() != QFileDevice::NoError) {
            result.bytes.clear();
            result.error =
                QStringLiteral("impossibile leggere «%1» (%2)").arg(path, file.errorString());
            return result;
        }
        if (chunk.isEmpty())
            break;
        result.bytes += chunk;
        if (result.bytes.size() > limit) {
            result.bytes.clear();
            result.error = tooLarge(path, limit);
            return result;
        }
    }
    return result;
}

QString writeFileAtomically(const QString& path, const QByteArray& bytes) {
    if (QFileInfo(path).isDir())
        return QStringLiteral("impossibile scrivere «%1»: è una cartella").arg(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("impossibile scrivere «%1» (%2)").arg(path, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return QStringLiteral("impossibile scrivere «%1» (%2)").arg(path, why);
    }
    if (!file.commit())
        return QStringLiteral("impossibile scrivere «%1» (%2)").arg(path, file.errorString());
    return {};
}

} // namespace lista
