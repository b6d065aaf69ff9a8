#include "ProjectApply.h"

#include "controls/ControlRules.h"
#include "engine/CanvasSetup.h"
#include "engine/FontSizes.h"
#include "engine/GenerationRun.h"
#include "engine/ProgramFonts.h"
#include "files/RawLayout.h"
#include "session/SaveFeedback.h"
#include "session/Session.h"
#include "session/ViewerZoom.h"
#include "shell/ControlHandlers.h"
#include "text/WordAnalysis.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <exception>
#include <vector>

namespace {

constexpr int kFadeColourKey = 73;
constexpr int kFadeBarAgainKey = 87;
constexpr int kRandomKey = 115;

const std::array<Ctl, 4> kExceptFields = {Ctl::Except1, Ctl::Except2, Ctl::Except3, Ctl::Except4};

bool IsCheckKind(ControlKind kind)
{
    return kind == ControlKind::Check || kind == ControlKind::Switch || kind == ControlKind::Radio;
}

// The value a control takes for a stored number: a check is on only for 1; everything stays
// inside the control's range.
int IntendedValue(const FormModel& f, Ctl c, int stored)
{
    const ControlDef& d = ControlInfo(c);
    int v = stored;
    if (IsCheckKind(d.kind))
        v = stored == 1 ? 1 : 0;
    return std::clamp(v, f.minimum(c), std::max(f.minimum(c), f.maximum(c)));
}

// Sets a control as a user would: its change handler runs when the value changes.
void ApplyToControl(Session& s, Ctl c, int stored)
{
    const int before = s.form.value(c);
    s.form.setValue(c, IntendedValue(s.form, c, stored));
    if (s.form.value(c) != before)
        RunControlHandler(s, c);
}

void ApplyText(Session& s, Ctl c, const QString& text)
{
    if (s.form.text(c) == text)
        return;
    s.form.setText(c, text);
    RunControlHandler(s, c);
}

void ApplyKey(Session& s, int key, int stored)
{
    if (const auto c = ProjectKeyControl(key)) {
        ApplyToControl(s, *c, stored);
        return;
    }
    switch (key) {
    case 46:
        s.project.CarriedData046 = stored;
        break;
    case 99:
        s.project.CarriedData099 = stored;
        break;
    case kFadeColourKey:
        s.colours.FadeColor = static_cast<std::uint32_t>(std::clamp(stored, 0, 0xFFFFFF));
        break;
    case kFadeBarAgainKey:
        ApplyToControl(s, Ctl::FadeBar, stored);
        break;
    default:
        break; // Data115 and the keys above the written ones are not used
    }
}

// The value a save writes for a Data key; `randomBit` is Data115's.
int StoredValue(const Session& s, int key, int randomBit)
{
    if (const auto c = ProjectKeyControl(key))
        return s.form.value(*c);
    switch (key) {
    case 46:
        return s.project.CarriedData046;
    case 99:
        return s.project.CarriedData099;
    case kFadeColourKey:
        return static_cast<int>(s.colours.FadeColor);
    case kFadeBarAgainKey:
        return s.form.value(Ctl::FadeBar);
    case kRandomKey:
        return randomBit;
    default:
        return 0;
    }
}

// The contents a save writes for the session's controls, fonts and palette. The random bit
// of Data115 is the save's only draw of the random generator.
ProjectContents ContentsToSave(Session& s)
{
    const FormModel& f = s.form;
    ProjectContents p;
    for (size_t i = 0; i < 4; ++i)
        p.chars[i] = f.text(kExceptFields[i]);
    p.selectedFonts = s.fonts.SelFontsList;
    const int randomBit = s.random(2);
    for (int k = 1; k <= ProjectDataKeys; ++k)
        p.data[static_cast<size_t>(k)] = StoredValue(s, k, randomBit);
    p.fontName = f.items(Ctl::FontsCombo).value(f.value(Ctl::FontsCombo));
    const QStringList palettes = f.items(Ctl::GifColorCombo);
    p.colourSet = palettes.isEmpty() ? s.project.ColourSet : palettes.value(f.value(Ctl::GifColorCombo));
    return p;
}

void LoadSelectedFonts(Session& s, const QStringList& stored)
{
    if (stored.isEmpty())
        return;
    // The project's fonts replace the selection, each font once (adding them to what was
    // selected before would let the list grow with every load and save).
    FontLists& ft = s.fonts;
    ft.SelFontsList.clear();
    ft.SelIndexList.clear();
    const QStringList offered = s.form.items(Ctl::FontsCombo);
    for (const QString& name : stored) {
        if (ft.SelFontsList.contains(name))
            continue;
        for (int j = 0; j < offered.size(); ++j)
            if (offered[j] == name) {
                ft.SelIndexList.append(QString::number(j));
                ft.SelFontsList.append(name);
            }
    }
    // none of them is offered here: the selected font stands alone
    if (ft.SelFontsList.isEmpty())
        FontsComboChange(s);
    else
        ShowSelectedFonts(s);
}

// The palette of that name, when the palette list has it: the last entry of that name.
std::optional<int> LoadColourSet(Session& s, const QString& name)
{
    s.project.ColourSet = name;
    const QStringList palettes = s.form.items(Ctl::GifColorCombo);
    std::optional<int> chosen;
    for (int i = 0; i < palettes.size(); ++i)
        if (palettes[i] == name) {
            ApplyToControl(s, Ctl::GifColorCombo, i);
            chosen = i;
        }
    return chosen;
}

void ApplyProject(Session& s, const ProjectContents& p, const QString& fileName)
{
    FormModel& f = s.form;
    std::array<int, ProjectReadKeys + 1> v = p.data;

    // The font by its name where the list has it, else by its index, which stops at the last
    // font file (the index of a name means another font on another machine).
    v[6] = StoredFontIndex(s.form.items(Ctl::FontsCombo), p.fontName, std::min(v[6], s.fonts.LastFontFileIndex));

    // the override first, with the amount's maximum that goes with it
    f.setChecked(Ctl::SWOverride, v[1] == 1);
    const int last = s.gen.LastWordIndex;
    f.setMaximum(Ctl::AmountBar, AmountMaximum(last + 1, f.checked(Ctl::SWOverride)));

    // the keys up to Data077 in order (the base font size comes last)
    std::vector<int> order;
    for (int k = 1; k <= 77; ++k)
        if (k != 3)
            order.push_back(k);
    for (int k : order)
        ApplyKey(s, k, v[static_cast<size_t>(k)]);

    // the selected fonts, the palette by name, the exclusion characters
    LoadSelectedFonts(s, p.selectedFonts);
    const std::optional<int> namedPalette = LoadColourSet(s, p.colourSet);
    for (size_t i = 0; i < 4; ++i)
        ApplyText(s, kExceptFields[i], p.chars[i]);

    // (continued) Data078 .. Data114 and the keys after the random Data115 (the shape's
    // outline); Data087 is FadeBar again and wins over Data071
    for (int k = 78; k <= ProjectDataKeys; ++k) {
        if (k == kRandomKey)
            continue;
        order.push_back(k);
        ApplyKey(s, k, v[static_cast<size_t>(k)]);
    }

    // A change handler may have undone a value that an earlier key set (random angle is
    // switched off while the word angle, a later key, was still below 10): each control gets
    // its final value once more, now that every other value is in place.
    // (the final value of each control by its number; nullopt for the controls no key sets)
    std::vector<std::optional<int>> finalValue(static_cast<size_t>(ControlCount));
    const auto finalOf = [&finalValue](Ctl c) -> std::optional<int>& { return finalValue[static_cast<size_t>(c)]; };
    std::vector<Ctl> settleOrder;
    for (int k : order) {
        std::optional<Ctl> c = ProjectKeyControl(k);
        if (k == kFadeBarAgainKey)
            c = Ctl::FadeBar;
        if (!c)
            continue;
        if (!finalOf(*c))
            settleOrder.push_back(*c);
        finalOf(*c) = v[static_cast<size_t>(k)];
    }
    if (namedPalette)
        finalOf(Ctl::GifColorCombo) = *namedPalette;
    for (Ctl c : settleOrder) {
        const int want = IntendedValue(f, c, *finalOf(c));
        if (f.value(c) != want && !(ControlInfo(c).kind == ControlKind::Radio && want == 0))
            ApplyToControl(s, c, want);
    }
    // The palette switch is not stored: a project with every stored colour source off uses
    // the palettes (switching the last source off would otherwise turn it straight back on).
    const Ctl storedSources[] = {Ctl::SWVariations, Ctl::SWScheme, Ctl::SWCustom, Ctl::SWColorFX};
    bool anyStored = false;
    for (Ctl c : storedSources)
        anyStored = anyStored || IntendedValue(f, c, finalOf(c).value_or(0)) == 1;
    if (!anyStored) {
        for (Ctl c : storedSources)
            f.setChecked(c, false);
        f.setChecked(Ctl::SWDefault, true);
        RunControlHandler(s, Ctl::SWDefault);
    }

    // Bold and italic are read from their checks when a run starts. What depends on the
    // values: the shape settings and the exclusion characters. (The colour sets, the palette
    // and the colour effect are rebuilt by their own subsystem.)
    SizeShapeChange(s, ShapeSender::MaskCombo);
    f.setText(Ctl::PuncEdit, ExclusionCharacters(ReadRunControls(f), s.gen.DataMode));

    // the project's name
    s.project.ProjectName = QFileInfo(fileName).completeBaseName();
    f.setText(Ctl::ProjectPanel, s.project.ProjectName);

    // the base font size and the map cell size that goes with it
    f.setValue(Ctl::FontSizeBox, IntendedValue(f, Ctl::FontSizeBox, v[3]));
    s.gen.StartFontSize = FontSizeEntry(f.value(Ctl::FontSizeBox));
    const int quality = f.value(Ctl::QualityCombo);
    s.canvas.CellSize = quality > 0 ? 6 - quality : std::max(1, s.gen.StartFontSize / 24);
}

} // namespace

bool SaveProject(Session& s, const QString& pathWithoutExtension)
{
    return WriteProjectFile(pathWithoutExtension, ContentsToSave(s));
}

bool LoadProject(Session& s, const QString& fileName)
{
    const QString path = ProjectPath(s.folders, fileName);
    // The redraw guard of the colour sets is not needed while they are rebuilt by their own
    // subsystem; a failure while applying leaves the values applied so far.
    try {
        const std::optional<ProjectContents> contents = ReadProjectFile(path);
        if (!contents) {
            s.LogActivity(QStringLiteral("The project \"%1\" could not be read").arg(QFileInfo(path).fileName()));
            return false;
        }
        ApplyProject(s, *contents, path);
    } catch (const std::exception& e) {
        s.LogActivity(QStringLiteral("The project could not be applied: ") + QString::fromUtf8(e.what()));
        return false;
    } catch (...) {
        return false;
    }
    return true;
}

void SaveProjectFile(Session& s)
{
    FileDialogRequest request;
    request.folder = s.folders.Projects();
    request.filters = {QStringLiteral("Verbolith project files (*.mpr)")};
    const QString chosen = s.host.chooseSaveFile(request, nullptr);
    if (chosen.isEmpty())
        return;
    const QFileInfo fi(chosen);
    const QString name = fi.completeBaseName();
    if (name.isEmpty())
        return;
    if (name.toLower() == QLatin1String("default"))
        ActuallyReplaceDefaultFile(s);
    else
        ActuallySaveProjectFile(s, fi.absolutePath() + QLatin1Char('/') + name);
}

void ActuallySaveProjectFile(Session& s, const QString& pathWithoutExtension)
{
    if (QFileInfo::exists(pathWithoutExtension + QStringLiteral(".mpr")) && !s.askYesNo({Msg::TheProjectAlreadyExists, Msg::DoYouWantToReplace}))
        return;
    if (!SaveProject(s, pathWithoutExtension)) {
        s.warn({Msg::ERRORInSavingTheFile, Msg::VerbolithCouldNotSaveThe});
        return;
    }
    ReportSaved(s, pathWithoutExtension + QStringLiteral(".mpr"));
    s.project.ProjectName = QFileInfo(pathWithoutExtension).fileName();
    s.form.setText(Ctl::ProjectPanel, s.project.ProjectName);
    if (s.gen.HasLexait) {
        s.project.RawLayoutPath = pathWithoutExtension + QStringLiteral(".dat");
        if (!WriteRawLayout(s))
            s.warn({Msg::ERRORInSavingTheFile, Msg::VerbolithCouldNotSaveThe});
    }
}

void ActuallyReplaceDefaultFile(Session& s)
{
    const QString path = s.folders.Projects() + QStringLiteral("/Default");
    if (QFileInfo::exists(path + QStringLiteral(".mpr")) && !s.askYesNo({Msg::AreYouSureToOverwrite, Msg::ThisCannotBeUndone}))
        return;
    if (!SaveProject(s, path))
        s.warn({Msg::ERRORInSavingTheFile, Msg::VerbolithCouldNotSaveThe});
    else
        ReportSaved(s, path + QStringLiteral(".mpr"));
}

void ReOpenProject(Session& s)
{
    FileDialogRequest request;
    request.title = QStringLiteral("Open Verbolith project file");
    request.folder = s.folders.Projects();
    request.filters = {QStringLiteral("Verbolith project file (*.mpr)")};
    const QString chosen = s.host.chooseOpenFile(request);
    if (chosen.isEmpty())
        return;
    // The chosen file itself, wherever it is; the raw layout is the file of the same name
    // with the extension ".dat".
    const QFileInfo fi(chosen);
    const QString base = fi.absolutePath() + QLatin1Char('/') + fi.completeBaseName();
    LoadProject(s, base + QStringLiteral(".mpr"));
    s.gen.KeepLayout = true;
    StartLexait(s);
    s.gen.KeepLayout = false;
    // The project's canvas has none of the old cloud's words: only its own raw layout puts
    // words on it, and a refused layout leaves it empty.
    ForgetLexait(s);
    // the old cloud's count goes with it
    s.form.setText(Ctl::DataPanel, QString());
    s.project.RawLayoutPath = base + QStringLiteral(".dat");
    if (QFileInfo::exists(s.project.RawLayoutPath))
        ReadRawLayout(s);
    // the project's stored zoom belongs to the window it was saved from: the picture is fitted
    if (s.gen.HasLexait) {
        s.form.setText(Ctl::DataPanel, QString::asprintf("%s: %d", qPrintable(s.mtext(Msg::PlacedWords)), s.gen.PlacedCount));
        SetZoom(s);
    }
}

bool LoadDefaultProject(Session& s)
{
    const QString path = s.folders.Projects() + QStringLiteral("/Default.mpr");
    const QString copied = QStringLiteral("Default settings does not exist. Backup default has been copied");
    if (!QFileInfo::exists(path)) {
        s.LogActivity(copied);
        WriteDefaultProject(s.folders, path);
    }
    if (LoadProject(s, path))
        return true;
    // A default project that cannot be read is put aside and replaced by the built-in one.
    s.LogActivity(copied);
    const QString aside = path + QStringLiteral(".damaged");
    QFile::remove(aside);
    QFile::rename(path, aside);
    WriteDefaultProject(s.folders, path);
    if (LoadProject(s, path))
        return true;
    s.host.showMessage(MessageKind::Error,
                       QStringLiteral("Warning: fatal error encountered when initiating the application.\n"
                                      "Verbolith will now terminate. Please reinstall the application."));
    return false;
}
