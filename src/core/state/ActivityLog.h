#pragma once
// The activity log: time-stamped lines of progress, statistics and diagnostics.

#include <QDateTime>
#include <QStringList>

class ActivityLog {
public:
    // The time stamp: "hh:mm:ss - " with the metric preference, "h:mm:ss AM/PM - " otherwise.
    static QString timeStamp(const QTime& time, bool metric);
    QString add(const QString& text, const QTime& time, bool metric);
    const QStringList& lines() const { return lines_; }
    void clear() { lines_.clear(); }

private:
    QStringList lines_;
};
