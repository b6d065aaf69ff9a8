#include "RunTimeLists.h"

#include "session/Session.h"

void FillRunTimeLists(Session& s)
{
    QStringList sizes;
    for (int i = 0; i < 4; ++i)
        sizes << s.itext(195 + i) + QLatin1Char(' ') + s.itext(199);
    for (int i = 0; i < 4; ++i)
        sizes << s.itext(195 + i) + QLatin1Char(' ') + s.itext(200);
    sizes << s.itext(201);
    s.form.setItems(Ctl::SizeEngineCombo, sizes);
    QStringList quality;
    for (int k = 157; k <= 162; ++k)
        quality << s.itext(k);
    s.form.setItems(Ctl::QualityCombo, quality);
    s.form.setItems(Ctl::OptimCombo, {s.itext(138), s.itext(139), s.itext(140)});
}
