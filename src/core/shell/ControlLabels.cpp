#include "ControlLabels.h"

#include "engine/CanvasSetup.h"
#include "session/Session.h"

#include <optional>

namespace {

// The text column of a value label: an interface or an interaction text, or none.
struct LabelText {
    TextTable table = TextTable::Interface;
    int key = 0;
};
constexpr LabelText I(int key) { return {TextTable::Interface, key}; }
constexpr LabelText M(int key) { return {TextTable::Interactions, key}; }
constexpr LabelText NoText{};

// What a format sees: the label's text, its control's value and the rest of the form.
struct LabelInput {
    const FormModel& form;
    const LanguageTexts& lang;
    Ctl control;
    LabelText text;

    int value() const { return form.value(control); }
    QString caption() const { return text.key == 0 ? QString() : lang.text(text.table, text.key); }
    // "Caption: " in front of a shown value, nothing for a label without a caption
    QString lead() const { return text.key == 0 ? QString() : caption() + QStringLiteral(": "); }
};

QString Degree() { return QString(QChar(0xB0)); }

// A format makes the label's text; some also follow a second control.
struct LabelFormat {
    QString (*text)(const LabelInput&);
    std::optional<Ctl> alsoFollows;
};

// "Amount: 50", "12"
constexpr LabelFormat Number{[](const LabelInput& in) { return in.lead() + QString::number(in.value()); }, {}};
// "Density: 50%"
constexpr LabelFormat Percent{
    [](const LabelInput& in) { return in.lead() + QString::number(in.value()) + QLatin1Char('%'); }, {}};
// "Word angle: 45°"
constexpr LabelFormat Degrees{[](const LabelInput& in) { return in.lead() + QString::number(in.value()) + Degree(); },
                              {}};
// "Outline width: 4 px"
constexpr LabelFormat Pixels{[](const LabelInput& in) { return in.lead() + QString::asprintf("%d px", in.value()); }, {}};
// "Frame rate: 30 fps"
constexpr LabelFormat Fps{[](const LabelInput& in) { return in.lead() + QString::asprintf("%d fps", in.value()); }, {}};
// "Frequency: 30/min"
constexpr LabelFormat PerMinute{[](const LabelInput& in) { return in.lead() + QString::asprintf("%d/min", in.value()); },
                                {}};
// "10x"
constexpr LabelFormat Times{[](const LabelInput& in) { return in.lead() + QString::asprintf("%dx", in.value()); }, {}};
// "Rotation: 180°": the bar counts steps of ten degrees
constexpr LabelFormat TenDegrees{
    [](const LabelInput& in) { return in.lead() + QString::number(in.value() * 10) + Degree(); }, {}};
// "Video length: 5.0": the bar counts half seconds
constexpr LabelFormat HalfSeconds{
    [](const LabelInput& in) { return in.lead() + QString::asprintf("%2.1f", in.value() / 2.0); }, {}};
// "Size range: Large": the names of the ranges follow the caption in the interface texts
constexpr LabelFormat SizeRangeName{
    [](const LabelInput& in) { return in.lead() + in.lang.interface(244 + in.value()); }, {}};
// "Font size: 50%": the bar counts twentieths of the largest size
constexpr LabelFormat FontScale{
    [](const LabelInput& in) { return in.lead() + QString::number(RoundHalfEven(in.value() * 100 / 20.0)) + QLatin1Char('%'); },
    {}};
// "Curvature: -90": the lower half of the bar bends the other way
constexpr LabelFormat Curvature{[](const LabelInput& in) {
                                    const int c = in.value();
                                    return in.lead() + QString::number(c <= 100 ? c - 200 : c);
                                },
                                {}};
// "Canvas size: A4"
constexpr LabelFormat Paper{
    [](const LabelInput& in) { return in.lead() + ::PaperName(in.value(), in.form.checked(Ctl::SWDataType)); },
    Ctl::SWDataType};
// "Print size: 21 x 29.7 cm (A4)"
constexpr LabelFormat PrintSize{[](const LabelInput& in) {
                                    const int p = in.value();
                                    const bool metric = in.form.checked(Ctl::SWDataType);
                                    return in.lead() + QStringLiteral("%1 x %2 %3 (%4)")
                                                           .arg(PaperLabelSide(p, metric), PaperLabelSide(p + 1, metric),
                                                                metric ? QStringLiteral("cm") : QStringLiteral("inch"),
                                                                ::PaperName(p, metric));
                                },
                                Ctl::SWDataType};

void Bind(Session& s, Ctl label, Ctl control, const LabelFormat& format, LabelText text)
{
    std::vector<Ctl> follows{control};
    if (format.alsoFollows)
        follows.push_back(*format.alsoFollows);
    const auto make = format.text;
    s.form.bindLabel(label, follows, [&s, control, make, text] { return make(LabelInput{s.form, s.lang, control, text}); });
}

} // namespace

void BindControlLabels(Session& s)
{
#define VALUE_LABEL(Name, Control, Format, Text, Tip, Groups) Bind(s, Ctl::Name, Ctl::Control, Format, Text);
#include "controls/controls.def"
}
