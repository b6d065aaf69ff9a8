/*
 * Fills the mask combo from the files on disk and turns the chosen entry into the mask bitmap, the
 * preview and, if wanted, the editor picture. FillMaskList has to run first: it sets the two
 * parallel lists and the combo's maximum by which the other functions tell a listed file from the
 * working mask. ChooseMask then reads the combo value, loads a bitmap by one of two paths and
 * hands the pictures to the form. The state is shared through MaskState, CanvasState and the form.
 */
#include "MaskList.h"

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

// The working mask file also starts with "m_", so IsMaskName accepts it and it can appear in the
// list under its own name.
bool IsWorkingMaskName(const QString& name) { return name.compare(QLatin1String("m_OnTheFly"), Qt::CaseInsensitive) == 0; }

QList<QFileInfo> MaskFilesIn(const QString& folder)
{
    QList<QFileInfo> found;
    // An empty path has to stop here, because QDir would take it for the current directory.
    if (folder.isEmpty())
        return found;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Readable);
    // The complete base name drops just the last suffix: "m_a.b.jpg" is listed as "m_a.b".
    for (const QFileInfo& fi : entries)
        if (fi.suffix().compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0 && IsMaskName(fi.completeBaseName()))
            found.append(fi);
    return found;
}

} // namespace

QString InstalledMasksFolder(const Folders& folders)
{
    // A build tree has no installed data folder next to the program: the source tree's then.
    const QString data = folders.InstalledData.isEmpty() ? QStringLiteral(VERBOLITH_DATA_DIR) : folders.InstalledData;
    return data + QStringLiteral("/masks");
}

void FillMaskList(MaskState& m, FormModel& f, const Folders& folders, const LanguageTexts& lang)
{
    QList<QFileInfo> files = MaskFilesIn(folders.Masks());
    // Neither "o_" files nor the working mask count here, so a folder that holds nothing else
    // still gets the installed masks added.
    const bool ownMasks = std::any_of(files.begin(), files.end(), [](const QFileInfo& fi) {
        return fi.completeBaseName().startsWith(QLatin1String("m_"), Qt::CaseInsensitive) && !IsWorkingMaskName(fi.completeBaseName());
    });
    if (!ownMasks) {
        for (const QFileInfo& fi : MaskFilesIn(InstalledMasksFolder(folders))) {
            // Names are compared without case, so a file of the Masks folder hides an installed
            // one of the same name.
            const bool listed = std::any_of(files.begin(), files.end(), [&](const QFileInfo& have) {
                return have.completeBaseName().compare(fi.completeBaseName(), Qt::CaseInsensitive) == 0;
            });
            if (!listed)
                files.append(fi);
        }
    }
    // The order of a directory listing on the program's home platform: by name, ignoring case.
    std::stable_sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        // Names that differ in case alone compare equal here; the second, case-sensitive
        // comparison gives them a fixed order.
        const int c = a.completeBaseName().compare(b.completeBaseName(), Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.completeBaseName() < b.completeBaseName();
    });

    // Both lists are filled in step and must stay so: combo entry n belongs to index n - 1 in
    // each.
    m.MaskNames.clear();
    m.MaskFiles.clear();
    for (const QFileInfo& fi : files) {
        m.MaskNames.append(fi.completeBaseName());
        m.MaskFiles.append(fi.absoluteFilePath());
    }
    QStringList items{lang.interface(Ui::NoMask)};
    items += m.MaskNames;
    items.append(lang.interface(Ui::OnTheFlyMask));
    f.setItems(Ctl::MaskCombo, items);
    // With three masks the entries run from 0 to 4: 0 is no mask, 1 to 3 are files and 4 is the
    // on-the-fly mask.
    f.setMaximum(Ctl::MaskCombo, static_cast<int>(m.MaskNames.size()) + 1);
    f.setValue(Ctl::MaskCombo, 0);
    m.MaskIndex = 0;
}

// Read back from the combo's maximum, so it is right only while that maximum matches the list last
// filled in.
int OnTheFlyIndex(const FormModel& f) { return f.maximum(Ctl::MaskCombo); }

QString ListedMaskFile(const FormModel& f, const MaskState& m, int entry)
{
    // The last test keeps the index within MaskFiles even if the combo's maximum and the list
    // disagree.
    if (entry < 1 || entry >= OnTheFlyIndex(f) || entry > m.MaskFiles.size())
        return {};
    return m.MaskFiles[entry - 1];
}

QString WorkingMaskFile(const Folders& folders) { return folders.Masks() + QStringLiteral("/m_OnTheFly.jpg"); }

bool SaveWorkingMask(Session& s)
{
    const bool saved = SaveMaskPicture(s.masks.editor.picture(), WorkingMaskFile(s.folders));
    if (!saved)
        s.LogActivity(QStringLiteral("The working mask could not be saved: ") + WorkingMaskFile(s.folders));
    return saved;
}

// A working file that exists but cannot be read is passed over without a message, and the editor
// picture is used. That picture comes back as it is, without the proportion.
QImage WorkingMaskBitmap(MaskState& m, const Folders& folders, QSize proportion)
{
    if (QFileInfo::exists(WorkingMaskFile(folders))) {
        const QImage loaded = LoadMaskBitmap(WorkingMaskFile(folders), proportion);
        if (!loaded.isNull())
            return loaded;
    }
    // The editor is asked to have a picture of the view size before its picture is taken.
    m.editor.ensurePicture(m.EditorViewSize);
    return m.editor.picture();
}

void DeleteWorkingMask(const Folders& folders) { QFile::remove(WorkingMaskFile(folders)); }

// Both canvas sides must be positive, since LoadMaskBitmap divides by the width; the empty size
// tells it to leave the canvas alone.
QSize MaskProportion(const GenerationState& g, const CanvasState& c, bool metric)
{
    if (g.RunActive && !metric && c.CanvasWidth > 0 && c.CanvasHeight > 0)
        return {c.CanvasWidth, c.CanvasHeight};
    return {};
}

QImage LoadMaskBitmap(const QString& fileName, QSize proportion, QString* error, PictureFault* fault)
{
    QImage picture = ReadPicture(fileName, error, fault);
    if (picture.isNull())
        return picture;
    // Flattening on black makes transparent parts take no words under the "Mask 1" rule, and
    // matches the black of the areas added below.
    picture = FlattenOnto(picture, kMaskBlack);
    if (proportion.width() > 0 && proportion.height() > 0) {
        // The width stays and the height follows. A 725 x 513 picture for a 400 x 400 canvas
        // becomes 725 x 725, with 106 black rows above and below; for 1000 x 400 it becomes 725 x
        // 290 and loses rows at the top and bottom.
        const int w = picture.width();
        picture = ChangeCanvasCentred(picture, w, RoundHalfEven(double(w) * proportion.height() / proportion.width()), kMaskBlack);
    }
    return picture;
}

void ReplaceEditorPicture(MaskState& m, const QImage& picture)
{
    // The undo step has to be taken before the new picture is set, or it would hold the new one.
    m.editor.pushUndo();
    m.editor.setPicture(picture);
}

void ShowMaskPictures(FormModel& f, const CanvasState& c, const MaskState& m)
{
    f.setImage(Ctl::MaskImg32, c.MaskImg32);
    f.setImage(Ctl::MaskImgView, m.editor.picture());
    f.setImage(Ctl::PictureImg, c.PictureImg);
}

void WarnPictureUnreadable(Session& s, const QString& fileName, const QString& reason, PictureFault fault)
{
    s.LogActivity(QStringLiteral("Cannot read %1: %2").arg(QFileInfo(fileName).fileName(), reason));
    // Each of three faults has its own text; a damaged picture, like any other case, gets 301.
    const int key = fault == PictureFault::Missing ? 304 : fault == PictureFault::Unreadable ? 305
                  : fault == PictureFault::TooLarge  ? 306 : 301;
    // a language file from before these texts lacks them: the general text stands in
    s.warn({s.mtext(key).isEmpty() ? Msg::ThePictureCouldNotBe : key, Msg::PleaseSelectADifferentFile});
}

// Takes the entry from the form, not from an argument, so callers set MaskCombo first. The bitmap
// comes from the listed file or the working mask, goes into MaskBitmap and the preview, and the
// picture switches are cleared.
void ChooseMask(Session& s)
{
    FormModel& f = s.form;
    CanvasState& c = s.canvas;
    MaskState& m = s.masks;
    const int entry = f.value(Ctl::MaskCombo);
    m.MaskIndex = entry;
    f.setVisible(Ctl::NoMaskLbl, entry == 0);
    // Only the preview is emptied here: MaskBitmap keeps the mask chosen before, so MaskIndex is
    // what tells that none is chosen.
    if (entry == 0) {
        // the preview shows the plain ground of the window
        c.MaskImg32 = QImage();
        ShowMaskPictures(s.form, s.canvas, s.masks);
        return;
    }
    QImage bitmap;
    if (entry < OnTheFlyIndex(s.form)) {
        const QString file = ListedMaskFile(s.form, s.masks, entry);
        if (file.isEmpty()) {
            bitmap = c.MaskImg32; // an entry the list does not know: the preview stands for it
        } else {
            QString error;
            PictureFault fault = PictureFault::None;
            bitmap = LoadMaskBitmap(file, MaskProportion(s.gen, c, f.checked(Ctl::SWDataType)), &error, &fault);
            if (bitmap.isNull()) {
                WarnPictureUnreadable(s, file, error, fault);
                // The combo is set to 0 before the call, so the second pass returns in the branch
                // for entry 0 and the recursion ends there.
                f.setValue(Ctl::MaskCombo, 0);
                ChooseMask(s);
                return;
            }
        }
    } else {
        bitmap = WorkingMaskBitmap(s.masks, s.folders, MaskProportion(s.gen, s.canvas, s.form.checked(Ctl::SWDataType)));
    }
    // A null bitmap leaves the earlier mask and preview in place, though the switches below are
    // still cleared.
    if (!bitmap.isNull()) {
        // The mask keeps its own size; only the copy for the editor is resampled to the view.
        c.MaskBitmap = bitmap;
        // (the drawn mask taken from the editor itself is already there: copying it would only
        // add an undo step that changes nothing, at every project load that names it)
        if (f.checked(Ctl::CBCopy) && !(bitmap.size() == m.EditorViewSize && bitmap == m.editor.picture()))
            ReplaceEditorPicture(s.masks, ResampleBitmap(bitmap, m.EditorViewSize.width(), m.EditorViewSize.height()));
        c.MaskImg32 = bitmap;
    }
    f.setChecked(Ctl::SWPicture, false);
    f.setChecked(Ctl::CBAsMask, false);
    f.setChecked(Ctl::CBBlackOutline, false);
    ShowMaskPictures(s.form, s.canvas, s.masks);
}

bool SelectMaskByName(Session& s, const QString& name)
{
    const QStringList& names = s.masks.MaskNames;
    // Gives the combo entry, one more than the list index, which leaves 0 free to mean not found.
    auto find = [&](const QString& wanted) {
        for (qsizetype i = 0; i < names.size(); ++i)
            if (names[i].compare(wanted, Qt::CaseInsensitive) == 0)
                return static_cast<int>(i) + 1;
        return 0;
    };
    // The exact name is tried first, then "m_", then "o_": with both "m_Star" and "o_Star" listed,
    // "Star" chooses "m_Star".
    int entry = find(name);
    if (entry == 0)
        entry = find(QStringLiteral("m_") + name);
    if (entry == 0)
        entry = find(QStringLiteral("o_") + name);
    if (entry == 0)
        return false;
    // The value must be in the form before ChooseMask reads it.
    s.form.setValue(Ctl::MaskCombo, entry);
    ChooseMask(s);
    return true;
}
