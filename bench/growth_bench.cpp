// Growing a word cloud: placing one more word (without the fly-in) on A4 at "Best" once 199
// words stand, from the licence texts of /usr/share/common-licenses (real English).
//
//   build/bench/verbolith_growth_bench

#include "shell/ProgramStart.h"
#include "engine/GenerationRun.h"
#include "host/ScriptedHost.h"
#include "interactive/AutoPlacement.h"
#include "interactive/WordGrowth.h"
#include "shell/ControlHandlers.h"
#include "session/Session.h"
#include "text/TextSources.h"

#include "BenchMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Each iteration adds to the same cloud instead of restoring it, so later iterations work on a
// fuller canvas than earlier ones.
void NextWordOnA4(benchmark::State& state)
{
    QTemporaryDir dir;
    ScriptedHost host;
    Session s(host, Folders::under(dir.path()));
    SetUpSession(s);
    s.seed(11);
    const QString path = dir.path() + QStringLiteral("/licences.txt");
    {
        // The inner scope closes the file, which flushes its buffered text before `OpenTextSource`
        // reads it.
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        for (const QFileInfo& f : QDir(QStringLiteral("/usr/share/common-licenses")).entryInfoList(QDir::Files, QDir::Name)) {
            QFile in(f.absoluteFilePath());
            if (in.open(QIODevice::ReadOnly))
                out.write(in.readAll());
        }
    }
    OpenTextSource(s, path);
    for (auto [id, v] : {std::pair{Ctl::CanvasSizeBar, 3}, std::pair{Ctl::QualityCombo, 4}, std::pair{Ctl::AmountBar, 250},
                         std::pair{Ctl::MaxPlacedBar, 250}, std::pair{Ctl::MaxMissedBar, 100}}) {
        s.form.setValue(id, v);
        RunControlHandler(s, id);
    }
    // The flag is set for this one call and cleared before any word is added below.
    s.gen.KeepLayout = true;
    StartLexait(s);
    s.gen.KeepLayout = false;
    s.interactive.SkipFlyIn = true;
    ResetProViewerData(s);
    // The limit on misses ends the warm-up even when the words no longer fit. The timed part then
    // starts with fewer than 199 words.
    while (s.gen.PlacedCount < 199 && s.interactive.MissedCount < 1000)
        AddNewWordToMosaic(s);
    for (auto _ : state)
        AddNewWordToMosaic(s);
    // Both counters include the warm-up, not just the timed words.
    state.counters["placed"] = s.gen.PlacedCount;
    state.counters["missed"] = s.interactive.MissedCount;
}

// The count is fixed because each iteration changes the cloud: 50 successes after 199 words give
// 249, still below the 250 set above.
BENCHMARK(NextWordOnA4)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

VERBOLITH_BENCHMARK_MAIN()
