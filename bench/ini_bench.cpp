// Writing a project's keys into a large existing INI text: each new key is added to the
// section and later lookups must not rebuild the lookup index, so the time grows with the
// file's size, not with its size times the keys written.
//
//   build/bench/verbolith_ini_bench
//
// The file holds N keys of a [Project] section but none of the 500 "DataNNN" keys a project
// save writes, so each of those is a new key.

#include "support/IniFile.h"

#include <QString>
#include <benchmark/benchmark.h>

namespace {

QString ProjectWithoutDataKeys(int keys)
{
    QString text = QStringLiteral("[Project]\n");
    for (int i = 0; i < keys; ++i)
        text += QString::number(i, 36) + QStringLiteral("=\n");
    return text + QStringLiteral("\n\n");
}

void BM_SaveKeysIntoLargeFile(benchmark::State& state)
{
    const QString text = ProjectWithoutDataKeys(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        IniFile ini;
        ini.parse(text);
        for (int k = 1; k <= 500; ++k)
            ini.setValue(QStringLiteral("Project"), QString::asprintf("Data%3.3d", k), k);
        benchmark::DoNotOptimize(ini.toText());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SaveKeysIntoLargeFile)->Arg(10000)->Arg(100000)->Arg(580000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

BENCHMARK_MAIN();
