/*
 * Fills the combo lists whose items are composed from the language texts. FillRunTimeLists makes
 * the size methods, the quality steps and the optimisation choices; FillEffectLists makes the
 * animation effects, morphing paths and mask paths. The items are built as complete lists and
 * handed to the form at the end, so both functions have to run again after the language texts
 * change. In the effect lists the position of an item equals the number printed in front of it.
 */
#include "RunTimeLists.h"

#include "session/Session.h"

#include <initializer_list>

namespace {

// The pieces joined into one string, made in one piece (the lists hold about 160 such items,
// remade at every language change).
QString Joined(std::initializer_list<QStringView> parts)
{
    // The views point at strings the caller made for this one call, so the characters are copied
    // into the result and no view is kept.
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
    // 7 becomes " 7. " and 12 becomes "12. ", so the names line up in a list with up to two
    // digits.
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
    // Texts 195 to 198 are used twice: items 0 to 3 pair them with the frequency text, items 4 to
    // 7 with the rank text, and item 8 is the random choice.
    for (int i = 0; i < 4; ++i)
        sizes << Joined({s.itext(195 + i), blank, s.itext(Ui::Freq)});
    for (int i = 0; i < 4; ++i)
        sizes << Joined({s.itext(195 + i), blank, s.itext(Ui::Rank)});
    sizes << s.itext(Ui::AtRandom);
    s.form.setItems(Ctl::SizeEngineCombo, sizes);
    QStringList quality;
    for (int k = 157; k <= 162; ++k)
        quality << s.itext(k);
    s.form.setItems(Ctl::QualityCombo, quality);
    s.form.setItems(Ctl::OptimCombo, {s.itext(Ui::None), s.itext(Ui::WordAreaOnly), s.itext(Ui::Force100), s.itext(Ui::FillTheShape)});
}

void FillEffectLists(Session& s)
{
    const QString dash = QStringLiteral(" - ");
    QStringList effects;
    effects.reserve(72);
    // The random entry takes position 0 without a number, which makes the positions after it match
    // the printed numbers.
    effects << s.itext(Ui::UseARandomEffect);
    // Each of the five path texts is combined with ten effect texts, numbered 1 to 50. With p = 2
    // and m = 3 the number is 24, made from texts 255 and 264.
    for (int p = 0; p < 5; ++p)
        for (int m = 0; m < 10; ++m)
            effects << Numbered(10 * p + m + 1, {s.itext(252 + m), dash, s.itext(262 + p)});
    // From here the current list size is the next number: 51 entries are present, so these five
    // items become 51 to 55.
    for (int k = 267; k <= 271; ++k)
        effects << Numbered(int(effects.size()), {s.itext(k)});
    for (int d = 0; d < 4; ++d)
        effects << Numbered(int(effects.size()), {s.itext(Ui::Pattern), dash, s.itext(273 + d)});
    for (int d = 0; d < 4; ++d)
        effects << Numbered(int(effects.size()), {s.itext(Ui::Roundabout), dash, s.itext(273 + d)});
    // The copy is taken at 64 items, before the satellites are added. Both lists share numbers 0
    // to 63 and differ from 64 on, so moving this line would change the numbering of the morphing
    // paths.
    QStringList morph = effects;
    morph.reserve(73);
    // Eight items, 64 to 71: four paths for "in", then the same four for "out".
    for (int inOut = 0; inOut < 2; ++inOut)
        for (int p = 0; p < 4; ++p)
            effects << Numbered(int(effects.size()), {s.itext(Ui::Satellites), dash, s.itext(262 + p), QStringLiteral(" (3D "),
                                                      s.itext(inOut == 0 ? Ui::In : Ui::Out), QStringLiteral(")")});
    morph << Numbered(int(morph.size()), {s.itext(Ui::Radar)});
    morph << Numbered(int(morph.size()), {s.itext(Ui::Wheel)});
    for (int v = 1; v <= 6; ++v)
        morph << Numbered(int(morph.size()), {s.itext(Ui::Rectangle), QStringLiteral(" "), s.itext(Ui::Variant), QString::asprintf(" %d", v)});
    morph << Numbered(int(morph.size()), {s.itext(Ui::Rectangle), QStringLiteral(" "), s.itext(Ui::Random_367)});
    QStringList maskPaths{s.itext(Ui::UseARandomEffect)};
    for (int k = 0; k < 6; ++k)
        maskPaths << Numbered(k + 1, {s.itext(326 + k)});
    s.form.setItems(Ctl::DynamicCombo, effects);
    s.form.setItems(Ctl::MorphPathCombo, morph);
    s.form.setItems(Ctl::MaskPathCombo, maskPaths);
}
