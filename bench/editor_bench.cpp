// The text editor's statistics (lines, words, unique words, word lengths and the chart) of a
// 10 MB real text: the licence texts of the system and the copyright files of its packages.
//
//   build/bench/verbolith_editor_bench
//
// Goal: well under half a second for the 10 MB.

#include "text/NotepadStatistics.h"
#include "support/TextDecoding.h"

#include "BenchMain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

constexpr qsizetype kBytes = 10 * 1024 * 1024;

const QString& RealText()
{
    static const QString text = [] {
        QStringList files;
        const QDir licences(QStringLiteral("/usr/share/common-licenses"));
        for (const QString& name : licences.entryList(QDir::Files, QDir::Name))
            files << licences.filePath(name);
        const QDir docs(QStringLiteral("/usr/share/doc"));
        for (const QString& package : docs.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            files << docs.filePath(package + QStringLiteral("/copyright"));
        QByteArray bytes;
        // read round again when the system has fewer texts than that
        for (int round = 0; bytes.size() < kBytes && round < 100; ++round)
            for (const QString& name : files) {
                QFile f(name);
                if (f.open(QIODevice::ReadOnly))
                    bytes += f.readAll();
                if (bytes.size() >= kBytes)
                    break;
            }
        bytes.truncate(kBytes);
        return DecodeText(bytes);
    }();
    return text;
}

void BM_EditorStatistics(benchmark::State& state)
{
    const QString& text = RealText();
    for (auto _ : state) {
        const NotepadStatistics st = AnalyzeNotePad(text, [] {});
        const QImage chart = WordLengthChart(st.counters, QSize(250, 50), 1.0);
        benchmark::DoNotOptimize(chart.constBits());
        state.counters["words"] = static_cast<double>(st.words);
        state.counters["unique_words"] = static_cast<double>(st.unique);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBytes); // bytes of the file
}
BENCHMARK(BM_EditorStatistics)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

VERBOLITH_BENCHMARK_MAIN()
