// Word list analysis of a large English text, end to end: decoding the file's bytes, splitting
// lines, data-file detection, tokenising, counting, sorting and the frequency grid.
//
//   build/bench/verbolith_bench --benchmark_filter=Analysis
//
// The text (about 12 MB) is generated with a Zipf-like word distribution over the words of the
// bundled samples and invented longer words, so it has a realistic mix of common words and a
// long tail (about 60,000 unique words).

#include "host/ScriptedHost.h"
#include "session/Session.h"
#include "text/TextDecoding.h"
#include "text/TextHelpers.h"
#include "text/TextSources.h"

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>

namespace {

QByteArray MakeLargeText(qsizetype targetBytes)
{
    QStringList vocabulary;
    for (const char* name : {"/data/samples/sample.txt", "/data/samples/replacement.txt"}) {
        QFile f(QStringLiteral(VERBOLITH_SOURCE_DIR) + QString::fromLatin1(name));
        f.open(QIODevice::ReadOnly);
        const QString text = QString::fromUtf8(f.readAll());
        for (const QString& w : text.split(QRegularExpression(QStringLiteral("[^A-Za-z]+")), Qt::SkipEmptyParts))
            if (!vocabulary.contains(w))
                vocabulary.append(w);
    }
    std::mt19937 rng(7);
    const char* syllables[] = {"ka", "lo", "mer", "tin", "sa", "vor", "el", "quin", "dra", "pe", "ust", "ral"};
    while (vocabulary.size() < 60000) {
        QString w;
        const int n = 2 + static_cast<int>(rng() % 3);
        for (int i = 0; i < n; ++i)
            w += QString::fromLatin1(syllables[rng() % 12]);
        vocabulary.append(w + QString::number(vocabulary.size()));
    }
    // Zipf: rank r drawn with weight 1/r
    std::vector<double> cumulative(static_cast<size_t>(vocabulary.size()));
    double sum = 0;
    for (size_t r = 0; r < cumulative.size(); ++r)
        cumulative[r] = (sum += 1.0 / static_cast<double>(r + 1));
    std::uniform_real_distribution<double> u(0, sum);
    QByteArray out;
    out.reserve(targetBytes + 200);
    int column = 0;
    while (out.size() < targetBytes) {
        const auto it = std::lower_bound(cumulative.begin(), cumulative.end(), u(rng));
        const QByteArray w = vocabulary[static_cast<int>(it - cumulative.begin())].toUtf8();
        out += w;
        column += static_cast<int>(w.size()) + 1;
        if (rng() % 17 == 0)
            out += ',';
        if (column > 90) {
            out += '\n';
            column = 0;
        } else {
            out += ' ';
        }
    }
    return out;
}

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
        const QStringList lines = SplitTextLines(DecodeText(bytes));
        TakeLoadedText(s, lines, QStringLiteral("large.txt"), true);
        benchmark::DoNotOptimize(s.gen.LastWordIndex);
        state.counters["unique_words"] = s.gen.LastWordIndex + 1;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes.size());
}
BENCHMARK(BM_AnalysisEndToEnd)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
