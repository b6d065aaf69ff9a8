// Text morphing: one frame of the flight of a 1,000-character text into another at 1600 x 900
// (the video size), from the licence texts of /usr/share/common-licenses (real English). The
// frame is drawn and handed to the view; the median frame time is the counter "median_ms".
// Arguments: 0 upright characters (stamped), 1 turning characters (drawn), 2 filling the Heart.
//
//   build/bench/verbolith_morph_bench

#include "shell/ProgramStart.h"
#include "host/ScriptedHost.h"
#include "animation/FrameRenderer.h"
#include "masks/MaskList.h"
#include "morph/MorphCycle.h"
#include "morph/MorphFrames.h"
#include "morph/MorphTexts.h"
#include "session/Session.h"

#include "BenchMain.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

// The first `count` characters of a licence, as lines of at most 70.
QString LicenceText(const QString& name, int count)
{
    QFile in(QStringLiteral("/usr/share/common-licenses/") + name);
    in.open(QIODevice::ReadOnly);
    const QString all = QString::fromUtf8(in.readAll()).simplified().left(count);
    QStringList lines;
    for (int i = 0; i < all.size(); i += 70)
        lines << all.mid(i, 70);
    return lines.join(QLatin1Char('\n'));
}

void MorphFrame(benchmark::State& state)
{
    QTemporaryDir dir;
    ScriptedHost host;
    Session s(host, Folders::under(dir.path()));
    SetUpSession(s);
    s.seed(7);
    const int mode = int(state.range(0));
    for (const char* name : {"GPL-3", "Apache-2.0"}) {
        const QString path = dir.path() + QLatin1Char('/') + QLatin1String(name);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(LicenceText(QLatin1String(name), 1000).toUtf8());
        out.close();
        AddMorphFile(s, path);
    }
    s.form.setChecked(Ctl::CBUseVidSize, true);
    s.form.setChecked(Ctl::CBAutoFontSize, true);
    s.form.setChecked(Ctl::CBMorphLead, false);
    s.form.setChecked(Ctl::CBMorphStatic, false);
    s.form.setChecked(Ctl::CBShowMShape, false);
    s.form.setChecked(Ctl::RBProDyn3, true);
    s.form.setValue(Ctl::MorphPathCombo, 1);
    s.form.setChecked(Ctl::CBProAngle, mode == 1);
    if (mode == 2) {
        FillMaskList(s.masks, s.form, s.folders, s.lang);
        SelectMaskByName(s, QStringLiteral("Heart"));
    }
    s.form.setChecked(Ctl::CBLoopPoems, true);
    auto begin = [&] {
        FinishMorphCycle(s);
        if (!InitializePoems(s) || !StartMorphing(s))
            state.SkipWithError("the morph could not start");
    };
    begin();
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        int hold = NextMorphFrame(s);
        if (hold < 0) {
            begin();
            clock.restart();
            hold = NextMorphFrame(s);
        }
        ShowFrame(s);
        const double seconds = clock.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1000);
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times.empty() ? 0 : times[times.size() / 2];
    state.counters["chars"] = s.morph.MorphCharCount;
    state.counters["pt"] = s.morph.FontSize;
}

BENCHMARK(MorphFrame)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(400);

} // namespace

VERBOLITH_BENCHMARK_MAIN()
