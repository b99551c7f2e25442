// Loading question lists: deciphering, reading, and the whole load before the first question:
// decipher, read, index by level, one draw per level (BM_WholeLoad), and the way the game does it
// now, a scan that decodes nothing and only the fifteen drawn records read (BM_GameLoad).

#include "core/cipher.h"
#include "core/question_list.h"
#include "list_maker.h"
#include "platform/clock.h"
#include "platform/random_source.h"

#include <benchmark/benchmark.h>

#include <QFile>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace {

// glibc hands large blocks back to the system on free and maps them afresh on the next malloc,
// depending on thresholds that move with the history of the process; the page faults that follow
// made one benchmark pay for them and the next not. Keeping every block in the heap gives all
// benchmarks the same warm heap; BM_WholeLoadColdHeap measures the cold case on purpose.
void keepMemoryInHeap() {
#ifdef __GLIBC__
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
}

void releaseFreeMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

struct Lists {
    QByteArray plain;
    QByteArray enciphered;
};

// Made once per size and encoding: making a 100,000-record list takes longer than reading it.
const Lists& lists(int records, ListEncoding encoding = ListEncoding::Windows1252) {
    static std::map<std::pair<int, ListEncoding>, Lists> made;
    auto [it, fresh] = made.try_emplace({records, encoding});
    if (fresh) {
        it->second.plain = makePlainList(records, encoding);
        it->second.enciphered = modCrypt::cryptList(it->second.plain);
    }
    return it->second;
}

void setSizeCounters(benchmark::State& state, const Lists& l) {
    state.SetBytesProcessed(state.iterations() * l.enciphered.size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["bytes/record"] = double(l.enciphered.size()) / double(state.range(0));
}

// RC4 over the list in place; the buffer alternates between enciphered and plain.
void BM_Decipher(benchmark::State& state) {
    const Lists& l = lists(int(state.range(0)));
    QByteArray buffer = l.enciphered;
    buffer.detach();
    for (auto _ : state) {
        modCrypt::Rc4 rc4;
        rc4.crypt(buffer, QByteArrayView(modCrypt::gameKey));
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    setSizeCounters(state, l);
}

// Freeing the records is left out of the time: a loaded list lives until the next load.
void parse(benchmark::State& state, ListEncoding encoding) {
    const Lists& l = lists(int(state.range(0)), encoding);
    for (auto _ : state) {
        QuestionList list = readQuestionList(l.plain);
        benchmark::DoNotOptimize(list.records.data());
        state.PauseTiming();
        list = {};
        state.ResumeTiming();
    }
    setSizeCounters(state, l);
}

void BM_Parse(benchmark::State& state) {
    parse(state, ListEncoding::Windows1252);
}
void BM_ParseUtf8(benchmark::State& state) {
    parse(state, ListEncoding::Utf8WithBom);
}

// cryptList takes its bytes by value: the copy it makes here stands in for the file read.
// Freeing is left out of the time, as in BM_Parse.
void BM_WholeLoad(benchmark::State& state) {
    const Lists& l = lists(int(state.range(0)));
    const SystemClock clock;
    SystemRandom random(clock);
    for (auto _ : state) {
        QByteArray plain = modCrypt::cryptList(l.enciphered);
        QuestionList list = readQuestionList(plain);
        const LevelIndex index = indexByLevel(list);
        int drawn = 0;
        for (int level = 0; level < questionCount; ++level)
            drawn += drawRecord(index, level, random);
        benchmark::DoNotOptimize(drawn);
        state.PauseTiming();
        list = {};
        plain = {};
        state.ResumeTiming();
    }
    setSizeCounters(state, l);
}

// The scan the game draws from: no text decoded, only the level and correct-answer numbers.
void BM_Scan(benchmark::State& state) {
    const Lists& l = lists(int(state.range(0)));
    for (auto _ : state) {
        ListScan scan = scanQuestionList(l.plain);
        benchmark::DoNotOptimize(scan.records);
        state.PauseTiming();
        scan = {};
        state.ResumeTiming();
    }
    setSizeCounters(state, l);
}

// The engine's list draw: decipher, scan, and for each level a draw and the drawn record read.
void BM_GameLoad(benchmark::State& state) {
    const Lists& l = lists(int(state.range(0)));
    const SystemClock clock;
    SystemRandom random(clock);
    for (auto _ : state) {
        QByteArray plain = modCrypt::cryptList(l.enciphered);
        ListScan scan = scanQuestionList(plain);
        qsizetype answers = 0;
        for (int level = 0; level < questionCount; ++level) {
            const qsizetype offset = drawRecordOffset(scan, level, random);
            const QuestionRecord record = readRecordAt(plain, offset, scan.utf8);
            answers += record.question().size() + record.correctAnswer();
        }
        benchmark::DoNotOptimize(answers);
        state.PauseTiming();
        scan = {};
        plain = {};
        state.ResumeTiming();
    }
    setSizeCounters(state, l);
}

// The same load, but the freed memory goes back to the system after each round, so that every
// round pays the page faults of fresh memory as the game's first load does.
void BM_WholeLoadColdHeap(benchmark::State& state) {
    const Lists& l = lists(int(state.range(0)));
    const SystemClock clock;
    SystemRandom random(clock);
    for (auto _ : state) {
        QByteArray plain = modCrypt::cryptList(l.enciphered);
        QuestionList list = readQuestionList(plain);
        const LevelIndex index = indexByLevel(list);
        int drawn = 0;
        for (int level = 0; level < questionCount; ++level)
            drawn += drawRecord(index, level, random);
        benchmark::DoNotOptimize(drawn);
        state.PauseTiming();
        list = {};
        plain = {};
        releaseFreeMemory();
        state.ResumeTiming();
    }
    setSizeCounters(state, l);
}

BENCHMARK(BM_Decipher)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Parse)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseUtf8)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeLoad)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeLoadColdHeap)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Scan)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameLoad)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// --krel_write_list=FILE [--krel_records=N]: writes the enciphered list the benchmark loads,
// so that other tools can be timed on the very same bytes.
int writeList(const char* path, int records) {
    QFile file(QString::fromLocal8Bit(path));
    const QByteArray& bytes = lists(records).enciphered;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush()) {
        std::fprintf(stderr, "bench_lists: cannot write %s\n", path);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const char* writePath = nullptr;
    int records = 100000;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--krel_write_list=", 18) == 0)
            writePath = argv[i] + 18;
        else if (std::strncmp(argv[i], "--krel_records=", 15) == 0)
            records = std::atoi(argv[i] + 15);
        else
            rest.push_back(argv[i]);
    }
    if (writePath)
        return writeList(writePath, records > 0 ? records : 100000);
    keepMemoryInHeap();

    int restCount = int(rest.size());
    rest.push_back(nullptr);
    benchmark::Initialize(&restCount, rest.data());
    if (benchmark::ReportUnrecognizedArguments(restCount, rest.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
