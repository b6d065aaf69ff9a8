#pragma once
// A session with morph texts in its list, set up for quick cycles (no lead, no waits).

#include "TestSupport.h"

#include "morph/MorphCycle.h"
#include "morph/MorphFrames.h"
#include "morph/MorphLayout.h"
#include "morph/MorphTexts.h"

struct MorphSession : TestSession {
    MorphSession()
    {
        Session& m = s();
        m.form.setChecked(Ctl::CBMorphLead, false);
        m.form.setChecked(Ctl::CBMorphStatic, false);
        m.form.setChecked(Ctl::CBShowMShape, false);
        m.form.setChecked(Ctl::CBAutoFontSize, false);
        m.form.setValue(Ctl::CanvasSizeBar, 1);
    }
    // Writes the text as a file and adds it to the list, checked.
    QString add(const QString& name, const QString& text)
    {
        const QString path = writeText(name, text);
        AddMorphFile(s(), path);
        return path;
    }
    // Frames of the prepared cycle until its end; the sum of their times in `ms`.
    int runFrames(long long* ms = nullptr)
    {
        int frames = 0;
        long long total = 0;
        for (int hold; (hold = NextMorphFrame(s())) >= 0; ++frames)
            total += hold;
        if (ms)
            *ms = total;
        return frames;
    }
};

inline QString Repeat(const QString& line, int lines)
{
    QStringList out;
    for (int i = 0; i < lines; ++i)
        out << line;
    return out.join('\n');
}
