/*
 * Carries the model side of a simplified mode for pupils, in which a small set of controls drives
 * the normal ones. Entering holds the current settings before overwriting them, and leaving puts
 * them back, so the two calls belong in pairs. While the mode is on, the handlers copy the pupils'
 * values onto the main controls and then run the shape update or a palette change. The rest saves
 * masks, keeps the working folders in step with their fields and stored settings, and checks or
 * sets the password, which is read from disk again for each check.
 */
#include "EducationalMode.h"

#include "colours/ColourSets.h"
#include "engine/ColourRedraw.h"
#include "engine/CanvasSetup.h"
#include "masks/MaskFiles.h"
#include "masks/MaskList.h"
#include "session/Session.h"
#include "shell/ExitPassword.h"
#include "shell/ShellActions.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString kBlanks = QStringLiteral("     ");

void ResetSizes(Session& s)
{
    FormModel& f = s.form;
    f.setValue(Ctl::SizeEngineCombo, 0);
    f.setValue(Ctl::CanvasSizeBar, 2);
    f.setValue(Ctl::EduFontSizeBar, 20);
    f.setValue(Ctl::FontSizeBox, 20);
}

// Folder button -> the working folder it sets and its settings key.
struct FolderSlot {
    // Points into the session's own Folders, so writing through it changes the working folder at
    // once; the slot must not outlive the session.
    QString* folder;
    const char* key;
};

// The Edu item and the plain item of a kind share one slot, so a folder picked through either one
// sets the same folder and the same settings key. An item not listed here falls to the save
// folder.
FolderSlot SlotOf(Session& s, FolderItem which)
{
    Folders& f = s.folders;
    switch (which) {
    case FolderItem::EduPictures:
    case FolderItem::Pictures: return {&f.PictureFolder, "PictureFolder"};
    case FolderItem::EduText:
    case FolderItem::Text: return {&f.TextFolder, "TextFolder"};
    case FolderItem::EduProjects:
    case FolderItem::Projects: return {&f.ProjectFolder, "ProjectFolder"};
    default: return {&f.SaveFolder, "SaveFolder"};
    }
}

// A mask name as a file name: no folders, no hidden files, no control characters.
QString MaskFileName(QString name)
{
    name = name.trimmed();
    // Separators become underscores instead of being dropped: "sea/star" turns into "sea_star",
    // while "..cat" loses its dots and becomes "cat". A name of dots alone or blanks alone ends up
    // empty, which SaveEduMask takes as nothing to save.
    for (QChar& c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return name.trimmed();
}

} // namespace

void EnterEducationalSettings(Session& s)
{
    FormModel& f = s.form;
    // the pupils' face changes the main settings only until the mode is left
    HoldControls(s, HeldMode::Educational);
    // From here on main settings are overwritten. A change placed above HoldControls would be held
    // as if it had been there before, and would survive LeaveEducationalSettings.
    s.setProgramTitle(true);
    f.setChecked(Ctl::SWVariations, false);
    f.setItems(Ctl::GifColorEduCombo, f.items(Ctl::GifColorCombo));
    f.setMaximum(Ctl::GifColorEduCombo, std::max<int>(0, int(f.items(Ctl::GifColorEduCombo).size()) - 1));
    f.setValue(Ctl::GifColorEduCombo, 0);
    ResetSizes(s);
    f.setMaximum(Ctl::EduAmountBar, 250);

    // the pupil's own words: headings and the row numbers
    TextGrid& grid = s.form.EduStringGrid;
    grid.setRow(0, {QStringLiteral("no."), s.itext(Ui::MyWord), s.itext(Ui::Size_67)});
    for (int r = 1; r < grid.rows(); ++r)
        grid.setCell(r, 0, QString::number(r));

    // the pupils' own colours exist from the first time on
    if (f.image(Ctl::EduCustomImg24).isNull())
        ShowColourChange(s, CreateEduCustomColors(ColourPanelOf(s), ColourDraws(s)));
    // a palette at random, never the last one of the list
    const int count = int(f.items(Ctl::GifColorEduCombo).size());
    if (count > 0) {
        f.setValue(Ctl::GifColorEduCombo, s.random(count - 1));
        ShowColourChange(s, GIFPEduPalette(ColourPanelOf(s)));
    }

    for (Ctl off : {Ctl::RandomFontBox, Ctl::CBCustom, Ctl::CBURL, Ctl::SWVariations, Ctl::SWScheme, Ctl::CBRandColor,
                    Ctl::CBRandAngle, Ctl::SWColorFX, Ctl::SWBend, Ctl::SWPicture})
        f.setChecked(off, false);
    f.setChecked(Ctl::RadioBtn2, true);
}

void LeaveEducationalSettings(Session& s)
{
    // every main setting, the shape, the picture and the colours as they were before the mode
    GiveControlsBack(s, HeldMode::Educational);
    s.setProgramTitle(false);
}

void EduBarChange(Session& s)
{
    FormModel& f = s.form;
    f.setValue(Ctl::WordAngleBar, f.value(Ctl::EduWordAngleBar));
    f.setValue(Ctl::DensityBar, f.value(Ctl::EduDensitybar));
    f.setValue(Ctl::SizeRangeBar, f.value(Ctl::EduSizeRangeBar));
    f.setValue(Ctl::FontSizeBox, f.value(Ctl::EduFontSizeBar));
    const int amountMax = f.maximum(Ctl::AmountBar);
    if (f.value(Ctl::EduWordLimBar) < amountMax) {
        f.setValue(Ctl::AmountBar, f.value(Ctl::EduAmountBar));
    } else {
        // Carries the position over in proportion: 100 of 250 on the pupils' bar with an AmountBar
        // maximum of 500 gives 100 / 250 * 500 = 200. The maximum is taken as at least 1 to avoid
        // dividing by zero, and the cast to double keeps the fraction that integer division would
        // drop.
        const int eduMax = std::max(1, f.maximum(Ctl::EduAmountBar));
        f.setValue(Ctl::AmountBar, RoundHalfEven(double(f.value(Ctl::EduAmountBar)) / eduMax * amountMax));
    }
    SizeShapeChange(s);
}

void SetUseEduText(Session& s)
{
    FormModel& f = s.form;
    const bool own = f.checked(Ctl::CBUseEduText);
    f.setValue(Ctl::WordCutBar, own ? 1 : 3);
    f.setEnabled(Ctl::EduSizeRangeBar, !own);
    SizeShapeChange(s);
}

void NoEduShape(Session& s)
{
    FormModel& f = s.form;
    if (f.checked(Ctl::CBEduNoShape)) {
        f.setValue(Ctl::MaskCombo, 0);
        SizeShapeChange(s, ShapeSender::MaskCombo);
        return;
    }
    // A negative index means that no thumbnail is selected; the mask then stays as it is, so
    // clearing the check box alone brings no shape back.
    const int thumb = f.value(Ctl::MultiMask);
    if (thumb >= 0)
        MultiMaskImageSelect(s, thumb);
}

void RandomizeParameters(Session& s)
{
    FormModel& f = s.form;
    // Shifts the draw by the bar's minimum: a bar from 10 to 50 draws from a span of 40 and adds
    // 10.
    const auto spread = [&](Ctl bar) { return f.minimum(bar) + s.random(f.maximum(bar) - f.minimum(bar)); };
    const int amountMax = f.maximum(Ctl::EduAmountBar);
    // never below 20 words, unless the text has fewer
    f.setValue(Ctl::EduAmountBar, std::min(amountMax, 20 + s.random(amountMax - 20)));
    f.setValue(Ctl::EduDensitybar, spread(Ctl::EduDensitybar));
    f.setValue(Ctl::EduFontSizeBar, 10 + s.random(13));
    f.setValue(Ctl::EduSizeRangeBar, spread(Ctl::EduSizeRangeBar));
    f.setValue(Ctl::EduWordAngleBar, s.random(f.maximum(Ctl::EduWordAngleBar)));
    // The values drawn so far sit in the pupils' bars only; this call copies them to the main
    // controls and updates the shape. The palette comes afterwards, since it goes through the
    // colour panel instead.
    EduBarChange(s);
    const int palettes = int(f.items(Ctl::GifColorEduCombo).size());
    if (palettes > 0) {
        f.setValue(Ctl::GifColorEduCombo, s.random(palettes));
        ShowColourChange(s, GIFPEduPalette(ColourPanelOf(s)));
    }
}

QStringList EduPictureFiles(const Session& s, int limit)
{
    QStringList files;
    // QDir takes an empty path as the program's current directory, so without the test below
    // pictures from there would be listed.
    const QString folder = s.folders.PictureFolder;
    if (folder.isEmpty())
        return files;
    const QStringList patterns{QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png"),
                               QStringLiteral("*.bmp"), QStringLiteral("*.gif")};
    // Name filters ignore case unless QDir::CaseSensitive is given, so "CAT.JPG" is found too.
    // Unreadable files are dropped here, before they can count towards the limit.
    const QFileInfoList entries = QDir(folder).entryInfoList(patterns, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& fi : entries) {
        if (files.size() >= limit)
            break;
        files << fi.absoluteFilePath();
    }
    return files;
}

bool SaveEduMask(Session& s)
{
    const auto answer = s.host.askText(s.mtext(Msg::NameOfTheMask), s.mtext(Msg::WhatWillBeTheName), QString());
    if (!answer)
        return false;
    const QString name = MaskFileName(*answer);
    if (name.isEmpty())
        return false;
    const QString file = s.folders.Masks() + QStringLiteral("/o_") + name + QStringLiteral(".jpg");
    if (QFileInfo::exists(file) && !s.askYesNo({Msg::MaskFileAlreadyExists, Msg::DoYouWantToReplace_108}))
        return false;
    return SaveMaskAs(s, file);
}

void ShowEduFolders(Session& s)
{
    const Folders& f = s.folders;
    s.form.setText(Ctl::EduSaveEdit, f.SaveFolder);
    s.form.setText(Ctl::EduTextEdit, f.TextFolder);
    s.form.setText(Ctl::EduPictEdit, f.PictureFolder);
    s.form.setText(Ctl::EduProjEdit, f.ProjectFolder);
}

void SelectEduFolder(Session& s, FolderItem which)
{
    const FolderSlot slot = SlotOf(s, which);
    FileDialogRequest request;
    request.folder = *slot.folder;
    const QString chosen = s.host.chooseFolder(request);
    // An empty result, or a path that is not a directory, leaves both the working folder and the
    // stored setting as they were.
    if (!chosen.isEmpty() && QFileInfo(chosen).isDir()) {
        *slot.folder = QDir::cleanPath(chosen);
        s.storeSetting(QStringLiteral("Folders"), QString::fromLatin1(slot.key), *slot.folder);
    }
    ShowEduFolders(s);
}

bool HasExitPassword(const Session& s)
{
    // The backup yields a record too, so a lost pwdata.dat with a good pwdata.old still counts as
    // a password. Damaged files without a good backup count as none, and SetFirstExitPassword may
    // then store a new one.
    return ReadExitPassword(s.folders).record.has_value();
}

void ReportMissingExitPassword(Session& s)
{
    // (the way out is not to set a password here: a pupil could set one and leave)
    const StoredExitPassword stored = ReadExitPassword(s.folders);
    if (stored.source == PasswordSource::Damaged) {
        s.LogActivity(QStringLiteral("The exit password file is damaged and has no good backup"));
        s.host.showMessage(MessageKind::Error, s.lang.message({Msg::ErrorNoPasswordDataWas, Msg::NoExitPasswordIsSet}));
    } else if (stored.source == PasswordSource::None) {
        s.host.showMessage(MessageKind::Error, s.lang.message({Msg::ErrorNoPasswordDataWas, Msg::NoExitPasswordIsSet}));
    }
}

bool PWEditKeyUp(Session& s, const QString& typed)
{
    const StoredExitPassword stored = ReadExitPassword(s.folders);
    if (stored.source == PasswordSource::Backup)
        s.LogActivity(QStringLiteral("The exit password was read from its backup pwdata.old"));
    // The record is empty when neither file is good, so it has to be tested before it is used;
    // whatever was typed then ends in the wrong-password warning.
    if (stored.record && ExitPasswordMatches(*stored.record, typed))
        return true;
    s.warn({Msg::YouSuppliedTheWrongPassword});
    return false;
}

namespace {

// The checks of a new password and its storing (the information when stored).
bool StoreNewPassword(Session& s, const QString& newPassword, const QString& confirmation)
{
    // The checks stop at the first failure, so a single warning appears and the stored file is not
    // touched. The length counts UTF-16 units: "abcde" has 5 and is refused, "abcdef" has 6 and
    // passes.
    if (newPassword.size() < 6) {
        s.warn({Msg::TheNewPasswordIsToo});
        return false;
    }
    for (QChar c : newPassword)
        if (c.isSpace()) {
            s.warn({Msg::TheNewPasswordContainsInvalid});
            return false;
        }
    if (newPassword != confirmation) {
        s.warn({Msg::TheNewPasswordDoesNot});
        return false;
    }
    if (!WriteExitPassword(s.folders, newPassword)) {
        s.LogActivity(QStringLiteral("The exit password could not be saved in %1").arg(s.folders.DataRoot));
        s.host.showMessage(MessageKind::Error, s.lang.message({Msg::TheNewPasswordCouldNot}));
        return false;
    }
    s.host.showMessage(MessageKind::Information, s.mtext(Msg::TheNewPasswordHasSuccessfully) + kBlanks);
    return true;
}

} // namespace

bool ProcessData(Session& s, const QString& oldPassword, const QString& newPassword, const QString& confirmation)
{
    // Without a readable password (no file, or a damaged one) no password is set: there is no
    // old password to check, and a change would let anyone set one. It is set when the mode
    // is switched on.
    const StoredExitPassword stored = ReadExitPassword(s.folders);
    if (!stored.record) {
        s.LogActivity(QStringLiteral("Change of the exit password refused: no password is set"));
        s.warn({Msg::NoExitPasswordIsSet_402});
        return false;
    }
    // The old password is checked first; until it matches, nothing is said about the new one and
    // nothing is written.
    if (!ExitPasswordMatches(*stored.record, oldPassword)) {
        s.warn({Msg::YouSuppliedTheWrongPassword});
        return false;
    }
    return StoreNewPassword(s, newPassword, confirmation);
}

bool SetFirstExitPassword(Session& s, const QString& newPassword, const QString& confirmation)
{
    // Replacing a password that can be read is left to ProcessData, which asks for the old one;
    // without this test the first-time path would skip that question. No message is shown here.
    if (HasExitPassword(s))
        return false;
    return StoreNewPassword(s, newPassword, confirmation);
}
