/*
 * Moves masks between picture files, the mask list and the editor. Loading flattens and normalises
 * a picture into the editor, saves it as the working mask and selects the on-the-fly entry; saving
 * writes the editor's picture and then looks it up in the refilled list. The remaining functions
 * blank the editor or fill it from a listed mask. The dialog functions only obtain a name and pass
 * it on, and they return false when the user cancels.
 */
#include "MaskFiles.h"

#include "masks/MaskImaging.h"
#include "masks/MaskList.h"
#include "masks/PictureFiles.h"
#include "session/Session.h"
#include "session/SaveFeedback.h"

#include <QDir>
#include <QFileInfo>

namespace {

QStringList PictureFilters()
{
    return {QStringLiteral("Pictures (*.jpg *.jpeg *.png *.bmp *.gif)"), QStringLiteral("All files (*)")};
}

// The file name with its extension replaced by ".jpg" (or ".jpg" added).
QString WithJpgExtension(const QString& fileName)
{
    // Only the last suffix is replaced: "a.b.png" becomes "a.b.jpg", and "a" becomes "a.jpg".
    const QFileInfo fi(fileName);
    const QString base = fi.suffix().isEmpty() ? fi.fileName() : fi.completeBaseName();
    return fi.dir().filePath(base + QStringLiteral(".jpg"));
}

} // namespace

bool LoadMaskFile(Session& s)
{
    const QString file = s.host.chooseOpenFile({s.itext(Ui::LoadMask), s.folders.Pictures(), QString(), PictureFilters()});
    if (file.isEmpty())
        return false;
    return LoadMaskFromFile(s, file);
}

bool LoadMaskFromFile(Session& s, const QString& fileName)
{
    QString error;
    PictureFault fault = PictureFault::None;
    // Nothing in the session's masks has been changed yet, so an unreadable file leaves the
    // current mask as it was.
    const QImage picture = ReadPicture(fileName, &error, &fault);
    if (picture.isNull()) {
        WarnPictureUnreadable(s, fileName, error, fault);
        return false;
    }
    // Flattening comes before normalising because NormaliseMask copies pixels with their alpha;
    // transparent parts have to be black by then.
    ReplaceEditorPicture(s.masks, NormaliseMask(FlattenOnto(picture, kMaskBlack), kMaskBlack));
    SaveWorkingMask(s);
    s.masks.AlphaMaskBitmap = s.masks.editor.picture();
    s.form.setValue(Ctl::MaskCombo, OnTheFlyIndex(s.form));
    ChooseMask(s);
    return true;
}

bool SaveMaskFile(Session& s)
{
    int filter = 0;
    const QString file = s.host.chooseSaveFile(
        {s.itext(Ui::SaveMask), s.folders.Masks(), QStringLiteral("o_MyMask"), {QStringLiteral("Compressed bitmap (*.jpg)")}}, &filter);
    if (file.isEmpty())
        return false;
    return SaveMaskAs(s, file);
}

bool SaveMaskAs(Session& s, const QString& fileName)
{
    const QString file = WithJpgExtension(fileName);
    // Gives the editor a picture if nothing has been drawn yet, so there is something to write.
    s.masks.editor.ensurePicture(s.masks.EditorViewSize);
    if (!SaveMaskPicture(s.masks.editor.picture(), file)) {
        s.warn({Msg::ErrorInSavingTheFile, Msg::VerbolithCouldNotSaveThe_141, Msg::PleaseSelectADifferentFolder_142});
        return false;
    }
    // The list is refilled before the search, as a newly written file has to be listed to be
    // found.
    FillMaskList(s.masks, s.form, s.folders, s.lang);
    const QString name = QFileInfo(file).completeBaseName();
    // Name and file must both match, so a mask of the same name in another folder is not selected.
    // If nothing matches, for instance after saving to a folder that is not listed, the loop
    // leaves the selection alone.
    for (qsizetype i = 0; i < s.masks.MaskNames.size(); ++i)
        if (s.masks.MaskNames[i].compare(name, Qt::CaseInsensitive) == 0
            && QFileInfo(s.masks.MaskFiles[i]) == QFileInfo(file)) {
            // The entry, MaskIndex and canvas picture are set directly instead of through
            // ChooseMask, so the canvas gets the editor's own pixels and not the JPEG just
            // written.
            s.form.setValue(Ctl::MaskCombo, static_cast<int>(i) + 1);
            s.masks.MaskIndex = static_cast<int>(i) + 1;
            s.canvas.MaskImg32 = s.masks.editor.picture();
            s.form.setVisible(Ctl::NoMaskLbl, false);
            break;
        }
    ShowMaskPictures(s.form, s.canvas, s.masks);
    ReportSaved(s, file);
    return true;
}

void ResetMaskBtnClick(Session& s)
{
    MaskState& m = s.masks;
    m.editor.ensurePicture(m.EditorViewSize);
    // The black picture takes the size of the editor's present one, which is why ensurePicture
    // runs first.
    QImage black(m.editor.picture().size(), QImage::Format_ARGB32);
    black.fill(kMaskBlack);
    ReplaceEditorPicture(s.masks, black);
    SaveWorkingMask(s);
    // The canvas bitmap is made from the working mask at the run's proportion, so the black
    // picture has to be saved before this.
    s.canvas.MaskBitmap = WorkingMaskBitmap(s.masks, s.folders, MaskProportion(s.gen, s.canvas, s.form.checked(Ctl::SWDataType)));
    s.canvas.MaskImg32 = s.canvas.MaskBitmap;
    ShowMaskPictures(s.form, s.canvas, s.masks);
}

void MaskImg32DblClick(Session& s)
{
    // There are three cases: entry 0 is plain black, an entry with a listed file is loaded from
    // it, and an entry without one takes the working mask.
    const int entry = s.form.value(Ctl::MaskCombo);
    QImage picture;
    if (entry == 0) {
        picture = QImage(kMaskWidth, kMaskHeight, QImage::Format_ARGB32);
        picture.fill(kMaskBlack);
    } else if (const QString file = ListedMaskFile(s.form, s.masks, entry); !file.isEmpty()) {
        QString error;
        PictureFault fault = PictureFault::None;
        picture = LoadMaskBitmap(file, MaskProportion(s.gen, s.canvas, s.form.checked(Ctl::SWDataType)), &error, &fault);
        // Returning here keeps the editor's picture when the listed file cannot be read.
        if (picture.isNull()) {
            WarnPictureUnreadable(s, file, error, fault);
            return;
        }
    } else {
        picture = WorkingMaskBitmap(s.masks, s.folders, MaskProportion(s.gen, s.canvas, s.form.checked(Ctl::SWDataType)));
    }
    ReplaceEditorPicture(s.masks, NormaliseMask(picture, kMaskBlack));
    ShowMaskPictures(s.form, s.canvas, s.masks);
}

bool MultiMaskImageSelect(Session& s, int index)
{
    // The picker's index counts from 0 over MaskFiles, while the combo has the empty choice at 0;
    // picture 0 is therefore entry 1.
    MaskState& m = s.masks;
    if (index < 0 || index >= m.MaskFiles.size())
        return false;
    FormModel& f = s.form;
    f.setValue(Ctl::MaskCombo, index + 1);
    ChooseMask(s);
    if (f.value(Ctl::MaskCombo) == index + 1) { // the file could be read
        QString error;
        const QImage picture = ReadPicture(m.MaskFiles[index], &error);
        if (!picture.isNull())
            ReplaceEditorPicture(s.masks, NormaliseMask(FlattenOnto(picture, kMaskBlack), kMaskBlack));
    }
    // With this box checked the selection goes back to entry 0, but the editor keeps the picked
    // picture.
    if (f.checked(Ctl::CBEduNoShape)) {
        f.setValue(Ctl::MaskCombo, 0);
        ChooseMask(s);
    }
    f.setEnabled(Ctl::SWPicture, false);
    f.setChecked(Ctl::SWPicture, false);
    ShowMaskPictures(s.form, s.canvas, s.masks);
    return true;
}
