/*
 * Stamps each added line with the time passed in and keeps it in order of arrival.
 */
#include "ActivityLog.h"

QString ActivityLog::timeStamp(const QTime& time, bool metric)
{
    if (metric)
        return QString::asprintf("%02d:%02d:%02d - ", time.hour(), time.minute(), time.second());
    // Hour 0 becomes 12 AM, 12 stays 12 PM, 13 becomes 1 PM.
    const int h12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QString::asprintf("%d:%02d:%02d %s - ", h12, time.minute(), time.second(),
                             time.hour() < 12 ? "AM" : "PM");
}

QString ActivityLog::add(const QString& text, const QTime& time, bool metric)
{
    QString line = timeStamp(time, metric) + text;
    lines_.append(line);
    return line;
}
