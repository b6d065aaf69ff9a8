/*
 * Builds the items of the form's combo boxes from the session's numbered texts and hands each
 * finished list to the form in one call. Items are put together in a fixed order, so an entry's
 * index follows from the loops here. FillEffectLists also prints that index in front of each entry
 * but the first, which ties the visible number to the position.
 */
#include "RunTimeLists.h"

#include "session/Session.h"

void FillRunTimeLists(Session& s)
{
    QStringList sizes;
    // Four texts with ending 199 take indexes 0 to 3, the same four with ending 200 take 4 to 7,
    // and text 201 is index 8.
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

void FillEffectLists(Session& s)
{
    const QString dash = QStringLiteral(" - ");
    QStringList effects;
    effects << s.itext(251);
    // Entry 0 is already in, so p = 4, m = 9 gives number 50 at index 50. The later loops print
    // the list's size before appending, which continues with 51.
    for (int p = 0; p < 5; ++p)
        for (int m = 0; m < 10; ++m)
            effects << QString::asprintf("%2d. ", 10 * p + m + 1) + s.itext(252 + m) + dash + s.itext(262 + p);
    for (int k = 267; k <= 271; ++k)
        effects << QString::asprintf("%2d. ", int(effects.size())) + s.itext(k);
    for (int d = 0; d < 4; ++d)
        effects << QString::asprintf("%2d. ", int(effects.size())) + s.itext(277) + dash + s.itext(273 + d);
    for (int d = 0; d < 4; ++d)
        effects << QString::asprintf("%2d. ", int(effects.size())) + s.itext(272) + dash + s.itext(273 + d);
    // The copy is taken at 64 entries: both lists agree on 0 to 63 and number their own additions
    // from 64.
    QStringList morph = effects;
    for (int inOut = 0; inOut < 2; ++inOut)
        for (int p = 0; p < 4; ++p)
            effects << QString::asprintf("%2d. ", int(effects.size())) + s.itext(278) + dash + s.itext(262 + p)
                           + QStringLiteral(" (3D ") + s.itext(inOut == 0 ? 279 : 280) + QLatin1Char(')');
    morph << QString::asprintf("%2d. ", int(morph.size())) + s.itext(360);
    morph << QString::asprintf("%2d. ", int(morph.size())) + s.itext(361);
    for (int v = 1; v <= 6; ++v)
        morph << QString::asprintf("%2d. ", int(morph.size())) + s.itext(281) + QLatin1Char(' ') + s.itext(366)
                     + QString::asprintf(" %d", v);
    morph << QString::asprintf("%2d. ", int(morph.size())) + s.itext(281) + QLatin1Char(' ') + s.itext(367);
    QStringList maskPaths{s.itext(251)};
    for (int k = 0; k < 6; ++k)
        maskPaths << QString::asprintf("%2d. ", k + 1) + s.itext(326 + k);
    s.form.setItems(Ctl::DynamicCombo, effects);
    s.form.setItems(Ctl::MorphPathCombo, morph);
    s.form.setItems(Ctl::MaskPathCombo, maskPaths);
}
