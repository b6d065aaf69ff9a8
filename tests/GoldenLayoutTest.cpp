// Golden layouts: a fixed seed, the bundled sample text and the program's own fonts give the
// same placed words on every machine. Set VERBOLITH_UPDATE_GOLDEN=1 to write new golden files
// after an intended change, and look at the pictures before committing them.
#include "TestSupport.h"

#include "engine/GenerationRun.h"
#include "files/Settings.h"
#include "shell/ProgramStart.h"
#include "shell/ControlHandlers.h"
#include "text/TextSources.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

QString LayoutDump(const Session& s)
{
    QString out = QStringLiteral("canvas %1 x %2, %3 placed\n").arg(s.canvas.CanvasWidth).arg(s.canvas.CanvasHeight).arg(s.gen.PlacedCount);
    const auto& words = s.placement.PlacedWords;
    for (size_t i = 1; i < words.size(); ++i) {
        const TPlaced& t = words[i];
        out += QString::asprintf("%d %d %.1f %d %d %d %d %06X ", t.X, t.Y, static_cast<double>(t.Angle), t.FontSize, t.FontID,
                                 t.Width, t.Height, t.Color) + t.Tekst + QLatin1Char('\n');
    }
    out += QStringLiteral("bent characters %1\n").arg(s.placement.BentCharTotal);
    return out;
}

struct GoldenCase {
    const char* name;
    std::vector<std::pair<Ctl, int>> settings;
};

class GoldenLayouts : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenLayouts, MatchTheStoredLayout)
{
    const GoldenCase& c = GetParam();
    TestSession t;
    Session& s = t.s();
    s.seed(4242);
    OpenTextSource(s, QStringLiteral(VERBOLITH_SOURCE_DIR "/data/samples/sample.txt"));
    for (auto [id, v] : c.settings) {
        s.form.setValue(id, v);
        RunControlHandler(s, id);
    }
    StartLexait(s);
    const QString dump = LayoutDump(s);
    const QString file = QStringLiteral(VERBOLITH_SOURCE_DIR "/tests/data/golden/") + c.name + QStringLiteral(".txt");
    if (qEnvironmentVariableIsSet("VERBOLITH_UPDATE_GOLDEN")) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dump.toUtf8());
        s.canvas.ResultBitmap.save(QDir::tempPath() + QStringLiteral("/golden-") + c.name + QStringLiteral(".png"));
        return;
    }
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "missing golden file " << file.toStdString();
    EXPECT_EQ(dump, QString::fromUtf8(f.readAll()));
}

const GoldenCase kGolden[] = {
    {"a5-straight", {{Ctl::CanvasSizeBar, 2}, {Ctl::AmountBar, 100}, {Ctl::WordAngleBar, 30}, {Ctl::RandomAngleBox, 1}}},
    {"a6-circular", {{Ctl::CanvasSizeBar, 1}, {Ctl::AmountBar, 40}, {Ctl::SWBend, 1}, {Ctl::RBCirc, 1}}},
    {"a6-force-100", {{Ctl::CanvasSizeBar, 1}, {Ctl::AmountBar, 120}, {Ctl::OptimCombo, 2}, {Ctl::QualityCombo, 3}}},
};

// A session that registered the program's fonts from its own folder and is gone must not change
// the words of the next one (its font files are gone with it).
TEST(ProgramFonts, AClosedSessionLeavesNoFontsBehind)
{
    const auto layout = [] {
        TestSession t;
        Session& s = t.s();
        s.seed(99);
        OpenTextSource(s, QStringLiteral(VERBOLITH_SOURCE_DIR "/data/samples/sample.txt"));
        s.form.setValue(Ctl::CanvasSizeBar, 1);
        s.form.setValue(Ctl::AmountBar, 30);
        RunControlHandler(s, Ctl::AmountBar);
        StartLexait(s);
        return LayoutDump(s);
    };
    const QString before = layout();
    {
        TestSession other;
        ASSERT_TRUE(StartUpDataAndSettings(other.s())); // copies and registers the Fonts folder
    }
    EXPECT_EQ(layout(), before);
}

INSTANTIATE_TEST_SUITE_P(, GoldenLayouts, ::testing::ValuesIn(kGolden),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

} // namespace
