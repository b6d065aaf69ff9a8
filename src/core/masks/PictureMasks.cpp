/*
 * Turns an opened picture into the canvas's colour source and, where it has transparent pixels,
 * into the editor's mask. OpenPictureFile reads the picture, hands it to TakePicture and then
 * derives the grey-point, outline and inner masks; MultiPictImageSelect does without that last
 * step. When reading fails, both warn and return before the masks or the canvas are touched.
 * PictureOriginal keeps the picture as it was read, so the masks can be made again from it when
 * the grey point changes. GrayPointChange and SetPictureAsMaskClick do nothing until
 * OpenPictureFile has set PictureOpened.
 */
#include "PictureMasks.h"

#include "masks/MaskImaging.h"
#include "masks/MaskList.h"
#include "masks/PictureFiles.h"
#include "session/Session.h"

namespace {

// An alpha channel alone does not count: a picture whose pixels are all at alpha 255 is treated as
// opaque.
bool HasTransparency(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return false;
    // The cast of the scan lines to QRgb below relies on this 32-bit format.
    const QImage img = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return true;
    }
    return false;
}

// Called after each change of PictureHolder; otherwise the recorded size would describe the image
// before it.
void RecordPictureSize(MaskState& m)
{
    m.PictureWidth = m.PictureHolder.width();
    m.PictureHeight = m.PictureHolder.height();
}

// The picture becomes the picture view and the colour source; transparency becomes the mask.
void TakePicture(Session& s, const QImage& picture, const QString& fileName)
{
    FormModel& f = s.form;
    CanvasState& c = s.canvas;
    MaskState& m = s.masks;
    m.PictureFileName = fileName;
    m.PictureOriginal = picture;
    m.PictureHolder = picture;
    c.PictureImg = picture;
    RecordPictureSize(m);
    f.setEnabled(Ctl::SWPicture, true);
    f.setChecked(Ctl::CBAsMask, false);
    if (HasTransparency(picture)) {
        // The mask is taken from the unflattened picture, because flattening it onto white two
        // lines further down loses the transparency.
        m.AlphaMaskBitmap = NormaliseMask(AlphaToMask(picture), kMaskBlack);
        ReplaceEditorPicture(s.masks, m.AlphaMaskBitmap);
        m.PictureHolder = NormaliseMask(FlattenOnto(picture, kMaskWhite), kMaskWhite);
        RecordPictureSize(m);
        // written before the entry is chosen, so choosing it reads this mask, not an older one
        SaveWorkingMask(s);
        f.setValue(Ctl::MaskCombo, OnTheFlyIndex(s.form));
        ChooseMask(s);
    } else {
        m.PictureHolder = NormaliseMask(picture, kMaskWhite);
        RecordPictureSize(m);
    }
    // the canvas takes the proportion of the normalised picture, which the masks share
    c.PictureImg = m.PictureHolder;
}

} // namespace

bool OpenPicture(Session& s)
{
    const QString file = s.host.chooseOpenFile({s.itext(Ui::OpenPicture), s.folders.Pictures(), QString(),
                                                {QStringLiteral("Pictures (*.jpg *.jpeg *.png *.bmp *.gif)"),
                                                 QStringLiteral("All files (*)")}});
    if (file.isEmpty())
        return false;
    return OpenPictureFile(s, file);
}

bool OpenPictureFile(Session& s, const QString& fileName)
{
    QString error;
    PictureFault fault = PictureFault::None;
    const QImage picture = ReadPicture(fileName, &error, &fault);
    if (picture.isNull()) {
        WarnPictureUnreadable(s, fileName, error, fault);
        return false;
    }
    TakePicture(s, picture, fileName);
    // Works from PictureOriginal, so it has to come after TakePicture has stored the new picture
    // there.
    MakePictureMasks(s.masks, s.canvas, s.form.value(Ctl::GrayPointBar), s.form.checked(Ctl::CBInvertMask));
    s.masks.editor.ensurePicture(s.masks.EditorViewSize);
    SaveWorkingMask(s);
    s.canvas.MaskImg32 = s.masks.editor.picture();
    s.canvas.PictureOpened = true;
    ShowMaskPictures(s.form, s.canvas, s.masks);
    return true;
}

void MakePictureMasks(MaskState& m, CanvasState& c, int grayPoint, bool invert)
{
    // Without a picture the three masks keep what they held before.
    if (m.PictureOriginal.isNull())
        return;
    const PictureMaskSet set = MakePictureMaskImages(m.PictureOriginal, grayPoint, invert);
    m.PictureMask = set.picture;
    c.OutlineMask = set.outline;
    c.InnerMask = set.inner;
}

void SetPictureAsMaskClick(Session& s)
{
    // PictureMask is filled by MakePictureMasks, so a picture can be open and still offer no mask
    // to take over.
    if (!s.canvas.PictureOpened || s.masks.PictureMask.isNull())
        return;
    ReplaceEditorPicture(s.masks, s.masks.PictureMask);
    s.form.setVisible(Ctl::NoMaskLbl, false);
    s.form.setValue(Ctl::MaskCombo, OnTheFlyIndex(s.form));
    SaveWorkingMask(s);
    s.canvas.MaskImg32 = s.masks.editor.picture();
    s.masks.MaskIndex = OnTheFlyIndex(s.form);
    ShowMaskPictures(s.form, s.canvas, s.masks);
}

void GrayPointChange(Session& s)
{
    if (!s.canvas.PictureOpened)
        return;
    MakePictureMasks(s.masks, s.canvas, s.form.value(Ctl::GrayPointBar), s.form.checked(Ctl::CBInvertMask));
    // Goes the way of a click, so each change of the grey point also replaces the editor's picture
    // and chooses the on-the-fly entry.
    SetPictureAsMaskClick(s);
}

bool MultiPictImageSelect(Session& s, const QString& fileName)
{
    QString error;
    PictureFault fault = PictureFault::None;
    const QImage picture = ReadPicture(fileName, &error, &fault);
    if (picture.isNull()) {
        WarnPictureUnreadable(s, fileName, error, fault);
        return false;
    }
    s.form.setChecked(Ctl::SWPicture, true);
    TakePicture(s, picture, fileName);
    s.form.setChecked(Ctl::SWPicture, true);
    ShowMaskPictures(s.form, s.canvas, s.masks);
    return true;
}
