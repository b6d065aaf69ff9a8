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

namespace {
// The words of one input are freed when the input is done, so that each input gives back what
// it took (see FuzzInputScope); the canvas stays, and a layout that is read draws on it again.
struct LayoutScope {
    Session& s;
    ~LayoutScope()
    {
        s.placement.PlacedWords = std::vector<TPlaced>(1);
        s.placement.BentChars = std::vector<TPlaced>(1);
        std::vector<int>().swap(s.placement.WordRanks);
        s.form.StringGrid.setRows(2);
        s.gen.PlacedCount = 0;
    }
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // the smallest metric canvas, 877 x 618: the size the seed files are made for (a layout
    // read keeps it)
    Session& s = FuzzSession();
    s.form.setChecked(Ctl::SWDataType, true);
    s.form.setValue(Ctl::CanvasSizeBar, 1);
    s.form.setValue(Ctl::FontSizeBox, 0);
    SetUpCanvas(s);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Session& s = FuzzSession();
    const FuzzInputScope scope(s);
    const LayoutScope layout{s};
    static const QString folder = FuzzFolder();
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
