#pragma once
// Small text rules shared by the text subsystem: ASCII-only case changes, the integer reading
// of the original's StrToInt, line splitting and a throttled event pump for long loops.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Session;

// Case changes of words touch only the ASCII letters A-Z and a-z.
void AsciiUpperInPlace(QString& s);
void AsciiLowerInPlace(QString& s);
QString AsciiUpper(QString s);
QString AsciiLower(QString s);

// A whole text read as a 32-bit signed integer: optional leading blanks, an optional sign and
// decimal digits; nothing else. Values outside the 32-bit range are not integers.
std::optional<int> ParseInteger(QStringView text);
int IntegerOr(QStringView text, int fallback);

// Lines as a text-file reader gives them: split at CR LF, LF or CR; a final line break does
// not start another line.
QStringList SplitTextLines(const QString& text);

// Where a long text step tells how far it is: the status bar's "Progress: 42 %", the status
// text, and a chance for pending events to run. Empty members are left out.
struct TextProgress {
    std::function<void(int percent)> percent;
    std::function<void(const QString& text)> status;
    std::function<void()> processEvents;
    void showStatus(const QString& text) const
    {
        if (status)
            status(text);
    }
    void letEventsRun() const
    {
        if (processEvents)
            processEvents();
    }
};
// The session's status bar and event loop.
TextProgress ProgressOf(Session& s);

// Lets pending events run every few thousand steps of a long loop.
class EventPump {
public:
    explicit EventPump(const TextProgress& progress, int every = 4096) : progress_(progress), every_(every) {}
    void tick();
private:
    TextProgress progress_;
    int every_;
    int count_ = 0;
};

// Progress shown "for every tenth item": the status text changes only when the figure does.
class ProgressTicker {
public:
    explicit ProgressTicker(const TextProgress& progress) : progress_(progress) {}
    void show(long long item, long long total);
private:
    TextProgress progress_;
    int last_ = -1;
};
