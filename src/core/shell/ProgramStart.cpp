#include "ProgramStart.h"

#include "colours/ColourSets.h"
#include "engine/BentText.h"
#include "engine/CanvasSetup.h"
#include "engine/FontSizes.h"
#include "engine/ProgramFonts.h"
#include "files/ProjectFile.h"
#include "files/Settings.h"
#include "masks/MaskFiles.h"
#include "masks/MaskList.h"
#include "session/Session.h"
#include "shell/LanguageFiles.h"
#include "text/RecentFiles.h"
#include "text/TextSources.h"
#include "animation/VideoSizes.h"

bool StartProgram(Session& s)
{
    if (!PrepareDataRoot(s)) {
        s.host.showMessage(MessageKind::Error, s.lang.message({12}));
        return false;
    }
    if (!LoadSettings(s))
        return false;
    RestoreRecentTextFiles(s);
    FillLanguageList(s);
    LoadLanguage(s);
    FillMaskList(s);
    FillPaletteList(s);
    RestoreMorphFiles(s);
    RestoreRecentExclusionFiles(s);
    if (!LoadDefaultProject(s))
        return false;
    FillLanguageLists(s);
    BuildColourSets(s);
    SizeShapeChange(s);
    RestoreExclusionList(s);
    LoadProgramFonts(s);
    return true;
}

void FirstShow(Session& s)
{
    FillFontListsOnFirstShow(s);
    if (!s.text.TextFileName.isEmpty())
        OpenTextSource(s, s.text.TextFileName);
    SelectBendType(s);
    SetFontSize(s);
    SelectVideoType(s);
    SelectMeasureSystem(s);
    UpdatePreview(s);
    // The mask editor shows its (black) picture from the start.
    s.masks.editor.ensurePicture(s.masks.EditorViewSize);
    s.form.setImage(Ctl::MaskImgView, s.masks.editor.picture());
    s.StartupFinished = true;
    s.setStatusReady();
}

void CloseProgram(Session& s)
{
    SaveSettings(s);
    DeleteWorkingMask(s);
}
