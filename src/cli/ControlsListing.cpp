/*
 * Builds the listing of the settable controls by walking the control ids once, in order, and
 * turning each definition into either a JSON object or a padded table row. Kind and default come
 * from the static definition, while the range is read from the session's form, so it shows the
 * limits in force when the listing is made. Plain option names are found in reverse, from the
 * control's name.
 */
#include "ControlsListing.h"

#include "PlainOptions.h"

#include "controls/ControlCaptions.h"
#include "session/Session.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// There is no default case, so a compiler that checks enum switches can point out a kind added
// without a name here; until then such a kind lists as an empty string.
const char* KindName(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Check: return "check";
    case ControlKind::Switch: return "switch";
    case ControlKind::Radio: return "radio";
    case ControlKind::Position: return "position";
    case ControlKind::Index: return "index";
    case ControlKind::Colour: return "colour";
    case ControlKind::Hue: return "hue";
    case ControlKind::Spin: return "spin";
    case ControlKind::Text: return "text";
    case ControlKind::Label: return "label";
    }
    return "";
}

} // namespace

QString ControlsListing(const Session& s, bool json)
{
    QJsonArray rows;
    // A negative width pads on the right, which aligns the column to the left. The rows below must
    // use the same widths as this header; longer values are not cut and push the rest of their row
    // along.
    QString table = QStringLiteral("%1 %2 %3 %4 %5 %6 %7\n")
                        .arg(QStringLiteral("NAME"), -22)
                        .arg(QStringLiteral("KIND"), -9)
                        .arg(QStringLiteral("RANGE"), -16)
                        .arg(QStringLiteral("DEFAULT"), -9)
                        .arg(QStringLiteral("KEY"), -8)
                        .arg(QStringLiteral("OPTION"), -14)
                        .arg(QStringLiteral("CAPTION"));
    for (int i = 0; i < ControlCount; ++i) {
        const Ctl id = static_cast<Ctl>(i);
        const ControlDef& def = ControlInfo(id);
        if (def.kind == ControlKind::Label)
            continue; // shown by the program, never set
        const QString name = QString::fromLatin1(def.name);
        const bool text = IsTextKind(def.kind);
        const QString caption = ControlCaptionText(id, s.lang, s.form);
        const QStringList options = PlainOptionsOf(name);
        const QString def0 = text ? QString::fromUtf8(def.defaultText) : QString::number(def.defaultValue);
        if (json) {
            QJsonObject o;
            o[QStringLiteral("name")] = name;
            o[QStringLiteral("kind")] = QLatin1String(KindName(def.kind));
            if (!text) {
                o[QStringLiteral("minimum")] = s.form.minimum(id);
                // The upper end is never shown below the lower one: a control with minimum 0 and
                // maximum -1 is listed as 0 to 0. The table's range does the same.
                o[QStringLiteral("maximum")] = std::max(s.form.minimum(id), s.form.maximum(id));
                o[QStringLiteral("default")] = def.defaultValue;
            } else {
                o[QStringLiteral("default")] = def0;
            }
            // Only controls in a radio group carry this key, so a reader of the JSON must accept
            // its absence.
            if (def.radioGroup > 0)
                o[QStringLiteral("group")] = def.radioGroup;
            o[QStringLiteral("caption")] = caption;
            o[QStringLiteral("projectKey")] = QLatin1String(def.projectKey);
            o[QStringLiteral("options")] = QJsonArray::fromStringList(options);
            rows.append(o);
            continue;
        }
        const QString range = text ? QStringLiteral("text")
                                   : QStringLiteral("%1..%2").arg(s.form.minimum(id)).arg(std::max(s.form.minimum(id), s.form.maximum(id)));
        table += QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                     .arg(name, -22)
                     .arg(QLatin1String(KindName(def.kind)), -9)
                     .arg(range, -16)
                     .arg(text ? QLatin1Char('"') + def0 + QLatin1Char('"') : def0, -9)
                     .arg(*def.projectKey ? QLatin1String(def.projectKey) : QLatin1String("-"), -8)
                     .arg(options.isEmpty() ? QStringLiteral("-") : options.join(QLatin1Char(',')), -14)
                     .arg(caption)
                     .trimmed()
                 + QLatin1Char('\n');
    }
    if (json)
        return QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Indented));
    return table;
}
