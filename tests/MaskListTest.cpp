// The mask list, choosing a mask, saving masks, and damaged mask and picture files.
#include "JpegTestFiles.h"
#include "TestSupport.h"

#include "engine/CanvasSetup.h"
#include "masks/LayeredMasks.h"
#include "masks/MaskFiles.h"
#include "masks/MaskImaging.h"
#include "masks/MaskList.h"
#include "masks/PictureMasks.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The disc spans x 162 to 562 and y 56 to 456 on opaque black, at the 725 x 513 mask size. Tests
// therefore probe (362, 256) for the inside and (10, 10) for the ground. Another inside colour
// gives a mask that differs from the default white one.
QImage Disc(QRgb inside = 0xFFFFFFFFu)
{
    QImage img(725, 513, QImage::Format_ARGB32);
    img.fill(0xFF000000u);
    QPainter p(&img);
    p.setBrush(QColor::fromRgba(inside));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPoint(362, 256), 200, 200);
    return img;
}

// The folder is made first because QImage::save does not create directories. The format is named
// explicitly, so the spelling of the extension plays no part in the encoding. JPEG is lossy, so
// tests that read such a file back compare against thresholds such as 240 and 15.
QString SaveJpeg(const QString& folder, const QString& name, const QImage& img)
{
    QDir().mkpath(folder);
    const QString path = folder + "/" + name;
    img.save(path, "JPEG", 95);
    return path;
}

QByteArray JpegBytes(const QImage& img)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "JPEG", 90);
    return bytes;
}

// Bit-by-bit CRC-32 as PNG chunks carry it: start from all ones, take the low bit first, invert at
// the end. PngHeader needs a correct value so that its files are faulty in what they declare or
// lack, not in their checksum.
quint32 Crc32(const QByteArray& data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char ch : data) {
        crc ^= quint8(ch);
        // 0u - 1u is all ones and 0u - 0u is zero, so the polynomial is mixed in just when the bit
        // shifted out was 1.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG signature and header chunk that declare a picture of w x h, with nothing after it.
QByteArray PngHeader(quint32 w, quint32 h)
{
    // The chunk is built from its type onwards because the checksum covers type and data but not
    // the length field, which is added later.
    QByteArray chunk("IHDR");
    // PNG numbers are big-endian: 100000 = 0x000186A0 is written as 00 01 86 A0.
    for (quint32 v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8)
            chunk.append(char((v >> shift) & 0xFF));
    // The explicit count is needed because the literal holds zero bytes, which would end a plain C
    // string. Data now totals 4 + 4 + 5 = 13 bytes, the 0x0d written as the chunk length below.
    chunk.append("\x08\x02\x00\x00\x00", 5);
    const quint32 crc = Crc32(chunk);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png.append("\x00\x00\x00\x0d", 4);
    png.append(chunk);
    for (int shift = 24; shift >= 0; shift -= 8)
        png.append(char((crc >> shift) & 0xFF));
    return png;
}

// A real JPEG whose frame header claims 60000 x 60000 pixels.
QByteArray HugeJpeg()
{
    QByteArray bytes = JpegBytes(Disc());
    // FF C0 opens the baseline frame header. Two marker bytes, two length bytes and one precision
    // byte come first, so the height sits at offsets 5 and 6 and the width at 7 and 8, high byte
    // first.
    const qsizetype sof = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    for (int i : {5, 6, 7, 8})
        bytes[sof + i] = char(i % 2 == 1 ? 0xEA : 0x60); // 0xEA60 = 60000
    return bytes;
}

// The prefix and the extension are matched without regard to case, and so is the sorting: m_b
// comes before M_E, which a plain byte order would reverse. x_c fails on its prefix, m_d.png on
// its extension.
TEST(MaskList, ListsTheMaskFilesOfTheMasksFolderByName)
{
    TestSession t;
    Session& s = t.s();
    const QString masks = s.folders.Masks();
    for (const char* name : {"o_A.jpg", "m_b.jpg", "x_c.jpg", "M_E.JPG"})
        SaveJpeg(masks, name, Disc());
    Disc().save(masks + "/m_d.png");
    t.writeText("data/Masks/notes.txt", "not a mask");
    FillMaskList(s.masks, s.form, s.folders, s.lang);
    EXPECT_EQ(s.form.items(Ctl::MaskCombo), QStringList({"No mask", "m_b", "M_E", "o_A", "On-the-fly mask"}));
    EXPECT_EQ(s.form.maximum(Ctl::MaskCombo), 4);
    EXPECT_EQ(OnTheFlyIndex(s.form), 4);
    EXPECT_EQ(s.form.value(Ctl::MaskCombo), 0);
    // The number is a row of the combo box, not an index into MaskNames: row 0 is "No mask", so
    // row 2 is the second name. The path keeps the spelling on disk, and the on-the-fly row has no
    // listed file.
    EXPECT_EQ(ListedMaskFile(s.form, s.masks, 2), masks + "/M_E.JPG");
    EXPECT_TRUE(ListedMaskFile(s.form, s.masks, 4).isEmpty());
}

TEST(MaskList, InstalledMasksJoinWhileTheMasksFolderHasNoneOfTheProgramsOwn)
{
    TestSession t;
    Session& s = t.s();
    FillMaskList(s.masks, s.form, s.folders, s.lang); // no Masks folder at all
    // A copy, because the second FillMaskList below rebuilds MaskNames.
    const QStringList installed = s.masks.MaskNames;
    EXPECT_GE(installed.size(), 20);
    EXPECT_TRUE(installed.contains("m_Heart"));
    EXPECT_TRUE(installed.contains("m_TwoMasks"));

    // the working mask and the user's own masks do not hide the installed ones
    SaveJpeg(s.folders.Masks(), "m_OnTheFly.jpg", Disc());
    SaveJpeg(s.folders.Masks(), "o_Mine.jpg", Disc());
    FillMaskList(s.masks, s.form, s.folders, s.lang);
    EXPECT_EQ(s.masks.MaskNames.size(), installed.size() + 2);
    EXPECT_TRUE(s.masks.MaskNames.contains("o_Mine"));
    EXPECT_TRUE(s.masks.MaskNames.contains("m_Heart"));
    // Two new names plus the two fixed rows, "No mask" first and the on-the-fly mask last.
    EXPECT_EQ(s.form.items(Ctl::MaskCombo).size(), installed.size() + 4);
}

TEST(MaskList, ChoosingAMaskFillsThePreviewAndTheEditor)
{
    TestSession t;
    Session& s = t.s();
    // Saved before the list is filled. A mask of this kind in the Masks folder keeps the installed
    // ones out, which is why m_Disc is row 1 below.
    SaveJpeg(s.folders.Masks(), "m_Disc.jpg", Disc());
    FillMaskList(s.masks, s.form, s.folders, s.lang);
    s.masks.EditorViewSize = QSize(400, 300);
    // These three are switched on beforehand so that the checks further down show that choosing a
    // mask switches them off.
    s.form.setChecked(Ctl::CBAsMask, true);
    s.form.setChecked(Ctl::SWPicture, true);
    s.form.setChecked(Ctl::CBBlackOutline, true);

    s.form.setValue(Ctl::MaskCombo, 1);
    SizeShapeChange(s, ShapeSender::MaskCombo);
    EXPECT_EQ(s.masks.MaskIndex, 1);
    EXPECT_FALSE(s.form.visible(Ctl::NoMaskLbl));
    ASSERT_EQ(s.canvas.MaskImg32.size(), QSize(725, 513));
    EXPECT_GT(qRed(s.canvas.MaskImg32.pixel(362, 256)), 240);
    EXPECT_LT(qRed(s.canvas.MaskImg32.pixel(10, 10)), 15);
    EXPECT_EQ(s.form.image(Ctl::MaskImg32), s.canvas.MaskImg32);
    EXPECT_EQ(s.canvas.MaskImgView.size(), QSize(400, 300)); // "Copy": fitted to the editor view
    EXPECT_GT(qRed(s.canvas.MaskImgView.pixel(200, 150)), 240);
    EXPECT_FALSE(s.form.checked(Ctl::CBAsMask));
    EXPECT_FALSE(s.form.checked(Ctl::SWPicture));
    EXPECT_FALSE(s.form.checked(Ctl::CBBlackOutline));

    // without "Copy" the editor keeps its picture
    s.form.setChecked(Ctl::CBCopy, false);
    // 10 x 10 matches neither the mask size nor the editor view, so the size alone tells whose
    // picture is shown.
    s.masks.editor.setPicture(QImage(10, 10, QImage::Format_ARGB32));
    s.form.setValue(Ctl::MaskCombo, 1);
    ChooseMask(s);
    EXPECT_EQ(s.canvas.MaskImgView.size(), QSize(10, 10));

    // "No mask": the label shows and the preview is empty
    s.form.setValue(Ctl::MaskCombo, 0);
    ChooseMask(s);
    EXPECT_TRUE(s.form.visible(Ctl::NoMaskLbl));
    EXPECT_TRUE(s.canvas.MaskImg32.isNull());

    // the last entry takes the working mask file when there is one, else the editor's picture
    s.form.setValue(Ctl::MaskCombo, OnTheFlyIndex(s.form));
    ChooseMask(s);
    EXPECT_EQ(s.canvas.MaskImg32.size(), QSize(10, 10));
    // The list is not filled again: the working file is looked for at the moment of choosing.
    SaveJpeg(s.folders.Masks(), "m_OnTheFly.jpg", Disc());
    ChooseMask(s);
    EXPECT_EQ(s.canvas.MaskImg32.size(), QSize(725, 513));
    EXPECT_TRUE(t.host.messages.isEmpty());
}

TEST(MaskList, ChoosingTheDrawnMaskAgainAddsNoUndoStep)
{
    TestSession t;
    Session& s = t.s();
    FillMaskList(s.masks, s.form, s.folders, s.lang);
    s.masks.EditorViewSize = QSize(400, 300);
    // Already the size of the editor view, so fitting it would not change its dimensions.
    s.masks.editor.setPicture(Disc().scaled(400, 300));
    ASSERT_TRUE(s.form.checked(Ctl::CBCopy));
    const QImage drawn = s.masks.editor.picture();
    // Counted after setPicture, so a step made by the setup itself does not disturb the
    // comparison.
    const int steps = s.masks.editor.undoSteps();

    // the drawn mask is the editor's own picture: "Copy" has nothing to copy
    s.form.setValue(Ctl::MaskCombo, OnTheFlyIndex(s.form));
    ChooseMask(s);
    ChooseMask(s);
    EXPECT_EQ(s.masks.editor.undoSteps(), steps);
    EXPECT_EQ(s.masks.editor.picture(), drawn);
    EXPECT_EQ(s.canvas.MaskImg32, drawn);

    // a listed mask still replaces the editor's picture, and Ctrl+Z brings the drawing back
    SaveJpeg(s.folders.Masks(), "m_Disc.jpg", Disc(0xFF808080u));
    FillMaskList(s.masks, s.form, s.folders, s.lang);
    // Looked up by name because the new file changes which masks are listed; the 1 skips the "No
    // mask" row.
    s.form.setValue(Ctl::MaskCombo, 1 + int(s.masks.MaskNames.indexOf("m_Disc")));
    ChooseMask(s);
    EXPECT_EQ(s.masks.editor.undoSteps(), steps + 1);
    EXPECT_NE(s.masks.editor.picture(), drawn);
    ASSERT_TRUE(s.masks.editor.undo());
    EXPECT_EQ(s.masks.editor.picture(), drawn);
}

TEST(MaskList, SavedMasksAreListedWhenTheirNameSaysSo)
{
    TestSession t;
    Session& s = t.s();
    FillMaskList(s.masks, s.form, s.folders, s.lang);
    s.masks.editor.setPicture(Disc());
    const int before = static_cast<int>(s.masks.MaskNames.size());

    // a name without "o_" or "m_" is written but not listed
    ASSERT_TRUE(SaveMaskAs(s, s.folders.Masks() + "/MyMask"));
    EXPECT_TRUE(QFile::exists(s.folders.Masks() + "/MyMask.jpg"));
    EXPECT_EQ(s.masks.MaskNames.size(), before);
    EXPECT_EQ(s.form.value(Ctl::MaskCombo), 0);

    // the extension is forced to .jpg; the saved mask is listed and chosen
    t.host.files.push_back(s.folders.Masks() + "/o_MyMask.png");
    ASSERT_TRUE(SaveMaskFile(s));
    EXPECT_TRUE(QFile::exists(s.folders.Masks() + "/o_MyMask.jpg"));
    EXPECT_FALSE(QFile::exists(s.folders.Masks() + "/o_MyMask.png"));
    const int entry = s.form.value(Ctl::MaskCombo);
    ASSERT_GT(entry, 0);
    EXPECT_EQ(s.form.items(Ctl::MaskCombo)[entry], "o_MyMask");
    // Exact equality, although the file written is a lossy JPEG.
    EXPECT_EQ(s.canvas.MaskImg32, s.masks.editor.picture());

    // a cancelled dialog changes nothing
    EXPECT_FALSE(SaveMaskFile(s));
    EXPECT_EQ(s.form.value(Ctl::MaskCombo), entry);

    // an unwritable place gives the saving error
    EXPECT_FALSE(SaveMaskAs(s, "/proc/no-such-place/o_X.jpg"));
    ASSERT_EQ(t.host.messages.size(), 1);
    EXPECT_EQ(t.host.messages[0], s.lang.message({Msg::ErrorInSavingTheFile, Msg::VerbolithCouldNotSaveThe_141, Msg::PleaseSelectADifferentFolder_142}));
}

TEST(MaskList, MasksAreChosenByNameWithOrWithoutPrefix)
{
    TestSession t;
    Session& s = t.s();
    FillMaskList(s.masks, s.form, s.folders, s.lang);
    // The Masks folder is empty here, so the names come from the installed masks. Neither the
    // missing prefix nor the lower case prevents the match.
    ASSERT_TRUE(SelectMaskByName(s, "heart"));
    EXPECT_EQ(s.form.items(Ctl::MaskCombo)[s.form.value(Ctl::MaskCombo)], "m_Heart");
    ASSERT_TRUE(SelectMaskByName(s, "m_Star"));
    EXPECT_EQ(s.form.items(Ctl::MaskCombo)[s.form.value(Ctl::MaskCombo)], "m_Star");
    EXPECT_FALSE(SelectMaskByName(s, "Unicorn"));
}

// Damaged files of every kind are refused with a message, and nothing else changes.
TEST(MaskList, DamagedFilesAreRefusedCleanly)
{
    const QByteArray jpeg = JpegBytes(Disc());
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // The cases fail at different depths: no data, no signature, a cut header, a declared size far
    // beyond the data, too many scans, and a valid header without pixels.
    const Case pictures[] = {
        {"empty.jpg", QByteArray()},
        {"text.jpg", QByteArray("this is not a picture at all\n")},
        {"header-only.jpg", jpeg.left(20)},
        {"huge-declared.jpg", HugeJpeg()},
        {"huge-declared.png", PngHeader(100000, 100000)},
        {"many-scans.jpg", WithRepeatedLastScan(ProgressiveJpeg(Disc()), 300)},
        {"no-pixels.png", PngHeader(640, 480)},
        {"wrong-magic.png", QByteArray("\x89PNX\r\n\x1a\n", 8) + QByteArray(100, 'x')},
    };
    for (const Case& c : pictures) {
        SCOPED_TRACE(c.name);
        // A new session for each case, so the message count starts at zero and nothing loaded by
        // one case can hide a failure in the next.
        TestSession t;
        Session& s = t.s();
        const QString path = t.writeFile(c.name, c.bytes);
        const QString expected = s.lang.message({Msg::ThePictureCouldNotBe, Msg::PleaseSelectADifferentFile});

        EXPECT_FALSE(LoadMaskFromFile(s, path));
        EXPECT_TRUE(s.canvas.MaskImgView.isNull());
        EXPECT_FALSE(OpenPictureFile(s, path));
        EXPECT_FALSE(s.canvas.PictureOpened);
        EXPECT_TRUE(s.canvas.PictureImg.isNull());

        // a damaged file in the list: reported when chosen, and "No mask" is chosen instead
        SaveJpeg(s.folders.Masks(), "m_Good.jpg", Disc());
        // The copy is named .jpg even for the PNG cases, since the list takes no other extension.
        QFile::copy(path, s.folders.Masks() + "/m_Bad.jpg");
        FillMaskList(s.masks, s.form, s.folders, s.lang);
        // True although the file cannot be read: the result says that the name was found, while
        // the failed load shows in the combo value going back to 0.
        ASSERT_TRUE(SelectMaskByName(s, "m_Bad"));
        EXPECT_EQ(s.form.value(Ctl::MaskCombo), 0);
        EXPECT_TRUE(s.form.visible(Ctl::NoMaskLbl));
        // One message each from LoadMaskFromFile, OpenPictureFile and SelectMaskByName.
        ASSERT_EQ(t.host.messages.size(), 3);
        for (const QString& m : t.host.messages)
            EXPECT_EQ(m, expected);
        EXPECT_FALSE(s.log.lines().isEmpty());
    }

    // Photoshop files: truncated, or not one at all
    const QByteArray psd = [] {
        QFile f(QStringLiteral(VERBOLITH_SOURCE_DIR "/tests/data/psd/two-layers.psd"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // Half a file, the 26-byte file header alone, a changed signature before otherwise intact
    // data, and a sound JPEG under a .psd name.
    const Case layered[] = {
        {"truncated.psd", psd.left(psd.size() / 2)},
        {"header.psd", psd.left(26)},
        {"wrong-magic.psd", QByteArray("8BPX") + psd.mid(4)},
        {"picture.psd", jpeg},
    };
    for (const Case& c : layered) {
        SCOPED_TRACE(c.name);
        TestSession t;
        Session& s = t.s();
        // Set beforehand, so the check below shows that a failed open clears the flag and does not
        // merely leave it unset.
        s.canvas.LayeredMask = true;
        EXPECT_FALSE(OpenLayeredMaskFile(s, t.writeFile(c.name, c.bytes)));
        EXPECT_FALSE(s.canvas.LayeredMask);
        EXPECT_TRUE(s.canvas.MaskImgView.isNull());
        ASSERT_EQ(t.host.messages.size(), 1);
        EXPECT_EQ(t.host.messages[0], s.lang.message({Msg::TheLayeredMaskCouldNot, Msg::PleaseSelectADifferentFile}));
    }
}

} // namespace
