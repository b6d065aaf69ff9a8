/*
 * Brings up a real main window on a temporary folder for each test, then drives it through its own
 * widgets, handling pending events after each tab or detach change so that tests read the settled
 * state.
 */
#pragma once
// The main window started in a throw-away folder, its dialogs answered by a script.

#include "shell/ProgramStart.h"
#include "FormBinder.h"
#include "GuiHost.h"
#include "MainWindow.h"
#include "host/ScriptedHost.h"
#include "session/Session.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <memory>

struct Window {
    // Members are destroyed in reverse order, so the window goes before the session and host it
    // was built on, and the folder goes last.
    QTemporaryDir dir;
    ScriptedHost script;
    GuiHost host;
    std::unique_ptr<Session> session;
    std::unique_ptr<MainWindow> window;

    explicit Window(quint64 seed = 777)
    {
        host.script = &script;
        session = std::make_unique<Session>(host, Folders::under(dir.path()));
        SetUpSession(*session);
        session->seed(seed);
        window = std::make_unique<MainWindow>(*session, host);
        // The result is only stored, and a test has to check ok itself.
        ok = window->FormCreate();
        window->resize(1200, 800);
        window->show();
        QApplication::processEvents();
    }
    ~Window()
    {
        if (window)
            window->close();
    }
    Session& s() { return *session; }
    template <typename T>
    T* find(const char* name) { return window->findChild<T*>(QString::fromLatin1(name)); }
    QPushButton* button(const char* name) { return find<QPushButton>(name); }
    void detach(bool on)
    {
        // Qt emits toggled only on a change, so repeating the current state does nothing.
        qobject_cast<QCheckBox*>(window->binder->widgetFor(Ctl::SWDetach))->setChecked(on);
        QApplication::processEvents();
    }
    void tab(QWidget* page)
    {
        window->PageControl2->setCurrentWidget(page);
        QApplication::processEvents();
    }
    bool ok = false;
};

