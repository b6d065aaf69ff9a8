// Saving the Lexait as pictures and SVG, and the two reference sheets.
#include "TestFonts.h"
#include "TestSupport.h"

#include "engine/GenerationRun.h"
#include "engine/PlacedWords.h"
#include "engine/WordRendering.h"
#include "output/PictureExport.h"
#include "output/PngWriter.h"
#include "output/ReferenceSheets.h"
#include "shell/ControlHandlers.h"
#include "text/TextSources.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <optional>

namespace {

QImage Opaque(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// Mean difference per channel of two pictures of one size.
double MeanDifference(const QImage& a, const QImage& b)
{
    const QImage x = Opaque(a);
    const QImage y = Opaque(b);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * x.width() * x.height());
}

QImage RenderSvg(const QByteArray& svg, QSize size, QColor ground = Qt::white)
{
    QSvgRenderer renderer(svg);
    QImage out(size, QImage::Format_RGB32);
    out.fill(ground);
    if (!renderer.isValid())
        return {};
    QPainter p(&out);
    renderer.render(&p, QRectF(QPointF(0, 0), size));
    return out;
}

// The save dialog's filters: each gives its format and its extension, whatever was typed.
TEST(PictureExport, EveryFilterWritesItsFormatWithItsExtension)
{
    TestSession t;
    MakeLexait(t);
    Session& s = t.s();
    const QImage shown = ViewerPictureForSaving(s);
    const QImage viewerBefore = s.form.image(Ctl::Viewer);
    ASSERT_FALSE(shown.isNull());

    struct Case { int filter; const char* typed; const char* saved; const char* reader; };
    const Case cases[] = {
        {0, "a.png", "a.jpg", "jpeg"},     {1, "b", "b.bmp", "bmp"},         {2, "c.jpeg", "c.png", "png"},
        {3, "d.bmp", "d.png", "png"},      {4, "e.png", "e.svg", "svg"},     {5, "g.svg.txt", "g.svg.svg", ""},
        {0, "h.JPEG", "h.jpg", "jpeg"},
        // "All files": a known extension chooses the format, any other name is JPEG
        {6, "f.png", "f.png", "png"},      {6, "f.bmp", "f.bmp", "bmp"},     {6, "f.svg", "f.svg", "svg"},
        {6, "f.txt", "f.jpg", "jpeg"},     {6, "f", "f.jpg", "jpeg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        t.host.files.push_back(t.dir.path() + "/out/" + c.typed);
        t.host.filterIndexes.push_back(c.filter);
        QDir(t.dir.path()).mkpath("out");
        SaveLexaiPicture(s);
        EXPECT_TRUE(t.host.messages.isEmpty());
        EXPECT_EQ(QDir(t.dir.path() + "/out").entryList(QDir::Files), QStringList{c.saved});
        const QString file = t.dir.path() + "/out/" + c.saved;
        if (!*c.reader) {
            EXPECT_TRUE(ReadAll(file).contains("<text "));
        } else {
            QImageReader reader(file);
            const bool svg = QByteArray(c.reader) == "svg";
            EXPECT_EQ(reader.format(), QByteArray(c.reader));
            const QImage back = reader.read();
            EXPECT_EQ(back.size(), shown.size());
            if (!svg) {
                EXPECT_NEAR(back.dotsPerMeterX(), 5906, 1);
                EXPECT_EQ(back.hasAlphaChannel(), c.filter == 3);
            }
            if (c.filter == 1 || c.filter == 2) {
                EXPECT_EQ(Opaque(back), Opaque(shown)); // lossless
            }
            if (QByteArray(c.reader) == "jpeg") {
                EXPECT_LT(MeanDifference(back, shown), 3.0);
            }
        }
        QDir(t.dir.path() + "/out").removeRecursively();
    }
    // the viewer keeps its picture
    EXPECT_EQ(s.form.image(Ctl::Viewer), viewerBefore);

    EXPECT_EQ(WithPictureExtension("/my.pictures/cloud", PictureFormat::Jpeg), "/my.pictures/cloud.jpg");
    EXPECT_EQ(WithPictureExtension("/tmp/cloud.", PictureFormat::Svg), "/tmp/cloud.svg");

    // cancelling the dialog saves nothing
    SaveLexaiPicture(s);
    EXPECT_FALSE(QDir(t.dir.path() + "/out").exists());

    // A forced extension that lands on an existing file asks first; No keeps the file.
    QDir(t.dir.path()).mkpath("out");
    const QString existing = t.dir.path() + "/out/cloud.jpg";
    QFile keep(existing);
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("keep me");
    keep.close();
    t.host.files.push_back(t.dir.path() + "/out/cloud.png");
    t.host.filterIndexes.push_back(0);
    t.host.answers = {false};
    SaveLexaiPicture(s);
    ASSERT_FALSE(t.host.questions.isEmpty());
    EXPECT_EQ(t.host.questions.last(), "\"cloud.jpg\" already exists.     \nDo you want to replace it?     ");
    EXPECT_EQ(ReadAll(existing), QByteArray("keep me"));
    t.host.files.push_back(t.dir.path() + "/out/cloud.png");
    t.host.filterIndexes.push_back(0);
    t.host.answers = {true};
    SaveLexaiPicture(s);
    EXPECT_EQ(QImageReader(existing).format(), QByteArray("jpeg"));
}

// The save dialog opens where a picture can go, under the text's name, and remembers the
// folder and the type chosen last in this run of the program.
TEST(PictureExport, SaveDialogProposesTheTextsNameAndRemembersFolderAndType)
{
    TestSession t;
    MakeLexait(t);
    Session& s = t.s();
    s.folders.SaveFolder = s.folders.MyPictures = t.dir.path() + "/no such folder";
    s.text.TextFileName = t.dir.path() + "/Alice in Wonderland.txt";
    const QString out = t.dir.path() + "/out";
    QDir().mkpath(out);
    t.host.files.push_back(out + "/first.png");
    t.host.filterIndexes.push_back(2);
    SaveLexaiPicture(s);
    ASSERT_EQ(t.host.requests.size(), 1u);
    EXPECT_EQ(t.host.requests[0].folder, s.folders.Pictures());
    EXPECT_TRUE(QFileInfo(s.folders.Pictures()).isDir());
    EXPECT_EQ(t.host.requests[0].fileName, "Alice in Wonderland.jpg");
    EXPECT_EQ(t.host.offeredFilters.back(), 0);
    EXPECT_TRUE(QFileInfo::exists(out + "/first.png"));
    // the second dialog: the same folder and type
    SaveLexaiPicture(s); // cancelled
    ASSERT_EQ(t.host.requests.size(), 2u);
    EXPECT_EQ(t.host.requests[1].folder, out);
    EXPECT_EQ(t.host.requests[1].fileName, "Alice in Wonderland.png");
    EXPECT_EQ(t.host.offeredFilters.back(), 2);
    EXPECT_LT(PictureFilters().indexOf("Scalable Vector Graphics, text (*.svg)"), PictureFilters().indexOf(QRegularExpression("^All files.*")));
}

// The fast PNG is lossless: a real canvas and a picture of every colour read back pixel for
// pixel, with the picture's resolution; only opaque pictures take this way.
TEST(PictureExport, FastPngReadsBackAsTheSamePixels)
{
    TestSession t;
    MakeLexait(t);
    QImage noise(301, 97, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb((x * 131 + y) & 255, (y * 17 + x * x) & 255, (x ^ y) & 255));
    const QImage pictures[] = {t.s().canvas.ResultBitmap, noise};
    for (const QImage& picture : pictures) {
        const QString file = t.dir.path() + "/fast.png";
        ASSERT_TRUE(WritePicture(picture, file, PictureFormat::Png));
        QImageReader reader(file);
        EXPECT_EQ(reader.format(), QByteArray("png"));
        const QImage back = reader.read();
        EXPECT_EQ(Opaque(back), Opaque(picture));
        EXPECT_FALSE(back.hasAlphaChannel());
        EXPECT_NEAR(back.dotsPerMeterX(), 5906, 1);
        EXPECT_NEAR(back.dotsPerMeterY(), 5906, 1);
    }
    QBuffer buffer;
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    EXPECT_FALSE(WriteOpaquePng(buffer, QImage(4, 4, QImage::Format_ARGB32_Premultiplied)));
    EXPECT_FALSE(WriteOpaquePng(buffer, QImage()));
}

// A picture with an alpha channel goes to the PNG without being converted first: the file is
// byte for byte the one its conversion to an opaque picture gives, whatever the alpha holds,
// and the picture shared with others is left as it was.
TEST(PictureExport, PngOfAlphaPictureEqualsPngOfItsOpaqueConversion)
{
    TestSession t;
    MakeLexait(t);
    QImage noisy(157, 61, QImage::Format_ARGB32);
    for (int y = 0; y < noisy.height(); ++y)
        for (int x = 0; x < noisy.width(); ++x)
            noisy.setPixel(x, y, qRgba((x * 7 + y) & 255, (y * 29) & 255, (x * y) & 255, (x * 3 + y * 5) & 255));
    const QImage pictures[] = {t.s().canvas.ResultBitmap, noisy};
    for (const QImage& picture : pictures) {
        ASSERT_EQ(picture.format(), QImage::Format_ARGB32);
        const QImage before = picture.copy();
        const QString direct = t.dir.path() + "/direct.png";
        const QString converted = t.dir.path() + "/converted.png";
        ASSERT_TRUE(WritePicture(picture, direct, PictureFormat::Png));
        ASSERT_TRUE(WritePicture(picture.convertToFormat(QImage::Format_RGB32), converted, PictureFormat::Png));
        QFile a(direct), b(converted);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly));
        ASSERT_TRUE(b.open(QIODevice::ReadOnly));
        EXPECT_EQ(a.readAll(), b.readAll());
        EXPECT_EQ(picture, before);
        EXPECT_EQ(picture.dotsPerMeterX(), before.dotsPerMeterX());
    }
}

// The transparent PNG: opaque words in their colours, nothing of the (black) ground.
TEST(PictureExport, TransparentPictureHasOnlyTheWords)
{
    TestSession t;
    MakeLexait(t, {{Ctl::BackPanel, 0}});
    Session& s = t.s();
    ASSERT_EQ(s.canvas.BackColour, 0u);
    const QString file = t.dir.path() + "/clear.png";
    t.host.files.push_back(file);
    t.host.filterIndexes.push_back(3);
    SaveLexaiPicture(s);
    const QImage back = QImage(file).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(back.size(), QSize(s.canvas.CanvasWidth, s.canvas.CanvasHeight));
    EXPECT_EQ(qAlpha(back.pixel(0, 0)), 0);

    std::vector<QRgb> colours;
    for (int i = 1; i <= s.gen.PlacedCount; ++i)
        colours.push_back(ColourOf(s.placement.PlacedWords[size_t(i)].Color).rgb());
    auto isWordColour = [&](QRgb p) {
        for (QRgb c : colours)
            if (std::max({std::abs(qRed(p) - qRed(c)), std::abs(qGreen(p) - qGreen(c)), std::abs(qBlue(p) - qBlue(c))}) <= 3)
                return true;
        return false;
    };
    // where the Lexait shows its black ground, no word is (the faintest smoothed edges aside)
    const QImage lexait = Opaque(s.canvas.ResultBitmap);
    int opaque = 0, wrongColour = 0, groundNotClear = 0;
    for (int y = 0; y < back.height(); ++y)
        for (int x = 0; x < back.width(); ++x) {
            const QRgb p = back.pixel(x, y);
            if (qAlpha(p) == 255) {
                ++opaque;
                wrongColour += !isWordColour(p);
            }
            groundNotClear += (lexait.pixel(x, y) & 0xFFFFFF) == 0 && qAlpha(p) > 8;
        }
    EXPECT_GT(opaque, 100);
    EXPECT_EQ(wrongColour, 0);
    EXPECT_EQ(groundNotClear, 0);
}

// The SVG that carries the picture shows the picture; the text SVG has the words.
TEST(PictureExport, SvgFormsCarryThePictureAndTheWords)
{
    for (int bend : {0, 1}) {
        SCOPED_TRACE(bend);
        TestSession t;
        MakeLexait(t, {{Ctl::SWBend, bend}});
        Session& s = t.s();
        const QImage picture = ViewerPictureForSaving(s);

        const QString raster = t.dir.path() + "/raster.svg";
        ASSERT_TRUE(WritePicture(picture, raster, PictureFormat::Svg));
        const QByteArray rasterSvg = ReadAll(raster);
        EXPECT_EQ(QSvgRenderer(rasterSvg).defaultSize(), picture.size());
        EXPECT_LT(MeanDifference(RenderSvg(rasterSvg, picture.size()), picture), 1.0);

        // a word that needs escaping
        s.placement.PlacedWords[1].Tekst = QStringLiteral("R&D <\"x\"> 'y'");
        const QString vector = t.dir.path() + "/vector.svg";
        ASSERT_TRUE(WriteVectorSvgFile(s, vector));
        const QByteArray vectorSvg = ReadAll(vector);
        QXmlStreamReader xml(vectorSvg);
        QStringList texts;
        int groups = 0;
        QString rectFill;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("svg")) {
                EXPECT_EQ(xml.attributes().value("width").toString(), QString("%1px").arg(s.canvas.CanvasWidth));
                EXPECT_EQ(xml.attributes().value("height").toString(), QString("%1px").arg(s.canvas.CanvasHeight));
            } else if (xml.name() == QLatin1String("rect")) {
                rectFill = xml.attributes().value("fill").toString();
            } else if (xml.name() == QLatin1String("g")) {
                ++groups;
            } else if (xml.name() == QLatin1String("text")) {
                texts << xml.readElementText();
            }
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        EXPECT_EQ(rectFill, ColourOf(s.canvas.BackColour).name());
        if (bend) {
            // a bent word is the group of its drawn characters
            EXPECT_EQ(groups, s.gen.PlacedCount);
            EXPECT_EQ(texts.size(), s.placement.BentCharCount);
        } else {
            QStringList words;
            for (int i = 1; i <= s.gen.PlacedCount; ++i)
                words << s.placement.PlacedWords[size_t(i)].Tekst;
            EXPECT_EQ(texts, words);
            // the text lies where the picture has its words (same fonts, sizes, angles, centres)
            s.placement.PlacedWords[1].Tekst = QStringLiteral("harbour");
            ASSERT_TRUE(WriteVectorSvgFile(s, vector));
            const QImage drawn = RenderSvg(ReadAll(vector), picture.size());
            const QRgb ground = ColourOf(s.canvas.BackColour).rgb() & 0xFFFFFF;
            const QImage shown = Opaque(picture);
            int both = 0, either = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x) {
                    const bool a = (shown.pixel(x, y) & 0xFFFFFF) != ground;
                    const bool b = (drawn.pixel(x, y) & 0xFFFFFF) != ground;
                    both += a && b;
                    either += a || b;
                }
            EXPECT_GT(both, 0.6 * either);
        }
    }
}

// A file that cannot be written: the error box and no file (an old file stays as it was).
TEST(PictureExport, UnwritableTargetsGiveTheErrorBox)
{
    TestSession t;
    MakeLexait(t);
    Session& s = t.s();
    std::vector<MessageKind> kinds;
    t.host.onMessage = [&](MessageKind k, const QString&) { kinds.push_back(k); };
    const QString expected = "Error in saving the file.\nVerbolith could not save the file in the selected folder.     \n"
                             "Please select a different folder.     ";

    const QString base = t.dir.path() + "/target";
    const QString locked = t.dir.path() + "/locked";
    QDir().mkpath(base);
    QDir().mkpath(locked);
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool lockedIsReadOnly = !QFileInfo(locked).isWritable(); // not so for root
    const QString old = t.writeFile("target/old.png", "the previous picture");

    struct Case { QString file; int filter; rlim_t limit; };
    std::vector<Case> cases = {{base + "/missing/x.png", 2, 0},
                               {base + "/missing/x.svg", 6, 0},
                               {old, 2, 200}, // the disk fills up
                               {base + "/old.svg", 4, 200}};
    if (lockedIsReadOnly)
        cases.push_back({locked + "/x.jpg", 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        t.host.messages.clear();
        kinds.clear();
        t.host.files.push_back(c.file);
        t.host.filterIndexes.push_back(c.filter);
        {
            std::optional<FileSizeLimit> limit;
            if (c.limit)
                limit.emplace(c.limit);
            SaveLexaiPicture(s);
        }
        EXPECT_EQ(t.host.messages, QStringList{expected});
        EXPECT_EQ(kinds, std::vector<MessageKind>{MessageKind::Error});
    }
    EXPECT_EQ(ReadAll(old), "the previous picture");
    EXPECT_EQ(QDir(base).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList({"old.png"}));
    EXPECT_TRUE(QDir(locked).isEmpty());
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(ReferenceSheets, FontMapOfAHundredFonts)
{
    TestSession t;
    Session& s = t.s();
    const QStringList offered = s.form.items(Ctl::FontsCombo);
    ASSERT_FALSE(offered.isEmpty());
    QStringList hundred;
    for (int i = 0; i < 100; ++i)
        hundred << offered[i % offered.size()];
    s.form.setItems(Ctl::FontsCombo, hundred);
    s.gen.StartFontSize = 40;
    const QImage map = FontMapPicture(s);
    EXPECT_EQ(map.size(), QSize(4843, 4724));
    EXPECT_NEAR(map.dotsPerMeterX(), 5906, 1);
    // the first font's name in its box at the top left, nothing above it
    const QImage first = Opaque(map.copy(200, 180, 1000, 80));
    const QImage above = Opaque(map.copy(0, 0, 4843, 180));
    auto inked = [](const QImage& img) {
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    return true;
        return false;
    };
    EXPECT_TRUE(inked(first));
    EXPECT_FALSE(inked(above));
}

// Every font has its own slot on the sheet: nothing overlaps, nothing is cut by the column or
// the sheet's edge, names stay readable, and the ink stays inside the boxes; with few and many
// fonts, long names and a large start size.
TEST(ReferenceSheets, EveryFontOfTheMapFitsItsSlot)
{
    TestSession t;
    Session& s = t.s();
    // the program's own fonts: whatever else the machine has stays out
    const QStringList offered = s.fonts.ProgramFamilies;
    ASSERT_GE(offered.size(), 18);
    struct Case { int fonts; int start; };
    for (const Case c : {Case{28, 40}, Case{28, 96}, Case{5, 60}, Case{101, 40}}) {
        SCOPED_TRACE(testing::Message() << c.fonts << " fonts at " << c.start);
        QStringList fonts;
        for (int i = 0; i < c.fonts; ++i)
            fonts << (i % 3 == 2 ? QStringLiteral("A font family with a name far too long for its column %1").arg(i)
                                 : offered[i % offered.size()]);
        s.form.setItems(Ctl::FontsCombo, fonts);
        s.gen.StartFontSize = c.start;
        const QImage map = FontMapPicture(s);
        ASSERT_EQ(map.size(), QSize(4843, int(std::lround(c.fonts * 80.0 / 508.0 * 300.0))));
        const std::vector<FontMapEntry> entries = FontMapLayout(s);
        ASSERT_EQ(int(entries.size()), c.fonts);
        std::vector<QRect> boxes;
        for (const FontMapEntry& e : entries) {
            // the whole name at a readable size, in the font itself
            EXPECT_EQ(e.nameFamily, e.family);
            EXPECT_EQ(e.name.width(), QFontMetrics(WordFont(e.family, e.nameSize, false, false)).horizontalAdvance(e.family));
            EXPECT_GE(e.nameSize, 12) << e.family.toStdString();
            EXPECT_GE(e.sampleSize, 8);
            EXPECT_LT(e.sampleSize, e.nameSize); // the name stands out over its sample
            boxes.push_back(e.name);
            boxes.push_back(e.sample);
        }
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_TRUE(map.rect().contains(boxes[i])) << i;
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].intersects(boxes[j])) << i << " and " << j;
        }
        const QImage opaque = Opaque(map);
        QImage outside = opaque.convertToFormat(QImage::Format_RGB32);
        {
            QPainter wipe(&outside);
            for (const QRect& b : boxes)
                wipe.fillRect(b, Qt::white);
        }
        QImage blank(outside.size(), QImage::Format_RGB32);
        blank.fill(Qt::white);
        EXPECT_TRUE(outside == blank) << "ink outside the boxes";
        for (const FontMapEntry& e : entries) { // the name is written where its box is
            const QImage box = opaque.copy(e.name);
            bool inked = false;
            for (int y = 0; y < box.height() && !inked; ++y)
                for (int x = 0; x < box.width() && !inked; ++x)
                    inked = (box.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
            EXPECT_TRUE(inked) << e.family.toStdString();
        }
    }
}

// A font that draws nothing for the letters of its name (symbol fonts put their symbols on the
// letters' codes) has its name written in a readable font, with its own sample under it.
TEST(ReferenceSheets, ASymbolFontsNameIsWrittenInAReadableFont)
{
    const int id = QFontDatabase::addApplicationFontFromData(testfonts::BlankLatinFont(QStringLiteral("Blank Symbols")));
    ASSERT_GE(id, 0);
    const QString blank = QFontDatabase::applicationFontFamilies(id).value(0);
    ASSERT_EQ(blank, QStringLiteral("Blank Symbols"));
    TestSession t;
    Session& s = t.s();
    EXPECT_FALSE(FontWritesReadably(blank, blank));
    EXPECT_TRUE(FontWritesReadably(QStringLiteral("DejaVu Sans"), blank));
    s.form.setItems(Ctl::FontsCombo, {QStringLiteral("DejaVu Serif"), blank, QStringLiteral("Lato")});
    s.gen.StartFontSize = 40;
    const std::vector<FontMapEntry> entries = FontMapLayout(s);
    ASSERT_EQ(entries.size(), 3u);
    const QImage map = Opaque(FontMapPicture(s));
    const auto inked = [&map](const QRect& r) {
        const QImage box = map.copy(r);
        for (int y = 0; y < box.height(); ++y)
            for (int x = 0; x < box.width(); ++x)
                if ((box.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    return true;
        return false;
    };
    for (const FontMapEntry& e : entries) {
        SCOPED_TRACE(e.family.toStdString());
        EXPECT_EQ(e.nameFamily, e.family == blank ? QString::fromLatin1(kFontMapNameFallback) : e.family);
        EXPECT_EQ(e.name.width(), QFontMetrics(WordFont(e.nameFamily, e.nameSize, false, false)).horizontalAdvance(e.family));
        EXPECT_TRUE(inked(e.name));
        EXPECT_GT(e.sample.top(), e.name.bottom());
    }
    QFontDatabase::removeApplicationFont(id);
}

TEST(ReferenceSheets, PaletteSheetRowsOfThree)
{
    TestSession t;
    Session& s = t.s();
    const QStringList all = s.form.items(Ctl::GifColorCombo);
    ASSERT_GE(all.size(), 31);
    struct Case { int palettes; int height; };
    for (const Case c : {Case{31, 352}, Case{30, 322}}) {
        s.form.setItems(Ctl::GifColorCombo, all.mid(0, c.palettes));
        const QImage sheet = PaletteSheetPicture(s);
        EXPECT_EQ(sheet.height(), c.height);
        ASSERT_EQ(sheet.width() % 3, 0);
        // palette 4 (second column, second row) sits at its own size right of the names
        const QImage palette(QStringLiteral(VERBOLITH_SOURCE_DIR "/data/colours/") + all[4] + ".gif");
        const int cell = sheet.width() / 3;
        const int widest = 340; // the widest bundled palette picture
        const int namesWidth = cell - widest - 2;
        EXPECT_EQ(Opaque(sheet.copy(cell + namesWidth + 2, 32, palette.width(), palette.height())), Opaque(palette));
    }
}

// The sheets: saved as JPEG ".jpg"; a missing folder saves and says nothing; a full disk the box.
TEST(ReferenceSheets, SavedAsJpegOrNothing)
{
    TestSession t;
    Session& s = t.s();
    t.host.files = {t.dir.path() + "/patches.png", t.dir.path() + "/missing/patches", t.dir.path() + "/full.jpg"};
    PrintColourPatches(s);
    const QImage back(t.dir.path() + "/patches.jpg");
    EXPECT_EQ(back.size(), PaletteSheetPicture(s).size());
    PrintColourPatches(s);
    EXPECT_TRUE(t.host.messages.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(t.dir.path() + "/missing"));
    {
        FileSizeLimit limit(200);
        PrintColourPatches(s);
    }
    EXPECT_EQ(t.host.messages.size(), 1);
    EXPECT_EQ(QDir(t.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"patches.jpg"}));
}

} // namespace
