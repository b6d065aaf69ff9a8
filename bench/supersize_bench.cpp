// The stages of a supersize conversion on a large English-like text held in memory: counting
// the words (one thread) and ordering the distinct words. The whole conversion of a 1 GB file,
// with its reading and writing, is measured by bench/supersize_speed.sh.
//
//   build/bench/verbolith_supersize_bench

#include "text/SuperWordCounter.h"
#include "text/SuperWordOrder.h"

#include "BenchMain.h"
#include "LargeText.h"

#include <benchmark/benchmark.h>

namespace {

const QByteArray& LargeText()
{
    static const QByteArray text = MakeLargeText(64 * 1024 * 1024);
    return text;
}

void BM_SuperCount(benchmark::State& state)
{
    const QByteArray& bytes = LargeText();
    for (auto _ : state) {
        SuperWordCounter counter(QStringLiteral("@#$%&!?*_-+=^<>(){[}]|\\/:;\",.''\t"));
        for (qsizetype at = 0; at < bytes.size(); at += 4 << 20)
            counter.feed(QByteArrayView(bytes).sliced(at, std::min<qsizetype>(4 << 20, bytes.size() - at)));
        counter.finish();
        state.counters["distinct_words"] = double(counter.table().size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes.size());
}
BENCHMARK(BM_SuperCount)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SuperOrder(benchmark::State& state)
{
    SuperWordCounter counter(QStringLiteral("\t"));
    counter.feed(LargeText());
    counter.finish();
    for (auto _ : state)
        benchmark::DoNotOptimize(SuperWordOrder(counter.table().words()));
    state.counters["distinct_words"] = double(counter.table().size());
}
BENCHMARK(BM_SuperOrder)->Unit(benchmark::kMillisecond);

} // namespace

VERBOLITH_BENCHMARK_MAIN()
