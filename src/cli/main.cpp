// verbolith-cli: the headless front end over the core.

#include "CliOptions.h"

#include "CliHelp.h"
#include "ControlsListing.h"
#include "PlainOptions.h"

#include "EncoderModule.h"
#include "animation/VideoRecording.h"
#include "controls/ControlText.h"
#include "engine/CanvasSetup.h"
#include "interactive/AutoPlacement.h"
#include "interactive/GrowthRecording.h"
#include "interactive/WordGrowth.h"
#include "morph/MorphRecording.h"
#include "morph/MorphTexts.h"
#include "engine/FontSizes.h"
#include "engine/GenerationRun.h"
#include "files/PartFile.h"
#include "shell/ProjectApply.h"
#include "files/RawLayout.h"
#include "files/Settings.h"
#include "host/ScriptedHost.h"
#include "masks/LayeredMasks.h"
#include "masks/MaskFiles.h"
#include "masks/MaskList.h"
#include "masks/PictureMasks.h"
#include "output/LexaitPrinting.h"
#include "output/PdfInfo.h"
#include "output/PictureExport.h"
#include "output/VectorExport.h"
#include "shell/ControlHandlers.h"
#include "session/Session.h"
#include "shell/ProgramStart.h"
#include "text/RecentFiles.h"
#include "text/StopWordLists.h"
#include "controls/RunControls.h"
#include "text/SuperSizeFiles.h"
#include "text/SuperSizeJob.h"
#include "text/SuperState.h"
#include "text/TextSources.h"
#include "text/WebPage.h"

#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTextStream>
#include <cstdio>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

// TEXT given as an address ("scheme://..."): only http and https are fetched; any other
// scheme is refused by the fetch with the program's message.
bool IsWebAddress(const QString& text)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    return scheme.match(text).hasMatch();
}

bool ApplySets(Session& s, const CliOptions& o)
{
    for (const auto& [name, value] : o.sets) {
        QString error;
        if (!SetControlFromText(s.form, name, value, &error)) {
            err() << ErrorLine(o.command, error) << Qt::endl;
            return false;
        }
        RunControlHandler(s, *ControlByName(name));
    }
    return true;
}

// The layered mask, the picture and the mask of the command line, in that order (the mask
// chosen last wins). False when one cannot be used; its message is already shown.
bool ApplyMaskOptions(Session& s, const CliOptions& o, int* status)
{
    if (!o.psd.isEmpty() && !OpenLayeredMaskFile(s, o.psd))
        return false;
    if (!o.picture.isEmpty() && !OpenPictureFile(s, o.picture))
        return false;
    if (o.mask.isEmpty() || SelectMaskByName(s, o.mask))
        return true;
    if (QFileInfo(o.mask).isFile())
        return LoadMaskFromFile(s, o.mask);
    err() << "verbolith-cli: no mask named " << o.mask << "; the masks are: " << s.masks.MaskNames.join(QStringLiteral(", "))
          << Qt::endl;
    *status = 2;
    return false;
}

// Sets a control as a user would in the window: its change handler runs.
bool SetAsUser(Session& s, Ctl id, int value)
{
    QString error;
    if (!SetControlFromText(s.form, QString::fromLatin1(ControlInfo(id).name), QString::number(value), &error)) {
        err() << "verbolith-cli: " << error << Qt::endl;
        return false;
    }
    RunControlHandler(s, id);
    return true;
}

// A file of the command line that the program is to read: it must be there and readable.
bool ReadableFile(const QString& file, const char* what)
{
    const QFileInfo info(file);
    if (!info.isFile()) {
        err() << "verbolith-cli: no such " << what << ": " << file << Qt::endl;
        return false;
    }
    if (!info.isReadable()) {
        err() << "verbolith-cli: the " << what << " cannot be read: " << file << Qt::endl;
        return false;
    }
    return true;
}

// The text of the command: a web page is fetched by the run itself, as the window's URL
// field is; the sources are opened one by one as the window's "Open text file" does, the
// first one last, so they stand in the recent list in the order given, and the run takes
// its words from each; any other text is opened as the window opens a file.
bool OpenCommandLineText(Session& s, ScriptedHost& host, const CliOptions& o)
{
    if (o.command == QLatin1String("morph") || o.command == QLatin1String("supersize")
        || (!o.raw.isEmpty() && o.input.isEmpty()))
        return true; // the morph and supersize read their own texts; a redraw needs none
    if (!o.sources.isEmpty()) {
        for (const QString& file : o.sources)
            if (!ReadableFile(file, "source"))
                return false;
        // (opening a text raises the minimum word length to its shortest word: the sources
        // are read with the length the run starts from, each in its own mode)
        const int cut = s.form.value(Ctl::WordCutBar);
        for (qsizetype i = o.sources.size() - 1; i >= 0; --i) {
            AddRecentTextFile(s, o.sources[i]);
            if (!host.messages.isEmpty() || s.gen.TooFewLines)
                return false;
        }
        if (!SetAsUser(s, Ctl::WordCutBar, cut))
            return false;
        return SetAsUser(s, Ctl::SWCustom, 1) && SetAsUser(s, Ctl::CustomBar, int(o.sources.size()))
               && SetAsUser(s, Ctl::CBDual, 1);
    }
    if (IsWebAddress(o.input)) {
        s.form.setText(Ctl::URL, o.input);
        s.form.setChecked(Ctl::CBURL, true);
        URLChange(s);
        return true;
    }
    // A text that is not there is refused: the window's replacement text would make a picture
    // of other words under the name asked for.
    if (!QFileInfo::exists(o.input)) {
        err() << "verbolith-cli: no such text file: " << o.input << Qt::endl;
        return false;
    }
    s.text.TextFileName = o.input;
    OpenTextSource(s, o.input);
    return host.messages.isEmpty();
}

// The exclusion list of the command line: chosen as the window's "Open exclusion list" does
// (it becomes the first of the recent lists) and switched on.
// A language code in place of a file ("--exclusions fr") names the program's stop-word list of
// that language, unless a file of that name is there.
bool UseExclusionFile(Session& s, ScriptedHost& host, const QString& given)
{
    const QString stopWords = QFileInfo::exists(given) ? QString() : StopWordListFile(s.folders, given);
    const QString file = stopWords.isEmpty() ? given : stopWords;
    if (!ReadableFile(file, "exclusion list"))
        return false;
    AddRecentExclusionFile(s, file);
    if (!host.messages.isEmpty())
        return false;
    return SetAsUser(s, Ctl::CBExclude, 1);
}

int RunAnalyse(Session& s, ScriptedHost& host, const CliOptions& o)
{
    // The run itself builds the list: a run that keeps the layout takes the words a run
    // would place, without placing them.
    s.gen.KeepLayout = true;
    StartLexait(s);
    s.gen.KeepLayout = false;
    if (!host.messages.isEmpty() || !s.gen.AnalysisDone)
        return 1;
    for (int i = 1; i <= s.gen.WordAmount; ++i)
        out() << s.gen.RankedFreqs[i] << '\t' << s.gen.RankedWords[i] << '\n';
    Q_UNUSED(o);
    return 0;
}

QString Hex(std::uint32_t tcolor)
{
    // TColor 0x00BBGGRR as "RRGGBB"
    return QString::asprintf("%02X%02X%02X", tcolor & 0xFF, (tcolor >> 8) & 0xFF, (tcolor >> 16) & 0xFF);
}

bool RunPlacement(Session& s, ScriptedHost& host)
{
    StartLexait(s);
    return host.messages.isEmpty() && s.gen.AnalysisDone && s.gen.HasLexait && !s.canvas.ResultBitmap.isNull();
}

int RunMake(Session& s, ScriptedHost& host, const CliOptions& o)
{
    if (!RunPlacement(s, host))
        return 1;
    bool written = false;
    if (const auto vector = VectorFileOf(o.output)) {
        // the file keeps the name as typed (X.PDF stays X.PDF)
        written = (*vector == VectorFile::Pdf ? WritePdfFile(s, o.output) : WriteMetafileFile(s, o.output)) == VectorWrite::Written;
        if (!written) {
            err() << s.lang.message({Msg::TheTargetFileAppearsIn, Msg::PleaseCloseTheTargetFile}) << Qt::endl;
            return 1;
        }
    } else if (o.vectorSvg) {
        written = WriteVectorSvgFile(s, o.output);
    } else {
        // The picture goes to the writer without a copy (a 2A0 picture is 280 MB); the
        // options have checked the extension.
        QImage picture = std::move(s.canvas.ResultBitmap);
        s.canvas.ResultBitmap = QImage();
        written = WriteLexaitPicture(s, std::move(picture), o.output, PictureFormatForFile(o.output).value_or(PictureFormat::Png));
    }
    if (!written) {
        err() << SaveErrorText(s) << Qt::endl;
        return 1;
    }
    return 0;
}

// The layout of a saved run drawn on the canvas of the project (with TEXT, the run builds its
// word list too, as opening a project in the window does).
bool DrawSavedLayout(Session& s, ScriptedHost& host, const CliOptions& o)
{
    // a layout in the colours of a picture lies on a canvas of the picture's proportions
    if (s.form.checked(Ctl::SWPicture) && s.canvas.PictureImg.isNull()) {
        err() << ErrorLine(o.command, QStringLiteral("the layout was made with the colours of a picture: give that picture "
                                                     "with --picture FILE"))
              << Qt::endl;
        return false;
    }
    if (o.input.isEmpty()) {
        SetUpCanvas(s);
    } else {
        s.gen.KeepLayout = true;
        StartLexait(s);
        s.gen.KeepLayout = false;
        if (!host.messages.isEmpty())
            return false;
    }
    s.project.RawLayoutPath = QFileInfo(o.raw).absoluteFilePath();
    return ReadRawLayout(s);
}

// The picture of a saved layout: the canvas of the project, then the layout's words drawn on it.
int RunRedraw(Session& s, ScriptedHost& host, const CliOptions& o)
{
    if (!DrawSavedLayout(s, host, o))
        return 1;
    QImage picture = std::move(s.canvas.ResultBitmap);
    s.canvas.ResultBitmap = QImage();
    if (!WriteLexaitPicture(s, std::move(picture), o.output, PictureFormatForFile(o.output).value_or(PictureFormat::Png))) {
        err() << SaveErrorText(s) << Qt::endl;
        return 1;
    }
    return 0;
}

// The Lexait (a new run, or a saved layout drawn again) printed on A4 sheets of a PDF printer,
// through a temporary file in OUT's folder that becomes OUT only when the job is complete.
int RunPrint(Session& s, ScriptedHost& host, const CliOptions& o)
{
    if (o.raw.isEmpty() ? !RunPlacement(s, host) : !DrawSavedLayout(s, host, o))
        return 1;
    if (!CanPrint(s)) {
        err() << NothingToPrintText(s) << Qt::endl;
        return 1;
    }
    // No preview here: the area is square, so unequal page counts turn the sheets as the
    // window's square preview does; the scale is given in percent of the full size.
    PrintOptionsState st;
    st.AreaWidth = st.AreaHeight = 1;
    st.BaseScale = 1.0;
    st.ScaleMin = 10;
    st.ScaleMax = 100;
    st.ScalePosition = o.scale.value_or(100);
    st.Landscape = !o.portrait;
    st.PageFill = !o.center;
    st.PagesAcross = o.pagesAcross;
    st.PagesDown = o.pagesDown;

    PartFile pdf(o.toPdf);
    bool printed = false;
    if (!pdf.partName().isEmpty()) {
        // sheets of the chosen paper at a printer's high resolution, without margins
        QPdfWriter printer(pdf.partName());
        printer.setResolution(1200);
        printer.setTitle(QStringLiteral("Verbolith Print"));
        printer.setCreator(kPdfAuthor);
        printer.setPageSize(QPageSize(o.paper));
        printer.setPageMargins(QMarginsF(0, 0, 0, 0));
        printed = PrintBmp(s, printer, st) == PrintResult::Printed;
    }
    // the sheets replace OUT at once, or OUT stays as it was
    if (!printed || !pdf.commit(IsCompletePdf)) {
        err() << s.mtext(Msg::ThePictureCouldNotBe_348) << ' ' << pdf.target() << Qt::endl;
        return 1;
    }
    out() << pdf.target() << '\n';
    return 0;
}

int RunLayout(Session& s, ScriptedHost& host)
{
    if (!RunPlacement(s, host))
        return 1;
    QJsonArray placed;
    const auto& words = s.placement.PlacedWords;
    for (size_t i = 1; i < words.size(); ++i) {
        const TPlaced& t = words[i];
        QJsonObject w;
        w[QStringLiteral("X")] = t.X;
        w[QStringLiteral("Y")] = t.Y;
        w[QStringLiteral("Color")] = Hex(t.Color);
        w[QStringLiteral("Blend")] = Hex(t.Blend);
        w[QStringLiteral("Tekst")] = t.Tekst;
        w[QStringLiteral("FontID")] = t.FontID;
        w[QStringLiteral("FontSize")] = t.FontSize;
        w[QStringLiteral("Angle")] = static_cast<double>(t.Angle);
        w[QStringLiteral("Frequency")] = t.Frequency;
        w[QStringLiteral("Width")] = t.Width;
        w[QStringLiteral("Height")] = t.Height;
        w[QStringLiteral("Index")] = t.Index;
        w[QStringLiteral("Rank")] = s.placement.WordRanks[i];
        placed.append(w);
    }
    QJsonObject root;
    root[QStringLiteral("canvas")] = QJsonObject{{QStringLiteral("width"), s.canvas.CanvasWidth},
                                                 {QStringLiteral("height"), s.canvas.CanvasHeight}};
    root[QStringLiteral("background")] = Hex(s.canvas.BackColour);
    root[QStringLiteral("placed")] = placed;
    out() << QJsonDocument(root).toJson(QJsonDocument::Indented);
    return 0;
}

// Waits for a recording that has started: the encoder asks for its frames and reports its end
// through the event loop. 0 when the video was written (its name is printed).
// (A loop of processEvents(WaitForMoreEvents) is not enough: Qt's plain Unix dispatcher first
// delivers what is posted and then sleeps even when that was the encoder's last event, so the
// loop runs until a short check sees the recording over.)
int FinishRecording(Session& s, ScriptedHost& host)
{
    QEventLoop wait;
    QTimer check;
    check.setInterval(10);
    QObject::connect(&check, &QTimer::timeout, &wait, [&] {
        if (!s.anim.Recording)
            wait.quit();
    });
    check.start();
    if (s.anim.Recording)
        wait.exec();
    if (!host.messages.isEmpty() || !QFileInfo(s.anim.VideoFileName).isFile())
        return 1;
    out() << s.anim.VideoFileName << '\n';
    return 0;
}

// The animation recorded as a video: the word cloud is made at the video size, the save
// dialog is answered with OUT, and the run waits for the encoder to finish.
int RunVideo(Session& s, ScriptedHost& host, const CliOptions& o)
{
    s.form.setChecked(Ctl::CBUseVidSize, true);
    if (!RunPlacement(s, host))
        return 1;
    s.form.setValue(Ctl::CodecCombo, VideoCodecOf(o));
    if (o.effect) {
        s.form.setValue(Ctl::DynamicCombo, *o.effect);
        RunControlHandler(s, Ctl::DynamicCombo);
    }
    s.anim.MakeEncoder = MakeModuleEncoder;
    host.files.push_back(QFileInfo(o.output).absoluteFilePath());
    RecordAnimation(s);
    if (!s.anim.Recording)
        return 1; // refused, or the encoder could not start (the log says why)
    return FinishRecording(s, host);
}

// The texts morph one into the next, recorded as a video at the video size: one cycle over the
// list (the last text turns into the first too when the list loops).
int RunMorph(Session& s, ScriptedHost& host, const CliOptions& o)
{
    s.form.setChecked(Ctl::CBUseVidSize, true);
    for (const QString& file : o.files)
        AddMorphFile(s, QFileInfo(file).absoluteFilePath());
    s.anim.MakeEncoder = MakeModuleEncoder;
    s.form.setValue(Ctl::CodecCombo, VideoCodecOf(o));
    const int n = int(o.files.size());
    const int cycles = s.form.checked(Ctl::CBLoopPoems) ? n : n - 1;
    if (!RecordMorph(s, o.output, std::max(1, cycles)))
        return 1; // the message or the log says why
    return FinishRecording(s, host);
}

// The words of the ranked list grow into a cloud one by one, as the automatic mode takes them
// from its queue (without the timer's waiting and without the fly-in), until N words stand, the
// limits stop it, or a whole round of the queue places nothing.
int RunGrow(Session& s, ScriptedHost& host, const CliOptions& o)
{
    const int codec = VideoCodecOf(o);
    if (codec >= 0)
        s.form.setChecked(Ctl::CBUseVidSize, true);
    s.gen.KeepLayout = true;
    StartLexait(s);
    s.gen.KeepLayout = false;
    if (!host.messages.isEmpty() || !s.gen.AnalysisDone)
        return 1;
    if (codec >= 0) {
        s.form.setValue(Ctl::CodecCombo, codec);
        s.anim.MakeEncoder = MakeModuleEncoder;
        host.files.push_back(QFileInfo(o.output).absoluteFilePath());
        RecordGrowth(s, o.words.value_or(0));
        if (!s.anim.Recording)
            return 1;
        const int status = FinishRecording(s, host);
        s.LogActivity(QStringLiteral("Grown: %1 words placed, %2 missed").arg(s.gen.PlacedCount).arg(s.interactive.MissedCount));
        return status;
    }
    s.interactive.SkipFlyIn = true;
    ResetProViewerData(s);
    const int rows = s.form.ProPreGrid.rows() - 1;
    if (rows <= 0)
        return 1;
    const int wanted = o.words.value_or(s.form.value(Ctl::MaxPlacedBar));
    if (o.words)
        s.form.setValue(Ctl::MaxPlacedBar, s.form.maximum(Ctl::MaxPlacedBar));
    int idle = 0;
    while (s.gen.PlacedCount < wanted && CheckForPlacement(s) && idle <= rows + 1) {
        const int before = s.gen.PlacedCount;
        AddNewWordToMosaic(s);
        idle = s.gen.PlacedCount > before ? 0 : idle + 1;
    }
    s.LogActivity(QStringLiteral("Grown: %1 words placed, %2 missed").arg(s.gen.PlacedCount).arg(s.interactive.MissedCount));
    QImage picture = s.canvas.ResultBitmap;
    if (!WritePicture(std::move(picture), o.output, PictureFormatForFile(o.output).value_or(PictureFormat::Png))) {
        err() << SaveErrorText(s) << Qt::endl;
        return 1;
    }
    return s.gen.PlacedCount > 0 ? 0 : 1;
}

// FILE's frequency file written beside it, as the supersize panel's Start does (without making
// it the current text); prints the number of distinct words.
int RunSuperSize(Session& s, const CliOptions& o)
{
    if (!ReadableFile(o.input, "text file"))
        return 1;
    if (o.noExclusionChars)
        SuperState::of(s).CBAppyExclChars = false;
    const QString input = QFileInfo(o.input).absoluteFilePath();
    SuperSizeJob job(input, SuperFrequencyFileName(input), SuperRemoveCharacters(ReadRunControls(s.form), !o.noExclusionChars));
    if (job.start())
        job.wait();
    switch (job.result().outcome) {
    case SuperResult::Outcome::Written:
        out() << job.result().uniqueWords << '\n';
        return 0;
    case SuperResult::Outcome::CannotRead:
        err() << s.lang.message({Msg::TheSupersizeFileCannotBe}).trimmed() << ": " << o.input << Qt::endl;
        return 1;
    case SuperResult::Outcome::NotText:
        err() << s.lang.message({Msg::ThisFileHoldsNoText}).trimmed() << ": " << o.input << Qt::endl;
        return 1;
    case SuperResult::Outcome::Changed:
        err() << s.lang.message({Msg::TheSupersizeFileChangedWhile}).trimmed() << ": " << o.input << Qt::endl;
        return 1;
    case SuperResult::Outcome::CannotSpill:
        err() << s.lang.message({Msg::TheTemporaryFolderHasNo}).trimmed() << ": " << QDir::tempPath() << Qt::endl;
        return 1;
    default:
        err() << s.lang.message({Msg::TheFrequencyFileCannotBe}).trimmed() << ": " << job.outputFile() << Qt::endl;
        return 1;
    }
}

// One short run: memory it frees stays with the process for its next allocations instead of
// going back to the system, and the heap is reserved at once and backed by large pages where
// the system allows them, so a large text's millions of small allocations are not each
// faulted in page by page (the reservation is address space; only what is used is memory).
void KeepFreedMemoryInLargePages()
{
    constexpr size_t kReserve = size_t(512) << 20;
    constexpr uintptr_t kLargePage = uintptr_t(2) << 20;
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    mallopt(M_TOP_PAD, static_cast<int>(kReserve));
    // one allocation the heap cannot hold yet makes it grow by the reservation
    void* grow = malloc(16 << 20);
    if (!grow)
        return;
    const auto from = (reinterpret_cast<uintptr_t>(grow) + kLargePage - 1) & ~(kLargePage - 1);
    const auto to = reinterpret_cast<uintptr_t>(sbrk(0)) & ~(kLargePage - 1);
    free(grow);
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

} // namespace

int main(int argc, char** argv)
{
    // One short run: memory it frees stays with the process for its next allocations instead
    // of going back to the system and being faulted in again (a large text allocates and frees
    // much on its way through the analysis).
    KeepFreedMemoryInLargePages();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QByteArray dir = QDir::tempPath().toUtf8() + "/verbolith-runtime-" + QByteArray::number(getuid());
        QDir().mkpath(QString::fromUtf8(dir));
        QFile::setPermissions(QString::fromUtf8(dir), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", dir);
    }
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    if (args.size() == 1 && (args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h"))) {
        out() << CliUsage();
        return 0;
    }
    if (args.size() == 1 && args[0] == QLatin1String("--version")) {
        out() << CliVersion() << '\n';
        return 0;
    }
    QString error;
    const auto options = ParseCliOptions(args, &error);
    if (!options) {
        err() << ErrorLine(args.value(0), error) << Qt::endl;
        return 2;
    }
    const CliOptions& o = *options;
    if (o.command == QLatin1String("help")) {
        out() << (o.input.isEmpty() ? CliUsage() : CommandHelp(o.input));
        return 0;
    }

    ScriptedHost host;
    host.onMessage = [](MessageKind, const QString& text) { err() << text << Qt::endl; };
    // The session lives until the process ends: a large text leaves hundreds of thousands of
    // lines, words and grid cells in it, and freeing them one by one just before the process
    // gives all its memory back at once would only cost time.
    Session& s = *new Session(host);
    SetUpSession(s);
    if (o.seed)
        s.seed(*o.seed);
    // The program's start, the same steps as the window's creation and first showing: the
    // data folder (set up at the first start), the settings, the languages, the default
    // project, the fonts and the current text, so every command begins from the state the
    // window has once it is shown. What that start reported has been shown already.
    if (!StartProgram(s))
        return 1;
    FirstShow(s);
    host.messages.clear();
    if (o.command == QLatin1String("controls")) {
        out() << ControlsListing(s, o.json);
        out().flush();
        std::fflush(nullptr);
        _exit(0);
    }
    if (!o.project.isEmpty() && !QFileInfo(o.project).isFile()) {
        err() << "verbolith-cli: no such project file: " << o.project << Qt::endl;
        return 2;
    }
    if (!o.raw.isEmpty() && !QFileInfo(o.raw).isFile()) {
        err() << "verbolith-cli: no such layout file: " << o.raw << Qt::endl;
        return 2;
    }

    // Every file the command writes goes into a folder that is there: a refusal comes before
    // anything is made or written.
    for (const QString& file : {o.output, o.saveRaw, o.saveProject, o.toPdf}) {
        const QString folder = QFileInfo(file).absolutePath();
        if (file.isEmpty() || QFileInfo(folder).isDir())
            continue;
        const QString failure = o.command == QLatin1String("print") ? s.mtext(Msg::ThePictureCouldNotBe_348) : s.mtext(Msg::ErrorInSavingTheFile);
        err() << failure.trimmed() << " The folder " << folder << " does not exist." << Qt::endl;
        return 1;
    }

    // The text first, as a user opens it in the window; a project is opened with the text in
    // place (loading a text moves the amount to its number of unique words).
    if (!OpenCommandLineText(s, host, o))
        return 1;
    if (!o.project.isEmpty() && !LoadProject(s, QFileInfo(o.project).absoluteFilePath())) {
        err() << "verbolith-cli: the project could not be read: " << o.project << Qt::endl;
        return 1;
    }

    // The project is the base; every option of the command line overrides it, in this order:
    // the masks, the palette, the exclusion list, then the --set overrides as given.
    const bool maskOptions = !o.mask.isEmpty() || !o.picture.isEmpty() || !o.psd.isEmpty();
    int maskStatus = 1;
    const bool masksApplied = ApplyMaskOptions(s, o, &maskStatus);
    // like the program at its end: the working mask file goes
    struct WorkingMaskCleanup {
        Session& s;
        bool active;
        ~WorkingMaskCleanup()
        {
            if (active)
                DeleteWorkingMask(s.folders);
        }
    } cleanup{s, maskOptions};
    if (!masksApplied)
        return maskStatus;
    if (!o.palette.isEmpty()) {
        const int index = s.form.items(Ctl::GifColorCombo).indexOf(o.palette);
        if (index < 0) {
            err() << "verbolith-cli: no palette named \"" << o.palette << "\"; the palettes are: "
                  << s.form.items(Ctl::GifColorCombo).join(QStringLiteral(", ")) << Qt::endl;
            return 2;
        }
        s.form.setValue(Ctl::GifColorCombo, index);
        RunControlHandler(s, Ctl::GifColorCombo);
        s.form.setChecked(Ctl::SWDefault, true);
        RunControlHandler(s, Ctl::SWDefault);
    }
    if (!o.exclusions.isEmpty() && !UseExclusionFile(s, host, o.exclusions))
        return 1;
    if (!ApplyPlainOptions(s, o, &error)) {
        err() << ErrorLine(o.command, error) << Qt::endl;
        return 2;
    }
    if (!ApplySets(s, o))
        return 2;
    SetFontSize(s);

    int status = 0;
    if (o.command == QLatin1String("supersize"))
        status = RunSuperSize(s, o);
    else if (o.command == QLatin1String("analyse"))
        status = RunAnalyse(s, host, o);
    else if (o.command == QLatin1String("make"))
        status = RunMake(s, host, o);
    else if (o.command == QLatin1String("video"))
        status = RunVideo(s, host, o);
    else if (o.command == QLatin1String("grow"))
        status = RunGrow(s, host, o);
    else if (o.command == QLatin1String("morph"))
        status = RunMorph(s, host, o);
    else if (o.command == QLatin1String("redraw"))
        status = RunRedraw(s, host, o);
    else if (o.command == QLatin1String("print"))
        status = RunPrint(s, host, o);
    else
        status = RunLayout(s, host);
    if (const std::optional<int> asked = WordsAskedFor(o); status == 0 && asked && s.gen.AnalysisDone && s.gen.WordAmount < *asked)
        err() << QStringLiteral("verbolith-cli: the text gives %1 words, fewer than the %2 asked for").arg(s.gen.WordAmount).arg(*asked)
              << Qt::endl;
    if (status == 0 && !o.saveRaw.isEmpty()) {
        s.project.RawLayoutPath = QFileInfo(o.saveRaw).absoluteFilePath();
        if (!WriteRawLayout(s)) {
            err() << s.lang.message({Msg::ERRORInSavingTheFile, Msg::VerbolithCouldNotSaveThe}) << Qt::endl;
            status = 1;
        }
    }
    if (status == 0 && !o.saveProject.isEmpty()) {
        QString base = QFileInfo(o.saveProject).absoluteFilePath();
        if (base.endsWith(QLatin1String(".mpr"), Qt::CaseInsensitive))
            base.chop(4);
        if (!SaveProject(s, base)) {
            err() << s.lang.message({Msg::ERRORInSavingTheFile, Msg::VerbolithCouldNotSaveThe}) << Qt::endl;
            status = 1;
        }
    }
    if (o.log)
        for (const QString& line : host.logLines)
            out() << line << '\n';
    if (cleanup.active) {
        DeleteWorkingMask(s.folders);
        cleanup.active = false;
    }
    // Everything is written: the process ends here, without first taking the application, its
    // plugins and the font caches apart piece by piece (the system frees it all at once).
    out().flush();
    err().flush();
    std::fflush(nullptr);
    _exit(status);
}
