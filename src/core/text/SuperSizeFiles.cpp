/*
 * Runs the conversion of a supersize text file into a word-frequency file and shows it in a panel.
 * Choosing a file only stores its path; the start button's handler then creates a SuperSizeJob,
 * whose signals write the log and the gauge. One SuperState per form holds the panel's data and
 * the jobs: Job is the current one, Jobs also keeps cancelled ones until they finish. A job that
 * ends while still current goes through Finished, which reports the outcome and resets the panel.
 */
#include "SuperSizeFiles.h"

#include "session/Session.h"
#include "text/RecentFiles.h"
#include "text/SuperSizeJob.h"
#include "text/SuperState.h"
#include "text/WordAnalysis.h"

#include <QDir>
#include <QFileInfo>
#include <QTime>
#include <QTimer>
#include <algorithm>
#include <exception>

// Creates the state on first use as a direct child of the form, which then owns and deletes it.
// find() below only looks, and gives null when nothing has been created yet.
SuperState& SuperState::of(Session& s)
{
    if (auto* state = s.form.findChild<SuperState*>(QString(), Qt::FindDirectChildrenOnly))
        return *state;
    auto* state = new SuperState(&s.form);
    return *state;
}

const SuperState* SuperState::find(const Session& s) { return s.form.findChild<SuperState*>(QString(), Qt::FindDirectChildrenOnly); }

// Jobs also holds cancelled jobs that have not finished yet, so these go too; Job points to one of
// the list and needs no delete of its own.
SuperState::~SuperState()
{
    for (SuperSizeJob* job : Jobs)
        delete job;
}

namespace {

// A line of the panel's log: the time, a blank and the text.
QString Stamped(const QString& text) { return QTime::currentTime().toString(QStringLiteral("hh:mm:ss ")) + text; }

void Log(Session& s, const QString& text)
{
    SuperState& st = SuperState::of(s);
    st.SuperList.append(Stamped(text));
    st.changed();
}

// " %s: %d" and " %s: %s"
QString Valued(const Session& s, int key, const QString& value) { return s.mtext(key) + QStringLiteral(": ") + value; }

// The stage's line that its progress rewrites in place.
void StartProgressLine(Session& s, int key)
{
    Log(s, s.mtext(key));
    SuperState& st = SuperState::of(s);
    // Log has just appended the line, so the last index is its place: with 3 lines in the list, 2.
    st.ProgressLine = int(st.SuperList.size()) - 1;
}

void ShowProgress(Session& s, int key, int percent)
{
    SuperState& st = SuperState::of(s);
    // Without a valid line, as after a reset sets -1, only the gauge moves.
    if (st.ProgressLine >= 0 && st.ProgressLine < st.SuperList.size())
        st.SuperList[st.ProgressLine] = Stamped(Valued(s, key, QString::number(percent)) + QLatin1Char('%'));
    st.SuperGauge = percent;
    st.changed();
}

// The button is ready for the next conversion.
void ResetPanel(Session& s)
{
    SuperState& st = SuperState::of(s);
    st.ProgressLine = -1;
    st.SuperGauge = 0;
    st.SuperStartBtn = s.itext(Ui::Start);
    st.changed();
}

// Compares cleaned absolute paths without resolving links: "a/../b.txt" and "b.txt" match, a
// symbolic link and its target do not.
bool SameFile(const QString& a, const QString& b)
{
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

// The new frequency file becomes the current text source through the recent text files, as
// if the user had opened it. Not while a run is making a picture from the current text: then
// it waits for the run's end.
void MakeCurrentSource(Session& s, const QString& fileName)
{
    if (s.gen.StartBusy || s.gen.RunActive) {
        // Tries again every 250 ms until the run is over. The form as context drops the timer when
        // the form goes; the name is copied because the caller's string may be gone by then.
        QTimer::singleShot(250, &s.form, [&s, fileName] { MakeCurrentSource(s, fileName); });
        return;
    }
    bool added = false;
    try {
        s.text.OpenDialogFileName = fileName;
        // OwnResultFile is set only while the file is being added, so it is cleared on the
        // exception path as well.
        s.text.OwnResultFile = fileName;
        AddRecentTextFile(s, fileName);
        s.text.OwnResultFile.clear();
        // Success is judged by whether the file really became the text source, not by the call
        // returning.
        added = SameFile(s.text.TextFileName, fileName);
    } catch (const std::exception&) {
        s.text.OwnResultFile.clear();
        added = false;
    }
    if (added)
        Log(s, s.mtext(Msg::TheNewTextFileIs));
    else
        s.LogActivity(QStringLiteral("Error in adding and opening the supertext file to the file list"));
}

// Called by the finished handler and, when a job cannot start, directly by ConvertSuperFile, so
// both ways report and reset the panel alike.
void Finished(Session& s, const SuperResult& r, const QString& output)
{
    SuperState& st = SuperState::of(s);
    st.SuperRunning = false;
    switch (r.outcome) {
    case SuperResult::Outcome::Written:
        Log(s, Valued(s, 164, QString::number(r.uniqueWords)));
        Log(s, s.mtext(Msg::CreatingFrequenciesData));
        st.SuperGauge = 0;
        Log(s, s.mtext(Msg::FrequencyDataSaved));
        Log(s, s.mtext(Msg::Done));
        st.ProgressLine = -1;
        MakeCurrentSource(s, output);
        if (st.CBOpenFreqFile)
            s.host.openWithDesktop(output);
        break;
    case SuperResult::Outcome::Cancelled:
        break;
    case SuperResult::Outcome::CannotRead:
    case SuperResult::Outcome::NotText:
    case SuperResult::Outcome::Changed:
    case SuperResult::Outcome::CannotWrite:
    case SuperResult::Outcome::CannotSpill: {
        const int key = r.outcome == SuperResult::Outcome::CannotRead ? 330
                        : r.outcome == SuperResult::Outcome::NotText ? 503
                        : r.outcome == SuperResult::Outcome::Changed ? 332
                        : r.outcome == SuperResult::Outcome::CannotSpill ? 530
                                                                          : 331;
        Log(s, s.mtext(key));
        s.warn({key});
        break;
    }
    }
    ResetPanel(s);
}

} // namespace

QString SuperFrequencyFileName(const QString& superFile)
{
    const QFileInfo info(superFile);
    const QString name = info.fileName();
    // Only the last extension is cut: "a.b.txt" gives "a.b_Freq.txt", and a name without a dot is
    // kept whole.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot >= 0 ? name.left(dot) : name;
    return info.dir().filePath(base + QStringLiteral("_Freq.txt"));
}

QString SuperRemoveCharacters(const RunControls& rc, bool applyExclusionCharacters)
{
    if (!applyExclusionCharacters)
        return QStringLiteral("\t");
    // The exclusion characters as for any text: the colon that a current data file keeps is
    // removed here too (a word ending in a colon would turn its line into "word:: 12", which
    // reads back as a count of 0).
    return ChosenExclusionCharacters(rc) + QStringLiteral("'\t");
}

void SuperTextFile(Session& s)
{
    FileDialogRequest request;
    request.title = s.itext(Ui::OpenSupersizeFile);
    request.folder = s.folders.PersonalDocuments;
    request.filters = {QStringLiteral("Text files (*.txt)"), QStringLiteral("All files (*)")};
    const QString chosen = s.host.chooseOpenFile(request);
    if (chosen.isEmpty())
        return;
    SuperState& st = SuperState::of(s);
    st.SuperFileName = chosen;
    const QString name = QFileInfo(chosen).fileName();
    st.SuperEdit = name;
    Log(s, QStringLiteral("Supersize file (\"%1\") opened").arg(name));
}

// The same button starts and cancels; SuperRunning decides which.
void AnalyseSuperFile(Session& s)
{
    SuperState& st = SuperState::of(s);
    if (st.SuperRunning) {
        st.SuperRunning = false;
        if (st.Job) {
            // it ends on its own thread and writes nothing
            st.Job->cancel();
            // With Job cleared, the finished handler sees that the job is no longer current and
            // leaves the panel alone; the job stays in Jobs until then.
            st.Job = nullptr;
        }
        Log(s, s.mtext(Msg::TheSuperFileCanceledBy));
        ResetPanel(s);
        return;
    }
    if (st.SuperFileName.isEmpty() || !QFileInfo(st.SuperFileName).isFile())
        return;
    st.SuperStartBtn = s.mtext(Msg::Cancel);
    st.SuperList.clear();
    st.changed();
    if (!ConvertSuperFile(s))
        ResetPanel(s);
}

bool ConvertSuperFile(Session& s)
{
    SuperState& st = SuperState::of(s);
    const QString output = SuperFrequencyFileName(st.SuperFileName);
    const QString chars = SuperRemoveCharacters(ReadRunControls(s.form), st.CBAppyExclChars);
    Log(s, Valued(s, 113, chars));
    auto* job = new SuperSizeJob(st.SuperFileName, output, chars);
    QObject::connect(job, &SuperSizeJob::stageReached, job, [&s](SuperStage stage, qint64 value) {
        switch (stage) {
        case SuperStage::Lines:
            Log(s, Valued(s, 114, QString::number(value)));
            StartProgressLine(s, 115);
            break;
        case SuperStage::Sorting:
            Log(s, s.mtext(Msg::WordSortingStartedCanTake));
            break;
        case SuperStage::Counting:
            Log(s, s.mtext(Msg::WordSortingCompleted));
            StartProgressLine(s, 118);
            SuperState::of(s).SuperGauge = 0;
            break;
        default:
            break;
        }
    });
    QObject::connect(job, &SuperSizeJob::progressed, job, [&s](SuperStage stage, int percent) {
        ShowProgress(s, stage == SuperStage::Counting ? 118 : 115, percent);
    });
    QObject::connect(job, &SuperSizeJob::finished, job, [&s, job](const SuperResult& r) {
        SuperState& state = SuperState::of(s);
        // Out of Jobs first, so that neither the destructor nor WaitForSuperFile meets the job
        // again. deleteLater is used because this runs in a handler of the job's own signal.
        state.Jobs.erase(std::remove(state.Jobs.begin(), state.Jobs.end(), job), state.Jobs.end());
        job->deleteLater();
        if (state.Job != job)
            return; // cancelled: the panel said so when Cancel was pressed
        state.Job = nullptr;
        Finished(s, r, job->outputFile());
    });
    if (!job->start()) {
        // The result is copied before the job is deleted; the job has not entered Jobs yet, so
        // nothing else points to it.
        const SuperResult r = job->result();
        delete job;
        Finished(s, r, output);
        return false;
    }
    st.Jobs.push_back(job);
    st.Job = job;
    st.SuperRunning = true;
    return true;
}

void WaitForSuperFile(Session& s)
{
    SuperState& st = SuperState::of(s);
    // Only the finished handler removes a job from Jobs, so the loop goes on until it has run for
    // each one, cancelled ones included.
    while (!st.Jobs.empty())
        st.Jobs.front()->wait();
}
