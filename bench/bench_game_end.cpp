// A game's end with a large settings file: the scores recorded in both tables, as the game does
// it, against a reference in the same run: one read and one safe replacement of the same file,
// the least any whole-file write can cost. Prints the median of each and their ratio.
//
//   bench_game_end [MiB...]     (default: 1 50)

#include "platform/clock.h"
#include "platform/file_replace.h"
#include "platform/ini_settings_store.h"
#include "scores/score_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The game's own sections amid another program's bulk, as a lived-in settings file might be.
QByteArray settingsFile(qint64 bytes) {
    QByteArray f = "[Krel]\nSkin=/x/studio.json\nSound=no\nUltima_lista_aperta=/x/domande.dom\n"
                   "Valuta=euro\n\n[Altro]\n";
    f.reserve(bytes + 64);
    for (qint64 i = 0; f.size() < bytes; ++i)
        f += "chiave" + QByteArray::number(i) + "=un valore qualunque di un altro programma\n";
    f += "\n[Score]\nData=12-13-2026\n";
    return f;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    std::vector<qint64> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(QByteArray(argv[i]).toLongLong());
    if (sizes.empty())
        sizes = {1, 50};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Krel1.0.ini"));
    for (const qint64 mib : sizes) {
        const QByteArray start = settingsFile(mib << 20);
        const int runs = mib >= 10 ? 5 : 21;
        std::vector<double> gameEnd, reference;
        for (int run = 0; run < runs; ++run) {
            QFile f(path);
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(start);
            f.close();

            QElapsedTimer t;
            t.start();
            const RegularFileRead read = readRegularFile(path);
            if (replaceFile(path, read.bytes, read.mode) != 0)
                return 1;
            reference.push_back(double(t.nsecsElapsed()) / 1e6);

            // The game read its settings at start-up; its end re-reads them under the lock.
            IniSettingsStore settings(path);
            SystemClock clock;
            ScoreStore scores(settings, clock);
            t.restart();
            if (scores.record(*scoreCode(12345), QStringLiteral("Giocatore")))
                return 1;
            gameEnd.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        const double g = median(gameEnd), r = median(reference);
        std::printf("%lld MiB settings file, median of %d: game end %.1f ms, "
                    "one read and safe replacement of the file %.1f ms, ratio %.2f\n",
                    static_cast<long long>(mib), runs, g, r, g / r);
    }
    return 0;
}
