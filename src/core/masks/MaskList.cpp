/*
 * Keeps the list of mask files, the mask combo that shows it, and the working mask file in step,
 * and turns a chosen entry into the pictures on the canvas. FillMaskList builds the list and the
 * combo; the lookups rely on that layout, so a fill has to come before them. ChooseMask takes the
 * combo value, loads the matching file or the working mask and passes it to the canvas, the
 * preview and, if CBCopy is checked, the editor.
 */
#include "MaskList.h"

#include "engine/CanvasSetup.h"
#include "masks/MaskImaging.h"
#include "masks/PictureFiles.h"
#include "session/Session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

bool IsMaskName(const QString& name)
{
    return name.startsWith(QLatin1String("m_"), Qt::CaseInsensitive) || name.startsWith(QLatin1String("o_"), Qt::CaseInsensitive);
}

bool IsWorkingMaskName(const QString& name) { return name.compare(QLatin1String("m_OnTheFly"), Qt::CaseInsensitive) == 0; }

QList<QFileInfo> MaskFilesIn(const QString& folder)
{
    QList<QFileInfo> found;
    // QDir takes an empty path as the current directory, whose files must not turn up as masks.
    if (folder.isEmpty())
        return found;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Readable);
    // Only the extension jpg counts, in any case: "m_a.JPG" is listed, "m_a.jpeg" is not.
    for (const QFileInfo& fi : entries)
        if (fi.suffix().compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0 && IsMaskName(fi.completeBaseName()))
            found.append(fi);
    return found;
}

} // namespace

QString InstalledMasksFolder(const Session& s)
{
    // A build tree has no installed data folder next to the program: the source tree's then.
    const QString data = s.folders.InstalledData.isEmpty() ? QStringLiteral(VERBOLITH_DATA_DIR) : s.folders.InstalledData;
    return data + QStringLiteral("/masks");
}

void FillMaskList(Session& s)
{
    QList<QFileInfo> files = MaskFilesIn(s.folders.Masks());
    const bool ownMasks = std::any_of(files.begin(), files.end(), [](const QFileInfo& fi) {
        return fi.completeBaseName().startsWith(QLatin1String("m_"), Qt::CaseInsensitive) && !IsWorkingMaskName(fi.completeBaseName());
    });
    // The installed masks join only while the user's folder has no "m_" mask besides the working
    // one; "o_" masks there do not keep them out.
    if (!ownMasks) {
        for (const QFileInfo& fi : MaskFilesIn(InstalledMasksFolder(s))) {
            // A name already found in the user's folder wins over an installed mask of the same
            // name.
            const bool listed = std::any_of(files.begin(), files.end(), [&](const QFileInfo& have) {
                return have.completeBaseName().compare(fi.completeBaseName(), Qt::CaseInsensitive) == 0;
            });
            if (!listed)
                files.append(fi);
        }
    }
    // The order of a directory listing on the program's home platform: by name, ignoring case.
    std::stable_sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const int c = a.completeBaseName().compare(b.completeBaseName(), Qt::CaseInsensitive);
        // Names that differ only in case compare as equal above; the exact comparison gives them a
        // fixed order.
        return c != 0 ? c < 0 : a.completeBaseName() < b.completeBaseName();
    });

    MaskState& m = s.masks;
    // The two lists run in parallel: position i in both is the same mask, and combo entry i + 1.
    m.MaskNames.clear();
    m.MaskFiles.clear();
    for (const QFileInfo& fi : files) {
        m.MaskNames.append(fi.completeBaseName());
        m.MaskFiles.append(fi.absoluteFilePath());
    }
    // With 3 masks the combo has entries 0 to 4: 0 for no mask, 1 to 3 for the masks, 4 for the
    // on-the-fly mask, which makes the maximum 3 + 1.
    QStringList items{s.itext(205)};
    items += m.MaskNames;
    items.append(s.itext(206));
    s.form.setItems(Ctl::MaskCombo, items);
    s.form.setMaximum(Ctl::MaskCombo, static_cast<int>(m.MaskNames.size()) + 1);
    // Only the choice is reset here; the canvas pictures stay until ChooseMask runs.
    s.form.setValue(Ctl::MaskCombo, 0);
    m.MaskIndex = 0;
}

// The last combo entry, which moves whenever the list is refilled with another number of masks, so
// the number should be asked for anew and not kept.
int OnTheFlyIndex(const Session& s) { return s.form.maximum(Ctl::MaskCombo); }

QString ListedMaskFile(const Session& s, int entry)
{
    // Entry 0 and the on-the-fly entry have no listed file; the last test guards the access when
    // the combo maximum and the list do not agree.
    if (entry < 1 || entry >= OnTheFlyIndex(s) || entry > s.masks.MaskFiles.size())
        return {};
    return s.masks.MaskFiles[entry - 1];
}

QString WorkingMaskFile(const Session& s) { return s.folders.Masks() + QStringLiteral("/m_OnTheFly.jpg"); }

bool SaveWorkingMask(Session& s)
{
    const bool saved = SaveMaskPicture(s.masks.editor.picture(), WorkingMaskFile(s));
    // A failed save is only logged and returned; no message is shown.
    if (!saved)
        s.LogActivity(QStringLiteral("The working mask could not be saved: ") + WorkingMaskFile(s));
    return saved;
}

QImage WorkingMaskBitmap(Session& s)
{
    // A missing or unreadable file falls back to the editor picture, made black first if there is
    // none, and without a warning.
    if (QFileInfo::exists(WorkingMaskFile(s))) {
        const QImage loaded = LoadMaskBitmap(s, WorkingMaskFile(s));
        if (!loaded.isNull())
            return loaded;
    }
    s.masks.editor.ensurePicture(s.masks.EditorViewSize);
    return s.masks.editor.picture();
}

void DeleteWorkingMask(Session& s) { QFile::remove(WorkingMaskFile(s)); }

QImage LoadMaskBitmap(Session& s, const QString& fileName, QString* error, PictureFault* fault)
{
    QImage picture = ReadPicture(fileName, error, fault);
    if (picture.isNull())
        return picture;
    picture = FlattenOnto(picture, kMaskBlack);
    const CanvasState& c = s.canvas;
    // During a run with SWDataType unchecked the mask takes the canvas proportions by gaining or
    // losing rows, its width unchanged. For a 725 x 513 mask and a 1450 x 1000 canvas the height
    // becomes 725 * 1000 / 1450 = 500, so 6 rows go at the top and 7 at the bottom.
    if (s.gen.RunActive && !s.form.checked(Ctl::SWDataType) && c.CanvasWidth > 0 && c.CanvasHeight > 0) {
        const int w = picture.width();
        picture = ChangeCanvasCentred(picture, w, RoundHalfEven(double(w) * c.CanvasHeight / c.CanvasWidth), kMaskBlack);
    }
    return picture;
}

void ReplaceEditorPicture(Session& s, const QImage& picture)
{
    // The copy has to be taken before the picture is replaced; an editor without a picture gets no
    // undo step.
    s.masks.editor.pushUndo();
    s.masks.editor.setPicture(picture);
}

void ShowMaskPictures(Session& s)
{
    s.form.setImage(Ctl::MaskImg32, s.canvas.MaskImg32);
    s.form.setImage(Ctl::MaskImgView, s.masks.editor.picture());
    s.form.setImage(Ctl::PictureImg, s.canvas.PictureImg);
}

void WarnPictureUnreadable(Session& s, const QString& fileName, const QString& reason, PictureFault fault)
{
    s.LogActivity(QStringLiteral("Cannot read %1: %2").arg(QFileInfo(fileName).fileName(), reason));
    const int key = fault == PictureFault::Missing ? 304 : fault == PictureFault::Unreadable ? 305
                  : fault == PictureFault::TooLarge  ? 306 : 301;
    // a language file from before these texts lacks them: the general text stands in
    s.warn({s.mtext(key).isEmpty() ? 301 : key, 302});
}

// MaskIndex follows the combo first, then the entry decides where the picture comes from. A listed
// file that cannot be read sends the choice back to entry 0, which callers can check in the combo.
void ChooseMask(Session& s)
{
    FormModel& f = s.form;
    CanvasState& c = s.canvas;
    MaskState& m = s.masks;
    const int entry = f.value(Ctl::MaskCombo);
    m.MaskIndex = entry;
    f.setVisible(Ctl::NoMaskLbl, entry == 0);
    // Entry 0 clears only the preview: MaskBitmap, the editor picture and the check boxes keep
    // their state.
    if (entry == 0) {
        // the preview shows the plain ground of the window
        c.MaskImg32 = QImage();
        ShowMaskPictures(s);
        return;
    }
    QImage bitmap;
    if (entry < OnTheFlyIndex(s)) {
        const QString file = ListedMaskFile(s, entry);
        if (file.isEmpty()) {
            bitmap = c.MaskImg32; // an entry the list does not know: the preview stands for it
        } else {
            QString error;
            PictureFault fault = PictureFault::None;
            bitmap = LoadMaskBitmap(s, file, &error, &fault);
            if (bitmap.isNull()) {
                WarnPictureUnreadable(s, file, error, fault);
                f.setValue(Ctl::MaskCombo, 0);
                // The second call finds entry 0 and returns from the branch above, so this goes
                // one level deep at most.
                ChooseMask(s);
                return;
            }
        }
    } else {
        bitmap = WorkingMaskBitmap(s);
    }
    // Still null if an unknown entry met an empty preview; the canvas then keeps its former mask.
    if (!bitmap.isNull()) {
        c.MaskBitmap = bitmap;
        // (the drawn mask taken from the editor itself is already there: copying it would only
        // add an undo step that changes nothing, at every project load that names it)
        if (f.checked(Ctl::CBCopy) && !(bitmap.size() == m.EditorViewSize && bitmap == m.editor.picture()))
            ReplaceEditorPicture(s, ResampleBitmap(bitmap, m.EditorViewSize.width(), m.EditorViewSize.height()));
        c.MaskImg32 = bitmap;
    }
    f.setChecked(Ctl::SWPicture, false);
    f.setChecked(Ctl::CBAsMask, false);
    f.setChecked(Ctl::CBBlackOutline, false);
    ShowMaskPictures(s);
}

bool SelectMaskByName(Session& s, const QString& name)
{
    const QStringList& names = s.masks.MaskNames;
    // Gives the combo entry of the first match, counted from 1, so 0 is free to mean not found.
    auto find = [&](const QString& wanted) {
        for (qsizetype i = 0; i < names.size(); ++i)
            if (names[i].compare(wanted, Qt::CaseInsensitive) == 0)
                return static_cast<int>(i) + 1;
        return 0;
    };
    // The name as given goes first, then with "m_", then with "o_": "star" finds "m_star" before
    // "o_star". If none matches, the current choice stays.
    int entry = find(name);
    if (entry == 0)
        entry = find(QStringLiteral("m_") + name);
    if (entry == 0)
        entry = find(QStringLiteral("o_") + name);
    if (entry == 0)
        return false;
    s.form.setValue(Ctl::MaskCombo, entry);
    ChooseMask(s);
    return true;
}
