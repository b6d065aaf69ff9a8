#pragma once
// Texts of the status bar: the time left of a long operation, the date panel and the memory
// panel, with the memory figures read from /proc.

#include <QDateTime>
#include <QLocale>
#include <QString>

class Session;

// "ETA: mm:ss" from the time since the operation started and the progress bar; empty while
// the bar stands at 0 (nothing to estimate from).
QString EstimatedTimeText(qint64 elapsedMs, int position, int maximum);
// Writes the estimate into the status panel while a progress panel shows a position above 0.
void ShowEstimatedTime(Session& s);

// " 5 March 2026   09:07": a blank, the day, the month's full name, the year, three blanks,
// the 24-hour time.
QString DatePanelText(const QDateTime& when, const QLocale& locale = QLocale());
// Width of the date panel for its text (6.5 pixels per character, before scaling).
int DatePanelWidth(const QString& text);

struct MemoryUse {
    int workingSetMB = 0;  // resident memory of this process
    int availableMB = 0;   // memory the system can still hand out
};
// From /proc/self/statm and /proc/meminfo; a figure that cannot be read is 0.
MemoryUse ReadMemoryUse(const QString& procRoot = QStringLiteral("/proc"));
// " 120 MB / 15830 MB"
QString MemoryPanelText(const MemoryUse& use);
