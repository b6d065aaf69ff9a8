// Saving the Lexait as an enhanced metafile and as a PDF, read back by programs that are not
// ours: poppler for the PDF, LibreOffice for the metafile.
#include "TestSupport.h"

#include "engine/PlacedWordEditing.h"
#include "engine/PlacedWords.h"
#include "engine/Placement.h"
#include "engine/ProgramFonts.h"
#include "output/FontInstall.h"
#include "output/VectorExport.h"
#include "session/SaveFeedback.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtEndian>
#include <gtest/gtest.h>
#include <optional>

namespace {

struct Run {
    int status = -1;
    QString out;
};

Run Tool(const QString& program, const QStringList& args, int timeoutMs = 60000)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs))
        return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
}

QString PdfText(const QString& pdf)
{
    return Tool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).out;
}

// "Page size:       1199 x 848 pts" and the other fields of pdfinfo, by name.
QString PdfInfoField(const QString& pdf, const QString& field)
{
    for (const QString& line : Tool(QStringLiteral("pdfinfo"), {pdf}).out.split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed();
    return {};
}

// A page of a PDF as a picture, `dpi` dots an inch.
QImage PdfPage(const QString& pdf, int dpi)
{
    const QString prefix = pdf + QStringLiteral("-page");
    Tool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-singlefile"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

struct EmfRecord {
    std::uint32_t type;
    QByteArray body; // after type and size
};

// The records of an enhanced metafile, as any reader walks them; empty when the sizes do not add up.
std::vector<EmfRecord> EmfRecords(const QByteArray& emf)
{
    std::vector<EmfRecord> out;
    qsizetype at = 0;
    while (at + 8 <= emf.size()) {
        const auto type = qFromLittleEndian<std::uint32_t>(emf.constData() + at);
        const auto size = qFromLittleEndian<std::uint32_t>(emf.constData() + at + 4);
        if (size < 8 || size % 4 || at + size > emf.size())
            return {};
        out.push_back({type, emf.mid(at + 8, size - 8)});
        at += size;
    }
    return at == emf.size() ? out : std::vector<EmfRecord>{};
}

std::uint32_t U32(const QByteArray& b, int at)
{
    return qFromLittleEndian<std::uint32_t>(b.constData() + at);
}

// The strings of the metafile's EMR_EXTTEXTOUTW records, in order.
QStringList EmfTexts(const std::vector<EmfRecord>& records)
{
    QStringList texts;
    for (const EmfRecord& r : records)
        if (r.type == 84) {
            const int chars = int(U32(r.body, 36));
            const int offset = int(U32(r.body, 40)) - 8;
            texts.append(QString(reinterpret_cast<const QChar*>(r.body.constData() + offset), chars));
        }
    return texts;
}

// Text objects (BT ... ET) in the PDF's content streams.
int PdfTextObjects(const QByteArray& pdf)
{
    int count = 0;
    qsizetype at = 0;
    while ((at = pdf.indexOf("stream", at)) >= 0) {
        qsizetype start = at + 6;
        if (pdf.mid(start, 2) == "\r\n")
            start += 2;
        else if (pdf[start] == '\n')
            ++start;
        const qsizetype end = pdf.indexOf("endstream", start);
        if (end < 0)
            break;
        // only the deflated streams: their dictionary, after the object's start, names the filter
        const qsizetype objAt = pdf.lastIndexOf(" obj", at);
        if (objAt < 0 || !pdf.mid(objAt, at - objAt).contains("/FlateDecode")) {
            at = end + 9;
            continue;
        }
        // zlib data: qUncompress wants the expected size in front
        QByteArray z(4, '\0');
        qToBigEndian<quint32>(64u << 20, z.data());
        const QByteArray content = qUncompress(z + pdf.mid(start, end - start));
        for (qsizetype k = 0; (k = content.indexOf("BT\n", k)) >= 0; ++k)
            if (k == 0 || content[k - 1] == '\n')
                ++count;
        at = end + 9;
    }
    return count;
}

QStringList PlacedTexts(const Session& s)
{
    QStringList out;
    for (int i = 1; i <= s.gen.PlacedCount; ++i)
        out.append(s.placement.PlacedWords[size_t(i)].Tekst);
    return out;
}

bool HasTool(const QString& name)
{
    return !QStandardPaths::findExecutable(name).isEmpty();
}

// The colour a TColor stands for, as a picture pixel.
QRgb Pixel(std::uint32_t tcolor)
{
    return qRgb(int(tcolor & 0xFF), int((tcolor >> 8) & 0xFF), int((tcolor >> 16) & 0xFF));
}

bool Near(QRgb a, QRgb b, int tolerance = 6)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The box of the pixels near `colour`.
QRect BoxOf(const QImage& image, QRgb colour)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Near(image.pixel(x, y), colour))
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

TEST(VectorExport, BaseNamesAndPageSizes)
{
    struct Case { QString chosen, base; };
    for (const Case& c : std::vector<Case>{{"/d/My Lexait", "/d/My Lexait"},
                                           {"/d/cloud.pdf", "/d/cloud"},
                                           {"/d/cloud.emf", "/d/cloud"},
                                           {"/d/cloud.png", "/d/cloud"},
                                           {"/d/cloud.", "/d/cloud"},
                                           {"/d/v1.2/cloud", "/d/v1.2/cloud"},
                                           {"/d/a.b.c", "/d/a.b"}})
        EXPECT_EQ(VectorBaseName(c.chosen), c.base) << c.chosen.toStdString();
    EXPECT_EQ(PdfPageSize(1600, 1131), QSizeF(1199, 848));
    EXPECT_EQ(PdfPageSize(9930, 7024), QSizeF(7443, 5265)); // 2A0
}

// The save dialogs add the extension to the name typed (replacing another), and the PDF is
// text in embedded fonts on a page of the stated size with the document information.
TEST(VectorExport, PdfReadByPoppler)
{
    TestSession t;
    MakeLexait(t);
    Session& s = t.s();
    s.canvas.CanvasWidth = 1600;
    s.canvas.CanvasHeight = 1131;
    s.placement.PlacedWords[2].Tekst = QStringLiteral("\u017C\u00F3\u0142w\u03A9"); // beyond Latin-1

    t.host.files.push_back(t.dir.path() + "/cloud.png");
    SaveAsPDFFile(s);
    const QString pdf = t.dir.path() + "/cloud.pdf";
    ASSERT_TRUE(QFileInfo::exists(pdf)) << t.host.messages.join('|').toStdString();
    EXPECT_FALSE(QFileInfo::exists(t.dir.path() + "/cloud.png"));
    EXPECT_TRUE(t.host.messages.isEmpty());
    EXPECT_FALSE(s.edit.RedrawBusy);

    EXPECT_EQ(PdfInfoField(pdf, "Page size"), "1199 x 848 pts");
    EXPECT_EQ(PdfInfoField(pdf, "Title"), "Verbolith document page 1");
    EXPECT_EQ(PdfInfoField(pdf, "Subject"), "Verbolith PDF print");
    EXPECT_EQ(PdfInfoField(pdf, "Keywords"), "Verbolith, Lexait, Word cloud");
    EXPECT_TRUE(PdfInfoField(pdf, "Author").contains("Verbolith"));
    EXPECT_FALSE(PdfInfoField(pdf, "CreationDate").isEmpty());

    const QStringList fonts = Tool("pdffonts", {pdf}).out.split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString& line : fonts)
        EXPECT_TRUE(line.contains(QRegularExpression("\\byes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+$"))) << line.toStdString();

    const QString text = PdfText(pdf);
    for (const QString& word : PlacedTexts(s))
        EXPECT_TRUE(text.contains(word, Qt::CaseInsensitive)) << word.toStdString();

    // the same name again without an extension: asked for by the dialog, replaced in one piece
    t.host.files.push_back(t.dir.path() + "/cloud");
    SaveAsPDFFile(s);
    EXPECT_EQ(PdfInfoField(pdf, "Page size"), "1199 x 848 pts");
    EXPECT_EQ(QDir(t.dir.path()).entryList({"cloud*"}), QStringList{"cloud.pdf"});
}

// LibreOffice reads the metafile at the canvas size and finds the words as text.
TEST(VectorExport, MetafileReadByLibreOffice)
{
    TestSession t;
    MakeLexait(t);
    Session& s = t.s();
    s.form.setValue(Ctl::BackPanel, 0x204080); // a ground to measure
    // A canvas that fits the converter's A4 page unscaled: the words keep their places around
    // the centre of a smaller canvas.
    const int dx = (s.canvas.CanvasWidth - 600) / 2, dy = (s.canvas.CanvasHeight - 420) / 2;
    s.canvas.CanvasWidth = 600;
    s.canvas.CanvasHeight = 420;
    for (int i = 1; i <= s.gen.PlacedCount; ++i) {
        TPlaced& w = s.placement.PlacedWords[size_t(i)];
        w.X -= dx;
        w.Y -= dy;
        ASSERT_TRUE(QRect(60, 40, 480, 340).contains(w.X, w.Y)) << w.Tekst.toStdString();
    }
    s.placement.PlacedWords[2].Tekst = QStringLiteral("\u017C\u00F3\u0142w\u03A9"); // beyond Latin-1
    t.host.files.push_back(t.dir.path() + "/cloud.txt");
    t.host.defaultAnswer = false;
    SaveMetafile(s);
    const QString emf = t.dir.path() + "/cloud.emf";
    ASSERT_TRUE(QFileInfo::exists(emf));

    const std::vector<EmfRecord> records = EmfRecords(ReadAll(emf));
    ASSERT_GT(records.size(), 3u);
    EXPECT_EQ(records.front().type, 1u);
    EXPECT_EQ(records.back().type, 14u);
    EXPECT_EQ(U32(records.front().body, 32), 0x464D4520u);                        // " EMF"
    EXPECT_EQ(U32(records.front().body, 40), ReadAll(emf).size());                // bytes
    EXPECT_EQ(U32(records.front().body, 44), records.size());                     // records
    EXPECT_EQ(U32(records.front().body, 8), std::uint32_t(s.canvas.CanvasWidth - 1)); // bounds right
    EXPECT_EQ(EmfTexts(records), PlacedTexts(s));
    // each word in its colour, turned by its angle (a multiple of 90 degrees a tenth more)
    std::vector<std::uint32_t> colours;
    std::vector<int> escapements;
    for (const EmfRecord& r : records) {
        if (r.type == 24) // EMR_SETTEXTCOLOR
            colours.push_back(U32(r.body, 0));
        if (r.type == 82) // EMR_EXTCREATEFONTINDIRECTW
            escapements.push_back(int(U32(r.body, 12)));
    }
    ASSERT_EQ(int(colours.size()), s.gen.PlacedCount);
    ASSERT_EQ(int(escapements.size()), s.gen.PlacedCount);
    for (int i = 1; i <= s.gen.PlacedCount; ++i) {
        const TPlaced& w = s.placement.PlacedWords[size_t(i)];
        EXPECT_EQ(colours[size_t(i - 1)], w.Color);
        const int angle10 = int(std::lround(w.Angle * 10));
        EXPECT_EQ(escapements[size_t(i - 1)], -(angle10 % 900 == 0 ? angle10 + 1 : angle10)) << w.Angle;
    }

    if (!HasTool("soffice"))
        GTEST_SKIP() << "LibreOffice (libreoffice-draw-nogui) is not installed";

    const QString out = t.dir.path() + "/lo";
    QProcess lo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", t.dir.path()); // a profile of its own
    lo.setProcessEnvironment(env);
    lo.start("soffice", {"--headless", "--convert-to", "pdf", "--outdir", out, emf});
    ASSERT_TRUE(lo.waitForFinished(180000));
    const QString converted = out + "/cloud.pdf";
    ASSERT_TRUE(QFileInfo::exists(converted)) << lo.readAllStandardError().toStdString();

    // the reader's own spacing may split a turned word: the words are looked for without it
    const QString text = PdfText(converted).remove(QRegularExpression("\\s"));
    for (const QString& word : PlacedTexts(s))
        EXPECT_TRUE(text.contains(word, Qt::CaseInsensitive)) << word.toStdString() << " in " << text.toStdString();
    // at 96 dots an inch the ground is the canvas, one pixel for one
    const QRect ground = BoxOf(PdfPage(converted, 96), Pixel(0x204080));
    EXPECT_NEAR(ground.width(), s.canvas.CanvasWidth, 3);
    EXPECT_NEAR(ground.height(), s.canvas.CanvasHeight, 3);
}

// A bent word is written as its characters, each a text item of its own, in both files.
TEST(VectorExport, BentWordsAreOneItemPerCharacter)
{
    TestSession t;
    MakeLexait(t, {{Ctl::SWBend, 1}});
    Session& s = t.s();
    const int chars = s.placement.BentCharTotal;
    ASSERT_EQ(chars, int(PlacedTexts(s).join("").size()));
    const QString base = t.dir.path() + "/bent";
    ASSERT_EQ(WriteMetafile(s, base), VectorWrite::Written);
    ASSERT_EQ(WritePdf(s, base), VectorWrite::Written);

    const QStringList items = EmfTexts(EmfRecords(ReadAll(base + ".emf")));
    EXPECT_EQ(items.size(), chars);
    for (const QString& item : items)
        EXPECT_EQ(item.size(), 1);
    EXPECT_EQ(items.join(""), PlacedTexts(s).join(""));
    EXPECT_EQ(PdfTextObjects(ReadAll(base + ".pdf")), chars);

    // records past those that exist are never read: a count larger than the list is cut
    s.placement.BentCharCount = s.placement.BentCharTotal = chars + 50;
    ASSERT_EQ(WriteMetafile(s, base), VectorWrite::Written);
    EXPECT_EQ(EmfTexts(EmfRecords(ReadAll(base + ".emf"))).size(), chars);
    // a Lexait placed straight and the curve switched on afterwards: no records, straight words
    s.placement.BentChars.resize(1);
    s.placement.BentCharCount = s.placement.BentCharTotal = 0;
    ASSERT_EQ(WritePdf(s, base), VectorWrite::Written);
    EXPECT_EQ(PdfTextObjects(ReadAll(base + ".pdf")), s.gen.PlacedCount);
}

// "Do not use colours" makes the picture white, while the vector files keep the ground of the
// active colour source.
TEST(VectorExport, NoColoursKeepsTheColourSourceGround)
{
    TestSession t;
    MakeLexait(t, {{Ctl::SWScheme, 1}, {Ctl::SchemePanel, 0x5A3010}, {Ctl::SWNoCols, 1}});
    Session& s = t.s();
    EXPECT_EQ(s.canvas.ResultBitmap.pixel(0, 0), qRgb(255, 255, 255));
    const QString base = t.dir.path() + "/plain";
    ASSERT_EQ(WriteMetafile(s, base), VectorWrite::Written);
    ASSERT_EQ(WritePdf(s, base), VectorWrite::Written);
    EXPECT_EQ(s.canvas.BackColour, 0xFFFFFFu); // the picture's ground stays what the picture shows
    // so a word still squeezes into a free corner of the white picture
    const int placed = s.gen.PlacedCount;
    EXPECT_TRUE(InsertWordInArea(s, QRect(4, 4, 220, 44)));
    EXPECT_EQ(s.gen.PlacedCount, placed + 1);

    // the ground rectangle's brush
    bool found = false;
    for (const EmfRecord& r : EmfRecords(ReadAll(base + ".emf")))
        if (r.type == 39) { // EMR_CREATEBRUSHINDIRECT
            EXPECT_EQ(U32(r.body, 8), 0x5A3010u);
            found = true;
        }
    EXPECT_TRUE(found);
    const QImage page = PdfPage(base + ".pdf", 36);
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(Near(page.pixel(1, 1), Pixel(0x5A3010))) << std::hex << page.pixel(1, 1);
}

// Nothing without a Lexait or during a redraw; a target that cannot be written gives the
// warning and leaves no file behind (an old file stays whole); the next attempt works.
TEST(VectorExport, GuardsAndUnwritableTargets)
{
    TestSession t;
    Session& s = t.s();
    t.host.files.push_back(t.dir.path() + "/none.pdf");
    SaveAsPDFFile(s);
    SaveMetafile(s);
    EXPECT_EQ(t.host.files.size(), 1u); // no dialog was shown
    EXPECT_EQ(t.host.messages, QStringList(2, NothingToSaveText(s))); // but the user is told
    t.host.messages.clear();
    EXPECT_EQ(WritePdf(s, t.dir.path() + "/none"), VectorWrite::Skipped);
    t.host.files.clear();

    MakeLexait(t);
    s.edit.RedrawBusy = true;
    EXPECT_EQ(WriteMetafile(s, t.dir.path() + "/busy"), VectorWrite::Skipped);
    EXPECT_EQ(WritePdf(s, t.dir.path() + "/busy"), VectorWrite::Skipped);
    EXPECT_TRUE(s.edit.RedrawBusy); // the redraw's flag is left to the redraw
    s.edit.RedrawBusy = false;
    EXPECT_TRUE(QDir(t.dir.path()).entryList({"busy*"}).isEmpty());
    EXPECT_TRUE(t.host.messages.isEmpty());

    const QString warning = "The target file appears in use.     \nPlease close the target file and try again.     ";
    const QString old = t.writeFile("old.pdf", "the previous file");
    t.writeFile("old.emf", "the previous metafile");
    struct Case { QString file; bool pdf; rlim_t limit; };
    for (const Case& c : std::vector<Case>{{t.dir.path() + "/missing/x", true, 0},
                                           {t.dir.path() + "/missing/x", false, 0},
                                           {t.dir.path() + "/old.pdf", true, 300},
                                           {t.dir.path() + "/old", false, 300}}) {
        SCOPED_TRACE(c.file.toStdString());
        t.host.messages.clear();
        t.host.files.push_back(c.file);
        t.host.answers.push_back(true); // replace the existing file
        t.host.answers.push_back(false); // no font installing
        {
            std::optional<FileSizeLimit> limit;
            if (c.limit)
                limit.emplace(c.limit);
            c.pdf ? SaveAsPDFFile(s) : SaveMetafile(s);
        }
        t.host.answers.clear();
        EXPECT_EQ(t.host.messages, QStringList{warning});
        EXPECT_FALSE(s.edit.RedrawBusy);
    }
    EXPECT_EQ(ReadAll(old), "the previous file");
    EXPECT_EQ(ReadAll(t.dir.path() + "/old.emf"), "the previous metafile");
    EXPECT_FALSE(QFileInfo::exists(t.dir.path() + "/missing"));
    // the next attempt works normally
    t.host.messages.clear();
    t.host.files.push_back(old);
    SaveAsPDFFile(s);
    EXPECT_TRUE(t.host.messages.isEmpty());
    EXPECT_TRUE(ReadAll(old).startsWith("%PDF"));
}

// A 2A0 canvas: the PDF page is 7443 x 5265 points (inside the 14400-point limit of PDF
// readers) and the metafile spans the canvas; neither needs the picture in memory.
TEST(VectorExport, LargestCanvas)
{
    TestSession t;
    MakeLexait(t);
    Session& s = t.s();
    s.canvas.CanvasWidth = 9930;
    s.canvas.CanvasHeight = 7024;
    const QString base = t.dir.path() + "/poster";
    ASSERT_EQ(WritePdf(s, base), VectorWrite::Written);
    ASSERT_EQ(WriteMetafile(s, base), VectorWrite::Written);
    EXPECT_EQ(PdfInfoField(base + ".pdf", "Page size"), "7443 x 5265 pts");
    const std::vector<EmfRecord> records = EmfRecords(ReadAll(base + ".emf"));
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(U32(records.front().body, 8), 9929u);
    EXPECT_EQ(U32(records.front().body, 12), 7023u);
    EXPECT_EQ(U32(records.front().body, 24), 262731u - 1); // frame: hundredths of a millimetre at 96 dpi
}

// The font offer after a metafile: only for a font of ours that the system lacks, once, and an
// existing file in the fonts folder is kept.
TEST(VectorExport, FontOfferInstallsOnceWithoutOverwriting)
{
    TestSession t;
    MakeLexait(t);
    Session& s = t.s();
    const QString family = ResultPictureFont(s);
    QString installed;
    for (const auto& [name, path] : InstalledFontList())
        if (name == family)
            installed = path;
    ASSERT_FALSE(installed.isEmpty()) << family.toStdString();
    const QString ours = s.folders.Fonts() + "/" + family + ".ttf";
    QDir().mkpath(s.folders.Fonts());
    ASSERT_TRUE(QFile::copy(installed, ours));
    s.fonts.SystemFontNames.removeAll(family);

    // fontconfig's list: one name a line (every name of a font that has several)
    const QStringList system = FontconfigFamilies();
    EXPECT_TRUE(system.contains("DejaVu Sans")) << system.join('|').left(400).toStdString();
    EXPECT_FALSE(system.join('|').contains('\n'));

    // the system has it: no question
    FontInstallPlace place{t.dir.path() + "/user-fonts", [](const QString&) { return true; }};
    OfferFontInstall(s, place);
    EXPECT_TRUE(t.host.questions.isEmpty());
    EXPECT_TRUE(s.fonts.SystemFontNames.contains(family));

    s.fonts.SystemFontNames.removeAll(family);
    place.systemHas = [](const QString&) { return false; };
    t.host.answers = {false};
    OfferFontInstall(s, place);
    ASSERT_EQ(t.host.questions.size(), 1);
    EXPECT_EQ(t.host.questions[0], "This metafile uses a font that is not part of your system.:     \n\"" + family
                                       + ".ttf\"     \nDo you want to install the font as well?     ");
    EXPECT_FALSE(QFileInfo::exists(place.folder));

    // Yes: copied; an existing file of the name is kept
    const QString target = place.folder + "/" + family + ".ttf";
    QDir().mkpath(place.folder);
    QFile mine(target);
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write("mine");
    mine.close();
    t.host.answers = {true};
    OfferFontInstall(s, place);
    EXPECT_EQ(ReadAll(target), "mine");
    EXPECT_EQ(t.host.questions.size(), 2);
    OfferFontInstall(s, place); // asked once
    EXPECT_EQ(t.host.questions.size(), 2);

    QFile::remove(target);
    s.fonts.SystemFontNames.removeAll(family);
    t.host.answers = {true};
    OfferFontInstall(s, place);
    EXPECT_EQ(ReadAll(target), ReadAll(ours));
}
