#pragma once
// The supersize panel's state: the chosen file, the panel's own controls and the conversion
// that runs. It belongs to a session: it lives beside the session's form model (as its child),
// is made on first use and goes with the session; a conversion still running then is stopped
// and leaves no file.

#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

class Session;
class SuperSizeJob;

class SuperState : public QObject {
    Q_OBJECT
public:
    // The session's panel state.
    static SuperState& of(Session& s);
    static const SuperState* find(const Session& s);
    ~SuperState() override;

    QString SuperFileName;
    // A conversion is in progress; clearing it (Cancel) stops it.
    bool SuperRunning = false;

    // The panel's controls: CBAppyExclChars, CBOpenFreqFile, SuperEdit (the chosen file's
    // name), the caption of SuperStartBtn, the log SuperList and the progress SuperGauge.
    bool CBAppyExclChars = true;
    bool CBOpenFreqFile = false;
    QString SuperEdit = QStringLiteral("<file name>");
    QString SuperStartBtn; // empty: the caption of the language file ("Start")
    QStringList SuperList;
    int SuperGauge = 0; // percent
    // Tells the window that a control above changed.
    void changed() { emit controlsChanged(); }

    // The conversion of SuperRunning, and any that were cancelled and are still ending.
    SuperSizeJob* Job = nullptr;
    std::vector<SuperSizeJob*> Jobs;
    // The log line that the running stage rewrites with its progress; -1 when none.
    int ProgressLine = -1;

signals:
    void controlsChanged();

private:
    using QObject::QObject;
};
