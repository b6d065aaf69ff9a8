// The raw layout reader on arbitrary deciphered text: it never crashes, and a layout it accepts
// is written and read back to the same words.
#include "engine/CanvasSetup.h"
#include "engine/Placement.h"
#include "files/RawLayout.h"
#include "files/RawLayoutCipher.h"
#include "host/ScriptedHost.h"
#include "session/Session.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "raw_layout_fuzz";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
    static QTemporaryDir dir;
    static ScriptedHost host;
    static Session s(host, Folders::under(dir.path()));
    // the smallest metric canvas, 877 x 618: the size the seed files are made for
    s.form.setChecked(Ctl::SWDataType, true);
    s.form.setValue(Ctl::CanvasSizeBar, 1);
    s.form.setValue(Ctl::FontSizeBox, 0);
    SetUpCanvas(s);
    const QByteArray plain(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto cipher = EncipherRawLayout(plain, s.prefs.RawLayoutPassphrase);
    if (!cipher)
        std::abort();
    s.project.RawLayoutPath = dir.path() + QStringLiteral("/fuzz.dat");
    {
        QFile f(s.project.RawLayoutPath);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(*cipher);
    }
    if (!ReadRawLayout(s))
        return 0;
    const int count = s.gen.PlacedCount;
    const std::vector<TPlaced> words = s.placement.PlacedWords;
    if (!WriteRawLayout(s) || !ReadRawLayout(s) || s.gen.PlacedCount != count)
        std::abort();
    for (int i = 1; i <= count; ++i) {
        const TPlaced &a = words[size_t(i)], &b = s.placement.PlacedWords[size_t(i)];
        if (a.X != b.X || a.Y != b.Y || a.Color != b.Color || a.FontSize != b.FontSize || a.Angle != b.Angle)
            std::abort();
    }
    return 0;
}
