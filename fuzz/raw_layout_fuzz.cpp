// The raw layout reader on arbitrary deciphered text: it never crashes, and a layout it accepts
// is written and read back to the same words.
#include "engine/CanvasSetup.h"
#include "engine/Placement.h"
#include "files/RawLayout.h"
#include "files/RawLayoutCipher.h"
#include "FuzzSession.h"

#include <QFile>
#include <cstdint>
#include <cstdlib>

VERBOLITH_FUZZ_SHARED_SESSION

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Session& s = FuzzSession();
    const FuzzInputScope scope(s);
    static const QString folder = FuzzFolder();
    // the smallest metric canvas, 877 x 618: the size the seed files are made for
    s.form.setChecked(Ctl::SWDataType, true);
    s.form.setValue(Ctl::CanvasSizeBar, 1);
    s.form.setValue(Ctl::FontSizeBox, 0);
    SetUpCanvas(s);
    const QByteArray plain(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto cipher = EncipherRawLayout(plain, s.prefs.RawLayoutPassphrase);
    if (!cipher)
        std::abort();
    s.project.RawLayoutPath = folder + QStringLiteral("/fuzz.dat");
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
