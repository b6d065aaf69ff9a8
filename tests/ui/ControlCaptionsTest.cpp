// The captions the command line lists for the controls are the ones the window shows.
#include "shell/ProgramStart.h"
#include "GuiHost.h"
#include "MainWindow.h"
#include "controls/ControlCaptions.h"
#include "host/ScriptedHost.h"
#include "session/Session.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Walks over the buttons of a freshly created window, finds the control of each by its object name
// and compares the listed caption with the text on the button. Buttons without a matching control,
// without text or of another kind are skipped.
TEST(ControlCaptions, EveryCheckAndRadioButtonReadsTheListedCaption)
{
    QTemporaryDir dir;
    ScriptedHost script;
    GuiHost host;
    host.script = &script;
    Session s(host, Folders::under(dir.path()));
    SetUpSession(s);
    MainWindow window(s, host);
    ASSERT_TRUE(window.FormCreate());
    window.show();
    QApplication::processEvents();
    int compared = 0;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        const auto id = ControlByName(button->objectName());
        if (!id || button->text().isEmpty())
            continue;
        const ControlDef& def = ControlInfo(*id);
        if (def.kind != ControlKind::Check && def.kind != ControlKind::Switch && def.kind != ControlKind::Radio)
            continue;
        // Only the button's text has its white space simplified, so the listed caption must
        // already be in that form.
        EXPECT_EQ(ControlCaptionText(*id, s.lang, s.form).toStdString(), button->text().simplified().toStdString()) << def.name;
        ++compared;
    }
    // Without this the test would also pass if no button name matched a control.
    EXPECT_GT(compared, 40);
    window.close();
}
