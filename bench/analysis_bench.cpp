// Word list analysis of a large English text, end to end: decoding the file's bytes, splitting
// lines, data-file detection, tokenising, counting, sorting and the frequency grid.
//
//   build/bench/verbolith_analysis_bench --benchmark_filter=Analysis
//
// The text (about 12 MB) is generated with a Zipf-like word distribution over the words of the
// bundled samples and invented longer words, so it has a realistic mix of common words and a
// long tail (about 60,000 unique words).

#include "shell/ProgramStart.h"
#include "host/ScriptedHost.h"
#include "session/Session.h"
#include "support/TextDecoding.h"
#include "text/TextHelpers.h"
#include "text/TextSources.h"

#include "BenchMain.h"
#include "LargeText.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>

namespace {

const QByteArray& LargeText()
{
    static const QByteArray text = MakeLargeText(12 * 1024 * 1024);
    return text;
}

void BM_AnalysisEndToEnd(benchmark::State& state)
{
    const QByteArray& bytes = LargeText();
    QTemporaryDir dir;
    for (auto _ : state) {
        ScriptedHost host;
        Session s(host, Folders::under(dir.path()));
        SetUpSession(s);
        const QStringList lines = SplitTextLines(DecodeText(bytes));
        TakeLoadedText(s, lines, QStringLiteral("large.txt"), true);
        benchmark::DoNotOptimize(s.gen.LastWordIndex);
        state.counters["unique_words"] = s.gen.LastWordIndex + 1;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes.size());
}
BENCHMARK(BM_AnalysisEndToEnd)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

VERBOLITH_BENCHMARK_MAIN()
