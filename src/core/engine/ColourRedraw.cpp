/*
 * Gives the colour routines a panel and random draws bound to the session, then logs their changes
 * and redraws the picture.
 */
#include "ColourRedraw.h"

#include "engine/PlacedWordEditing.h"
#include "session/Session.h"

ColourPanel ColourPanelOf(Session& s)
{
    return ColourPanel{s.form, s.colours, s.lang, s.folders, s.canvas.BackColour, s.StartupFinished, s.gen.HasLexait,
                       s.gen.KeepLayout};
}

std::function<int(int)> ColourDraws(Session& s)
{
    // The lambda holds the session by reference, so the session must outlive it.
    return [&s](int n) { return s.random(n); };
}

void ShowColourChange(Session& s, const ColourChange& change)
{
    for (const QString& line : change.logLines)
        s.LogActivity(line);
    for (const ColourChange::Redraw& r : change.redraws) {
        if (!s.gen.HasLexait)
            continue;
        if (!r.keepCustomColours) {
            RedrawLexait(s, r.sender);
            continue;
        }
        // the words keep the colours just given to them
        s.colours.KeepCustomColors = true;
        RedrawLexait(s, r.sender);
        // Lowered at once, so that the next redraw in the list starts without it.
        s.colours.KeepCustomColors = false;
    }
}
