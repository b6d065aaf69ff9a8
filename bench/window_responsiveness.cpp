// How long the window's event loop stands still during a run: the main window built offscreen,
// a run of 1000 words on A2 started with its Start button, and a 1 ms timer that notes the
// longest gaps between two of its ticks (the progress, Cancel and repaints wait that long).
//   verbolith_window_responsiveness [words] [paper 1..8]
#include "shell/ProgramStart.h"
#include "LargeText.h"

#include "FormBinder.h"
#include "GuiHost.h"
#include "MainWindow.h"
#include "host/ScriptedHost.h"
#include "session/Session.h"
#include "text/TextSources.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int words = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int paper = argc > 2 ? std::atoi(argv[2]) : 5;

    QTemporaryDir dir;
    ScriptedHost script;
    GuiHost host;
    host.script = &script; // dialogs answered without a real dialog
    Session s(host, Folders::under(dir.path()));
    SetUpSession(s);
    s.seed(1);
    MainWindow window(s, host);
    if (!window.FormCreate())
        return 1;
    window.resize(1200, 800);
    window.show();
    QApplication::processEvents();

    const QString textFile = dir.path() + QStringLiteral("/large.txt");
    {
        QFile f(textFile);
        f.open(QIODevice::WriteOnly);
        f.write(MakeLargeText(400 * 1024));
    }
    OpenTextSource(s, textFile);
    auto* amount = qobject_cast<QSlider*>(window.binder->widgetFor(Ctl::AmountBar));
    auto* canvas = qobject_cast<QSlider*>(window.binder->widgetFor(Ctl::CanvasSizeBar));
    amount->setMaximum(std::max(amount->maximum(), words));
    amount->setValue(words);
    canvas->setValue(paper);

    struct Gap { qint64 ms; qint64 at; };
    std::vector<Gap> gaps;
    QElapsedTimer clock;
    qint64 last = -1;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        if (last >= 0)
            gaps.push_back({now - last, last});
        last = now;
    });
    tick.start();
    clock.start();
    QTimer::singleShot(0, window.StartBtn, [&] { window.StartBtn->click(); });
    // the run ends inside the click; one more turn of the loop closes the last gap
    while (!s.gen.HasLexait || s.gen.StartBusy || last < 0)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    const qint64 total = clock.elapsed();
    QApplication::processEvents();
    tick.stop();

    std::sort(gaps.begin(), gaps.end(), [](const Gap& a, const Gap& b) { return a.ms > b.ms; });
    const auto over = std::count_if(gaps.begin(), gaps.end(), [](const Gap& g) { return g.ms > 50; });
    std::printf("%d words placed of %d on paper %d (%dx%d) in %lld ms\n", s.gen.PlacedCount, s.gen.WordAmount, paper,
                s.canvas.CanvasWidth, s.canvas.CanvasHeight, static_cast<long long>(total));
    std::printf("longest gap between events: %lld ms; gaps over 50 ms: %lld\n",
                gaps.empty() ? 0LL : static_cast<long long>(gaps.front().ms), static_cast<long long>(over));
    for (size_t i = 0; i < std::min<size_t>(8, gaps.size()); ++i)
        std::printf("  gap %lld ms from %lld ms\n", static_cast<long long>(gaps[i].ms), static_cast<long long>(gaps[i].at));
    return 0;
}
