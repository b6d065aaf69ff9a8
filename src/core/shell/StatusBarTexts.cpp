/*
 * Builds the status bar's texts from plain values, so only the function that shows the estimate
 * touches the session. Memory figures are read from the proc files and formatted in a separate
 * step. Missing or unreadable input gives an empty text or a 0 instead of an error.
 */
#include "StatusBarTexts.h"

#include "controls/FormModel.h"
#include "session/Session.h"

#include <QFile>
#include <QRegularExpression>
#include <cmath>
#include <unistd.h>

QString EstimatedTimeText(qint64 elapsedMs, int position, int maximum)
{
    if (position <= 0)
        return {};
    // The time per step is rounded to whole milliseconds first: 30000 ms at position 20 of 100
    // gives 1500 ms a step, so 80 steps leave 120 s, shown as "ETA: 02:00".
    const qint64 perStep = std::llround(double(elapsedMs) / position);
    const qint64 secondsLeft = std::llround(double(maximum - position) * double(perStep) / 1000.0);
    if (secondsLeft >= 60)
        return QString::asprintf("ETA: %2.2lld:%2.2lld", secondsLeft / 60, secondsLeft % 60);
    // A position beyond the maximum would give negative seconds; they are shown as 00.
    return QString::asprintf("ETA: 00:%2.2lld", std::max<qint64>(0, secondsLeft));
}

void ShowEstimatedTime(Session& s)
{
    // A negative progress start means the placement's start counts instead. That may still be
    // kNoPlacementYet, the smallest qint64, which must be ruled out before the subtraction below
    // or it would overflow.
    const qint64 since = s.progress.since >= 0 ? s.progress.since : s.gen.PlacementStart;
    if (!s.gen.RunActive || !s.progress.visible || s.progress.value <= 0 || since == GenerationState::kNoPlacementYet)
        return;
    const QString text = EstimatedTimeText(s.ElapsedTicks() - since, s.progress.value, s.progress.maximum);
    if (!text.isEmpty())
        s.setStatus(text);
}

QString DatePanelText(const QDateTime& when, const QLocale& locale)
{
    return QLatin1Char(' ') + locale.toString(when.date(), QStringLiteral("d MMMM yyyy")) + QStringLiteral("   ")
           + when.time().toString(QStringLiteral("HH:mm"));
}

int DatePanelWidth(const QString& text)
{
    // The 21 characters of " 5 March 2026   09:07" give 136.5, rounded to 137.
    return int(std::lround(text.size() * 6.5));
}

// The field index counts from 0 after runs of blanks are collapsed; a missing or non-numeric field
// gives 0.
static qint64 ReadFirstNumber(const QByteArray& text, int field)
{
    const QList<QByteArray> parts = text.simplified().split(' ');
    if (field >= parts.size())
        return 0;
    bool ok = false;
    const qint64 v = parts[field].toLongLong(&ok);
    return ok ? v : 0;
}

MemoryUse ReadMemoryUse(const QString& procRoot)
{
    MemoryUse use;
    constexpr double MB = 1048576.0;
    QFile statm(procRoot + QStringLiteral("/self/statm"));
    if (statm.open(QIODevice::ReadOnly)) {
        // Field 1 of statm is the resident size in pages, so 30720 pages of 4096 bytes make 120
        // MB.
        const qint64 pages = ReadFirstNumber(statm.readAll(), 1);
        use.workingSetMB = int(std::lround(double(pages) * double(sysconf(_SC_PAGESIZE)) / MB));
    }
    QFile meminfo(procRoot + QStringLiteral("/meminfo"));
    if (meminfo.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : meminfo.readAll().split('\n'))
            if (line.startsWith("MemAvailable:")) {
                // The label is 13 characters long; the number after it is in kB, and the unit
                // behind it is ignored.
                const qint64 kb = ReadFirstNumber(line.mid(13), 0);
                use.availableMB = int(std::lround(double(kb) * 1024.0 / MB));
                break;
            }
    }
    return use;
}

QString MemoryPanelText(const MemoryUse& use)
{
    return QString::asprintf(" %d MB / %d MB", use.workingSetMB, use.availableMB);
}
