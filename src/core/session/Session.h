#pragma once
// One open document: the form model, the language texts, the engine state, the text state,
// the activity log and the random generator, all driven through one Host.

#include "controls/FormModel.h"
#include "host/Host.h"
#include "language/LanguageTexts.h"
#include "session/ModeHold.h"
#include "state/ActivityLog.h"
#include "state/AnimationState.h"
#include "state/CanvasState.h"
#include "state/ColourState.h"
#include "state/EditState.h"
#include "state/Folders.h"
#include "state/FontLists.h"
#include "state/GenerationState.h"
#include "state/InteractiveState.h"
#include "state/MaskState.h"
#include "state/MorphState.h"
#include "state/PlacementState.h"
#include "state/ProjectState.h"
#include "state/RandomSource.h"
#include "state/SettingsState.h"
#include "state/TextState.h"
#include "support/IniFile.h"

#include <QElapsedTimer>
#include <functional>
#include <vector>
#include <cstdint>

class Session {
public:
    explicit Session(Host& host, Folders folders = Folders::standard());

    Host& host;
    FormModel form;
    LanguageTexts lang;
    ActivityLog log;
    GenerationState gen;
    CanvasState canvas;
    MaskState masks{canvas.MaskImgView};
    PlacementState placement;
    AnimationState anim;
    InteractiveState interactive;
    MorphState morph;
    EditState edit;
    ColourState colours;
    TextState text;
    FontLists fonts;
    ProjectState project;
    SettingsState prefs;
    Folders folders;
    QString ProgramTitle = QStringLiteral("Verbolith");
    // The title of the program in or out of the educational mode; the main caption's title
    // (before " - " and the text's name) follows it.
    void setProgramTitle(bool educational);
    // The settings file in memory; SettingsFileName empty keeps it in memory only (tests).
    IniFile settings;
    QString SettingsFileName;
    // Writes one key and, when the settings live in a file, saves the file.
    void storeSetting(const QString& section, const QString& key, const QString& value);
    void removeSetting(const QString& section, const QString& key);
    // Set once the main window has been shown (the size question of the loaders waits for it).
    bool StartupFinished = false;
    // The chosen video size (the video settings); a run can take it as its canvas.
    int VideoWidth = 1600;
    int VideoHeight = 900;

    // Activity log line with the time stamp of the chosen measure system.
    void LogActivity(const QString& message);
    // Milliseconds since the session started.
    qint64 ElapsedTicks() const { return clock_.elapsed(); }

    // Language texts
    QString itext(int key) const { return lang.interface(key); }
    QString mtext(int key) const { return lang.interaction(key); }
    QString itext(Msg::Key) const = delete; // a name of the other table is a mistake
    QString mtext(Ui::Key) const = delete;
    // A warning box of interaction texts joined as messages are.
    void warn(std::initializer_list<int> interactionKeys);
    bool askYesNo(std::initializer_list<int> interactionKeys);

    // Status panel
    void setStatus(const QString& text) { form.setText(Ctl::StatusPanel, text); }
    void setStatusReady() { setStatus(mtext(Msg::Ready)); }
    // "Progress: 42 %"
    void setProgressStatus(int percent);

    // Progress panel of the popup window
    void showProgress(const QString& caption, const QString& label, int maximum, int value);
    void showProgress(const ProgressState& state) { progress = state; host.showProgress(state); }
    void hideProgress() { progress.visible = false; host.hideProgress(); }
    // The progress panel as last shown (the status bar's time estimate reads it).
    ProgressState progress;

    // The viewer: its client size (the window keeps it current) and the ratio that fits the
    // picture into it.
    int ViewerClientWidth = 800;
    int ViewerClientHeight = 600;
    float FitZoom = 1.0f;

    // The program-wide random generator (RandomSource.h); a run's routines take it as `rng`.
    RandomSource rng;
    void seed(std::uint32_t value) { rng.seed(value); }
    void seedFromClock() { rng.seedFromClock(); }
    void seedForPlacement() { rng.seedForPlacement(); }
    int random(int n) { return rng.next(n); }
    double randomUnit() { return rng.unit(); } // uniform in [0, 1)

    // The modes that hold the main settings for a while and give them back (ModeHold.h).
    ModeHolds holds;
    // What follows when a mode gave controls back (the start routine sets it): the shape, the
    // pictures and the font size are made again from the values that came back.
    std::function<void(Session&, const std::vector<Ctl>& back, bool pictures)> controlsCameBack;

private:
    QElapsedTimer clock_;
};

// Round to the nearest integer, halves to the even neighbour.
int RoundHalfEven(double x);
