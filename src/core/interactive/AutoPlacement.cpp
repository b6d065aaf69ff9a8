/*
 * Feeds the ranked words of the list to the growing cloud one at a time on a timer. AutoPlacement
 * sets up the canvas when nothing is placed yet, StartAutoPlacement connects and paces the timer,
 * and a tick reaches PlaceTheWord through AddNewWordToMosaic. Ticks read only ProPreGrid, so
 * InitiateAutoPlacement has to fill it from StringGrid first. The switch SWAutoPlace,
 * gen.PlacedCount and gen.RunActive are shared with WordGrowth, which raises the count and holds
 * RunActive while it places a word.
 */
#include "AutoPlacement.h"

#include "animation/AnimationPlayer.h"
#include "engine/GenerationRun.h"
#include "engine/PlacedWords.h"
#include "interactive/WordGrowth.h"
#include "session/Session.h"

namespace {

bool QueueHasWords(const Session& s)
{
    const TextGrid& queue = s.form.ProPreGrid;
    return queue.rows() > 1 && !queue.cell(1, 1).isEmpty();
}

void StopTimer(Session& s)
{
    s.interactive.AnimTimer.stop();
}

} // namespace

void ActivateProFeature(Session& s)
{
    const bool on = s.form.checked(Ctl::SWAutoPlace);
    if (QueueHasWords(s)) {
        if (on)
            s.form.setChecked(Ctl::SWMorph, false);
        // Called for off as well as on: AutoPlacement reads the switch itself and stops the timer
        // when it is off.
        AutoPlacement(s);
        return;
    }
    if (on)
        s.host.showMessage(MessageKind::Information, s.lang.message({Msg::ThereAreNoWordsIn}));
    s.form.setChecked(Ctl::SWAutoPlace, false);
    StopTimer(s);
}

void AutoPlacement(Session& s)
{
    InteractiveState& st = s.interactive;
    const bool on = s.form.checked(Ctl::SWAutoPlace);
    if (on && !st.AnimTimer.isActive()) {
        if (s.gen.PlacedCount <= 0) {
            s.gen.KeepLayout = true;
            StartLexait(s);
            s.gen.KeepLayout = false;
        }
        StartAutoPlacement(s);
    }
    if (on)
        st.AnimTimer.start();
    else
        StopTimer(s);
    s.host.processEvents();
}

void StartAutoPlacement(Session& s)
{
    InteractiveState& st = s.interactive;
    if (s.gen.PlacedCount < 0)
        s.gen.PlacedCount = 0;
    // Ticks return at once while RunActive is set, so a flag left over from a run would hold up
    // the queue.
    s.gen.RunActive = false;
    if (s.gen.PlacedCount == 0)
        InitiateAutoPlacement(s);
    // Connected once only; a second connection would add two words per tick.
    if (!st.TimerConnected) {
        QObject::connect(&st.AnimTimer, &QTimer::timeout, [&s] { AddNewWordToMosaic(s); });
        st.TimerConnected = true;
    }
    // The bar counts words per minute: 20 gives 60000 / 20 = 3000 ms between ticks. The lower
    // bound of 1 avoids a division by zero.
    st.AnimTimer.setInterval(RoundHalfEven(60000.0 / std::max(1, s.form.value(Ctl::ProFreqBar))));
    if (s.form.checked(Ctl::SWAutoPlace))
        st.AnimTimer.start();
    ShowAnimationView(s, true);
    s.host.processEvents();
}

void InitiateAutoPlacement(Session& s)
{
    FormModel& f = s.form;
    InteractiveState& st = s.interactive;
    // what the growing cloud changes of the main settings comes back at the next normal run
    HoldControls(s, HeldMode::Growth);
    // the canvas and maps of the last run, emptied (the list stays as it is)
    const bool keep = s.gen.KeepLayout;
    s.gen.KeepLayout = true;
    CanvasState& c = s.canvas;
    if (c.ProbabilityMap.isNull() || c.CanvasWidth <= 0) {
        StartLexait(s);
    }
    s.gen.KeepLayout = keep;
    EmptyGrowthPicture(s);
    f.setChecked(Ctl::CBDual, false);
    f.setChecked(Ctl::RBMask1, true);
    const TextGrid& words = f.StringGrid;
    // Only the first two columns are copied; the two empty ones later receive the font size and
    // the use count from PlaceTheWord.
    std::vector<QStringList> rows;
    for (int r = 1; r < words.rows(); ++r)
        rows.push_back({words.cell(r, 0), words.cell(r, 1), QString(), QString()});
    f.ProPreGrid.setRows(1);
    f.ProPreGrid.replaceRows(1, std::move(rows));
    st.QueuePosition = 0;
    st.MissedCount = 0;
}

void AddNewWordToMosaic(Session& s)
{
    InteractiveState& st = s.interactive;
    // The fly-in handles events, so a tick can arrive while the previous word is still being
    // placed; that tick is dropped.
    if (s.gen.PlacedCount < 0 || s.gen.RunActive)
        return;
    const int rows = s.form.ProPreGrid.rows() - 1;
    if (st.QueuePosition > rows)
        st.QueuePosition = 0;
    if (CheckForPlacement(s)) {
        const QString word = s.form.ProPreGrid.cell(st.QueuePosition + 1, 1);
        // Raised before placing because PlaceTheWord writes its results to row QueuePosition: the
        // first word is read from row 0 + 1, and its size goes to row 1.
        ++st.QueuePosition;
        PlaceTheWord(s, word, true);
    } else {
        s.form.setChecked(Ctl::SWAutoPlace, false);
        StopTimer(s);
    }
}

void ResetProViewer(Session& s)
{
    if (!QueueHasWords(s) || s.host.askYesNo(s.mtext(Msg::AreYouSureToReset) + QLatin1Char('\n') + s.mtext(Msg::ThisCannotBeUndone_157)))
        ResetProViewerData(s);
    s.form.setText(Ctl::ProResetBtn, s.itext(Ui::Reset));
}

void ResetProViewerData(Session& s)
{
    s.form.setChecked(Ctl::SWAutoPlace, false);
    StopTimer(s);
    s.gen.PlacedCount = 0;
    s.gen.RunActive = false;
    s.interactive.QueuePosition = 0;
    InitiateAutoPlacement(s);
    ShowGrowthLimits(s); // the counts start again
}
