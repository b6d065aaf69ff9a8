// The raw layout reader on arbitrary deciphered text: it never crashes, the file reader takes
// what the parser takes, and a layout it accepts is written and read back to the same words
// (the file reading and drawing for a share of the inputs).
#include "FuzzReach.h"
#include "engine/CanvasSetup.h"
#include "engine/Placement.h"
#include "files/RawLayout.h"
#include "files/RawLayoutCipher.h"
#include "FuzzSession.h"

#include <QFile>
#include <QHash>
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
        // the viewer's copy of the picture goes too: the next input's redraw then paints over
        // the canvas where it is instead of taking fresh memory for a new one
        s.form.setImage(Ctl::Viewer, QImage());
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
    const auto parsed = ParseRawLayout(plain, s.canvas.CanvasWidth, s.canvas.CanvasHeight);
    if (parsed)
        FuzzInputTaken();
    // Reading a layout renders and draws every word it holds (and the round trip does it
    // again): under the sanitizers some fifty times the parsing, and much the same pixel work
    // for many inputs. So every input goes to the parser, and one in 32, chosen by its bytes
    // so that a run replays alike, is read and drawn as a file and written back.
    if (qHash(plain) % 32 != 0)
        return 0;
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
    // the file reader takes only what the parser takes (and refuses a layout whose words
    // cannot be drawn on its canvas)
    const bool read = ReadRawLayout(s);
    if (read && !parsed)
        std::abort();
    if (!read)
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
