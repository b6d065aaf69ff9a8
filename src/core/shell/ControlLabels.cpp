#include "ControlLabels.h"

#include "engine/CanvasSetup.h"
#include "session/Session.h"

namespace {

QString Degrees() { return QString(QChar(0xB0)); }

} // namespace

void BindControlLabels(Session& s)
{
    FormModel& f = s.form;
    const auto value = [&f](Ctl id) { return f.value(id); };
    const auto named = [&s, value](int key, Ctl id, const QString& unit = QString()) {
        return [&s, value, key, id, unit] { return s.itext(key) + QString::asprintf(": %d", value(id)) + unit; };
    };
    const auto paper = [&s, value] { return PaperName(value(Ctl::CanvasSizeBar), s.form.checked(Ctl::SWDataType)); };

    // the shape and size panel
    f.bindLabel(Ctl::AmountLbl, {Ctl::AmountBar}, named(3, Ctl::AmountBar));
    f.bindLabel(Ctl::SizeRangeLbl, {Ctl::SizeRangeBar},
                [&s, value] { return s.itext(203) + QStringLiteral(": ") + s.itext(244 + value(Ctl::SizeRangeBar)); });
    f.bindLabel(Ctl::DensityLbl, {Ctl::DensityBar}, named(55, Ctl::DensityBar, QStringLiteral("%")));
    f.bindLabel(Ctl::WordAngleLbl, {Ctl::WordAngleBar}, named(233, Ctl::WordAngleBar, Degrees()));
    f.bindLabel(Ctl::PenThickLbl, {Ctl::PenThickBar}, named(146, Ctl::PenThickBar));
    f.bindLabel(Ctl::ShapeOutlineLbl, {Ctl::ShapeOutlineBar}, named(523, Ctl::ShapeOutlineBar, QStringLiteral(" px")));
    f.bindLabel(Ctl::WordCutLbl, {Ctl::WordCutBar}, named(234, Ctl::WordCutBar));
    f.bindLabel(Ctl::FontSizeLbl, {Ctl::FontSizeBar}, [&s, value] {
        return s.itext(84) + QString::asprintf(": %d", RoundHalfEven(value(Ctl::FontSizeBar) * 100 / 20.0)) + QStringLiteral("%");
    });
    f.bindLabel(Ctl::ProbabilityLbl, {Ctl::ProbabilityBar}, named(155, Ctl::ProbabilityBar, QStringLiteral("%")));
    f.bindLabel(Ctl::CanvasSizeLbl, {Ctl::CanvasSizeBar, Ctl::SWDataType}, [&s, paper] { return s.itext(8) + QStringLiteral(": ") + paper(); });
    f.bindLabel(Ctl::SizeLbl, {Ctl::CanvasSizeBar, Ctl::SWDataType}, [&s, value, paper] {
        const int p = value(Ctl::CanvasSizeBar);
        const bool metric = s.form.checked(Ctl::SWDataType);
        return s.itext(19) + QStringLiteral(": %1 x %2 %3 (%4)")
                                 .arg(PaperLabelSide(p, metric), PaperLabelSide(p + 1, metric),
                                      metric ? QStringLiteral("cm") : QStringLiteral("inch"), paper());
    });

    // curves
    f.bindLabel(Ctl::BendLbl1, {Ctl::BendBar1}, [&s, value] {
        const int c = value(Ctl::BendBar1);
        return QString::asprintf("%s: %d", qPrintable(s.itext(37)), c <= 100 ? c - 200 : c);
    });
    f.bindLabel(Ctl::BendLbl2, {Ctl::BendBar2}, named(38, Ctl::BendBar2));
    f.bindLabel(Ctl::BendLbl3, {Ctl::BendBar3}, named(39, Ctl::BendBar3));

    // animation and video
    f.bindLabel(Ctl::VidLenLbl, {Ctl::VidBar},
                [&s, value] { return QString::asprintf("%s: %2.1f", qPrintable(s.itext(99)), value(Ctl::VidBar) / 2.0); });
    f.bindLabel(Ctl::VidExplLbl, {Ctl::VidExplBar}, named(113, Ctl::VidExplBar, QStringLiteral("%")));
    f.bindLabel(Ctl::RotVarLbl, {Ctl::RotVarBar},
                [&s, value] { return s.itext(43) + QString::asprintf(": %d", value(Ctl::RotVarBar) * 10) + Degrees(); });
    f.bindLabel(Ctl::SizeVarLbl, {Ctl::SizeVarBar}, named(44, Ctl::SizeVarBar, QStringLiteral("%")));
    f.bindLabel(Ctl::FrateLbl, {Ctl::FrateBar}, named(104, Ctl::FrateBar, QStringLiteral(" fps")));

    // the growing cloud
    f.bindLabel(Ctl::Label46, {Ctl::ProFreqBar},
                [&s, value] { return QString::asprintf("%s: %d/min", qPrintable(s.mtext(147)), value(Ctl::ProFreqBar)); });
    f.bindLabel(Ctl::Label42, {Ctl::ProSpeedBar},
                [&s, value] { return QString::asprintf("%s: %d", qPrintable(s.mtext(148)), value(Ctl::ProSpeedBar)); });
    f.bindLabel(Ctl::Label49, {Ctl::FontBar}, [value] { return QString::asprintf("%dx", value(Ctl::FontBar)); });

    // colours
    f.bindLabel(Ctl::ColorsLbl, {Ctl::ColorsBar}, named(52, Ctl::ColorsBar));
    f.bindLabel(Ctl::ColorDistanceLbl, {Ctl::ColorDistanceBar}, named(49, Ctl::ColorDistanceBar, QStringLiteral("%")));
    f.bindLabel(Ctl::ColorShiftLbl, {Ctl::ColorShiftBar}, [value] { return QString::asprintf("%d", value(Ctl::ColorShiftBar)) + Degrees(); });
    f.bindLabel(Ctl::Label14, {Ctl::CustomBar},
                [&s, value] { return QString::asprintf("%s: %d", qPrintable(s.mtext(58)), value(Ctl::CustomBar)); });
    f.bindLabel(Ctl::Label35, {Ctl::EduCustomBar},
                [&s, value] { return QString::asprintf("%s: %d", qPrintable(s.mtext(58)), value(Ctl::EduCustomBar)); });

    // the educational word limit and the viewer's zoom
    f.bindLabel(Ctl::EduWordLimLbl, {Ctl::EduWordLimBar}, [value] { return QString::number(value(Ctl::EduWordLimBar)); });
    f.bindLabel(Ctl::ZoomLbl, {Ctl::ZoomBar}, [value] { return QString::number(value(Ctl::ZoomBar)) + QLatin1Char('%'); });
}
