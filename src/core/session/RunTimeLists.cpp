#include "RunTimeLists.h"

#include "session/Session.h"

#include <initializer_list>

namespace {

// The pieces joined into one string, made in one piece (the lists hold about 160 such items,
// remade at every language change).
QString Joined(std::initializer_list<QStringView> parts)
{
    qsizetype size = 0;
    for (QStringView p : parts)
        size += p.size();
    QString out;
    out.reserve(size);
    for (QStringView p : parts)
        out.append(p);
    return out;
}

// "%2d. ": the number right-aligned in two places, a full stop and a blank.
QString Numbered(int n, std::initializer_list<QStringView> parts)
{
    QString number = QString::number(n);
    if (number.size() < 2)
        number.prepend(QLatin1Char(' '));
    number.append(QLatin1String(". "));
    qsizetype size = number.size();
    for (QStringView p : parts)
        size += p.size();
    number.reserve(size);
    for (QStringView p : parts)
        number.append(p);
    return number;
}

} // namespace

void FillRunTimeLists(Session& s)
{
    const QString blank = QStringLiteral(" ");
    QStringList sizes;
    sizes.reserve(9);
    for (int i = 0; i < 4; ++i)
        sizes << Joined({s.itext(195 + i), blank, s.itext(199)});
    for (int i = 0; i < 4; ++i)
        sizes << Joined({s.itext(195 + i), blank, s.itext(200)});
    sizes << s.itext(201);
    s.form.setItems(Ctl::SizeEngineCombo, sizes);
    QStringList quality;
    for (int k = 157; k <= 162; ++k)
        quality << s.itext(k);
    s.form.setItems(Ctl::QualityCombo, quality);
    s.form.setItems(Ctl::OptimCombo, {s.itext(138), s.itext(139), s.itext(140), s.itext(521)});
}

void FillEffectLists(Session& s)
{
    const QString dash = QStringLiteral(" - ");
    QStringList effects;
    effects.reserve(72);
    effects << s.itext(251);
    for (int p = 0; p < 5; ++p)
        for (int m = 0; m < 10; ++m)
            effects << Numbered(10 * p + m + 1, {s.itext(252 + m), dash, s.itext(262 + p)});
    for (int k = 267; k <= 271; ++k)
        effects << Numbered(int(effects.size()), {s.itext(k)});
    for (int d = 0; d < 4; ++d)
        effects << Numbered(int(effects.size()), {s.itext(277), dash, s.itext(273 + d)});
    for (int d = 0; d < 4; ++d)
        effects << Numbered(int(effects.size()), {s.itext(272), dash, s.itext(273 + d)});
    QStringList morph = effects;
    morph.reserve(73);
    for (int inOut = 0; inOut < 2; ++inOut)
        for (int p = 0; p < 4; ++p)
            effects << Numbered(int(effects.size()), {s.itext(278), dash, s.itext(262 + p), QStringLiteral(" (3D "),
                                                      s.itext(inOut == 0 ? 279 : 280), QStringLiteral(")")});
    morph << Numbered(int(morph.size()), {s.itext(360)});
    morph << Numbered(int(morph.size()), {s.itext(361)});
    for (int v = 1; v <= 6; ++v)
        morph << Numbered(int(morph.size()), {s.itext(281), QStringLiteral(" "), s.itext(366), QString::asprintf(" %d", v)});
    morph << Numbered(int(morph.size()), {s.itext(281), QStringLiteral(" "), s.itext(367)});
    QStringList maskPaths{s.itext(251)};
    for (int k = 0; k < 6; ++k)
        maskPaths << Numbered(k + 1, {s.itext(326 + k)});
    s.form.setItems(Ctl::DynamicCombo, effects);
    s.form.setItems(Ctl::MorphPathCombo, morph);
    s.form.setItems(Ctl::MaskPathCombo, maskPaths);
}
