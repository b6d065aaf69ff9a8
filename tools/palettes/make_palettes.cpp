// Writes the program's built-in palettes (GIF colour tables) into a folder. The colours come
// from colour facts: harmonies around a hue, gradients between two colours, and well-known
// public colour scales.

#include "colours/Hsv.h"
#include "colours/PaletteFile.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <cmath>
#include <vector>

namespace {

// Turns "#RRGGBB" into the program's colour type, for example "#D7263D" into 215, 38, 61. A string
// QColor cannot parse gives an invalid colour with all channels 0, so a typing mistake in the
// table shows up as black and not as an error.
TColor Hex(const char* hex)
{
    const QColor c(QString::fromLatin1(hex));
    return RgbToTColor(c.red(), c.green(), c.blue());
}

std::vector<TColor> HexList(std::initializer_list<const char*> hexes)
{
    std::vector<TColor> out;
    for (const char* h : hexes)
        out.push_back(Hex(h));
    return out;
}

// Blends each channel on its own in n even steps, with both end colours included. From "#1A1A1A"
// to "#D9D9D9" in 8 steps a channel goes from 26 to 217, about 27.3 a step: 26, 53, 81 and so on
// up to exactly 217. Channels may also fall, as the difference is signed.
std::vector<TColor> Gradient(const char* from, const char* to, int n)
{
    const QColor a(QString::fromLatin1(from)), b(QString::fromLatin1(to));
    std::vector<TColor> out;
    for (int i = 0; i < n; ++i) {
        // A single colour would divide 0 by 0 here, so n == 1 simply takes the start colour.
        const double t = n == 1 ? 0 : double(i) / (n - 1);
        out.push_back(RgbToTColor(int(std::lround(a.red() + (b.red() - a.red()) * t)),
                                  int(std::lround(a.green() + (b.green() - a.green()) * t)),
                                  int(std::lround(a.blue() + (b.blue() - a.blue()) * t))));
    }
    return out;
}

// Each offset from the base hue gives three neighbouring entries, every one paler and darker than
// the last. Harmony(215, {0, 180}, 90, 92) wraps its second hue from 395 to 35 and yields (35, 90,
// 92), (35, 70, 80), (35, 50, 68) for it. The third shade takes 40 off s and 24 off v, so smaller
// arguments would go negative.
std::vector<TColor> Harmony(int hue, std::initializer_list<int> offsets, int s, int v)
{
    std::vector<TColor> out;
    for (int o : offsets)
        for (int shade : {0, 1, 2})
            out.push_back(HsvToColour((hue + o) % 360, s - 20 * shade, v - 12 * shade));
    return out;
}

// Spreads n hues around the full circle at fixed s and v. Multiplying before dividing keeps the
// rounding of one step from adding up when n does not divide 360. With n = 12 and start = 15 the
// hues are 15, 45, 75 up to 345; the remainder brings larger sums back below 360.
std::vector<TColor> HueWheel(int n, int s, int v, int start = 0)
{
    std::vector<TColor> out;
    for (int i = 0; i < n; ++i)
        out.push_back(HsvToColour((start + i * 360 / n) % 360, s, v));
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Without an argument the folder is relative to the current directory, so where the tool is
    // started from matters.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("data/colours");
    QDir().mkpath(folder);
    // The first member of each pair becomes the file name unchanged, spaces included, so a new
    // entry needs a name that is valid in a path and not used by another entry. The order here is
    // the order of writing and nothing else.
    const std::vector<std::pair<const char*, std::vector<TColor>>> palettes = {
        {"Comment of the century", HexList({"#D7263D", "#F46036", "#FFB400", "#2E294E", "#1B998B", "#3E92CC", "#C5D86D", "#8E44AD"})},
        {"Viridis", HexList({"#440154", "#482878", "#3E4A89", "#31688E", "#26828E", "#1F9E89", "#35B779", "#6DCD59", "#B4DE2C", "#FDE725"})},
        {"Magma", HexList({"#1C1044", "#3B0F70", "#641A80", "#8C2981", "#B73779", "#DE4968", "#F7705C", "#FE9F6D", "#FECF92", "#FCFDBF"})},
        {"Plasma", HexList({"#0D0887", "#47039F", "#7301A8", "#9C179E", "#BD3786", "#D8576B", "#ED7953", "#FA9E3B", "#FDC926", "#F0F921"})},
        {"Inferno", HexList({"#1B0C41", "#4A0C6B", "#781C6D", "#A52C60", "#CF4446", "#ED6925", "#FB9B06", "#F7D13D", "#FCFFA4"})},
        {"Cividis", HexList({"#00224E", "#123570", "#3B496C", "#575D6D", "#707173", "#8A8779", "#A69D75", "#C4B56C", "#E4CF5B", "#FEE838"})},
        {"Spectral", HexList({"#9E0142", "#D53E4F", "#F46D43", "#FDAE61", "#FEE08B", "#E6F598", "#ABDDA4", "#66C2A5", "#3288BD", "#5E4FA2"})},
        {"Set of nine", HexList({"#E41A1C", "#377EB8", "#4DAF4A", "#984EA3", "#FF7F00", "#FFFF33", "#A65628", "#F781BF", "#999999"})},
        {"Dark eight", HexList({"#1B9E77", "#D95F02", "#7570B3", "#E7298A", "#66A61E", "#E6AB02", "#A6761D", "#666666"})},
        {"Paired", HexList({"#A6CEE3", "#1F78B4", "#B2DF8A", "#33A02C", "#FB9A99", "#E31A1C", "#FDBF6F", "#FF7F00", "#CAB2D6", "#6A3D9A"})},
        {"Pastel", HexList({"#FBB4AE", "#B3CDE3", "#CCEBC5", "#DECBE4", "#FED9A6", "#FFFFCC", "#E5D8BD", "#FDDAEC"})},
        {"Ten classics", HexList({"#4E79A7", "#F28E2B", "#E15759", "#76B7B2", "#59A14F", "#EDC948", "#B07AA1", "#FF9DA7", "#9C755F", "#BAB0AC"})},
        {"Ocean", Gradient("#03045E", "#90E0EF", 8)},
        {"Sunset", HexList({"#2D1E2F", "#5B2A4A", "#8E3B5B", "#C34A5B", "#E8694A", "#F39C4B", "#F7C873", "#FBE9A8"})},
        {"Forest", HexList({"#14281D", "#1E3F2B", "#2D6A4F", "#40916C", "#52B788", "#74C69D", "#95D5B2", "#B7E4C7"})},
        {"Autumn", HexList({"#7F2704", "#A63603", "#D94801", "#F16913", "#FD8D3C", "#B8860B", "#8B4513", "#6B8E23"})},
        {"Earth", HexList({"#3D2B1F", "#5C4033", "#7B5B3A", "#A0785A", "#C19A6B", "#D2B48C", "#8F9779", "#556B2F"})},
        {"Neon", HexList({"#FF00FF", "#00FFFF", "#39FF14", "#FFFF00", "#FF3131", "#1F51FF", "#FF5F1F", "#BC13FE"})},
        {"Greys", Gradient("#1A1A1A", "#D9D9D9", 8)},
        {"Blues", Gradient("#08306B", "#9ECAE1", 8)},
        {"Reds", Gradient("#67000D", "#FC9272", 8)},
        {"Greens", Gradient("#00441B", "#A1D99B", 8)},
        {"Purples", Gradient("#3F007D", "#BCBDDC", 8)},
        {"Rainbow", HueWheel(12, 95, 95)},
        {"Soft wheel", HueWheel(12, 45, 95, 15)},
        {"Deep wheel", HueWheel(10, 99, 60, 5)},
        {"Triad red", Harmony(0, {0, 120, 240}, 90, 90)},
        {"Triad teal", Harmony(180, {0, 120, 240}, 85, 85)},
        {"Complement blue orange", Harmony(215, {0, 180}, 90, 92)},
        {"Complement green magenta", Harmony(130, {0, 180}, 85, 85)},
        {"Analogous warm", Harmony(10, {0, 30, 60}, 90, 95)},
        {"Analogous cool", Harmony(180, {0, 30, 60}, 80, 90)},
        {"Tetrad", Harmony(45, {0, 90, 180, 270}, 85, 90)},
        {"Chocolate box", HexList({"#3B1F14", "#5D3A1A", "#8B5A2B", "#C68E17", "#E1C16E", "#A0522D", "#D2691E", "#F5DEB3"})},
    };
    QTextStream out(stdout);
    for (const auto& [name, colours] : palettes) {
        const QString file = folder + QLatin1Char('/') + QString::fromUtf8(name) + QStringLiteral(".gif");
        // Stops at the first palette that cannot be written and returns 1, leaving the earlier
        // files in place. A folder that could not be created also shows up here, since the result
        // of mkpath is not looked at.
        if (!WritePaletteGif(file, colours)) {
            out << "cannot write " << file << Qt::endl;
            return 1;
        }
    }
    // Reached only when every write succeeded, so the size of the table is also the number of
    // files written.
    out << palettes.size() << " palettes written to " << folder << Qt::endl;
    return 0;
}
