/*
 * One dialog that serves as several small windows: progress with a Cancel button, program
 * information, a notice about saving, and password entry. The constructor builds each as a hidden
 * panel, and ShowPanel() shows one of them and fits the window to its fixed size. Progress runs
 * through repeated ShowProgPanel() calls and one EndProgress(); if the user hides the popup in
 * between, progressDismissed_ keeps later calls from bringing it back. Cancel, the notice's OK and
 * a click on the picture end in ExitForm4(), which clears the session's RunActive flag, while Esc
 * only hides the window.
 */
#include "PopupWindow.h"

#include "Application.h"
#include "UiTexts.h"
#include "session/Session.h"
#include "shell/ShellActions.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// Hands back the panel and, through `layout`, its new layout. The explicit hide() matters: without
// it every panel would appear together with the dialog.
QWidget* NewPanel(QWidget* parent, const char* name, QVBoxLayout*& layout)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    layout = new QVBoxLayout(w);
    w->hide();
    return w;
}
} // namespace

PopupWindow::PopupWindow(Session& s, UiTexts& texts, QWidget* parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Information"));
    setModal(false);
    // Points to the layout of the panel made last, so each panel must be filled before the next
    // NewPanel() call.
    QVBoxLayout* l = nullptr;

    ProgPanel = NewPanel(this, "ProgPanel", l);
    ProgLbl = new QLabel(ProgPanel);
    ProgLbl->setObjectName(QStringLiteral("ProgLbl"));
    ProgGauge = new QProgressBar(ProgPanel);
    ProgGauge->setObjectName(QStringLiteral("ProgGauge"));
    CancelBtn = new QPushButton(ProgPanel);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    texts.message(CancelBtn, 9);
    l->addWidget(ProgLbl);
    l->addWidget(ProgGauge);
    l->addWidget(CancelBtn, 0, Qt::AlignRight);
    // The dialog has no layout of its own; ShowPanel() takes the window's size from these fixed
    // panel sizes.
    ProgPanel->setFixedSize(380, 120);
    connect(CancelBtn, &QPushButton::clicked, this, [this] { ExitForm4(CancelBtn); });

    AboutPanel = NewPanel(this, "AboutPanel", l);
    auto* picture = new QLabel(AboutPanel);
    picture->setObjectName(QStringLiteral("AboutImage"));
    picture->setPixmap(ProgramIcon().pixmap(QSize(64, 64)));
    picture->setCursor(Qt::PointingHandCursor);
    // A label has no click signal, so eventFilter() catches the mouse release. It knows the
    // picture by its object name, which must stay the same in both places.
    picture->installEventFilter(this);
    Label2 = new QLabel(AboutPanel);
    Label2->setObjectName(QStringLiteral("Label2"));
    VersionLbl = new QLabel(AboutPanel);
    VersionLbl->setObjectName(QStringLiteral("VersionLbl"));
    Label4 = new QLabel(AboutPanel);
    Label4->setObjectName(QStringLiteral("Label4"));
    for (QWidget* w : {static_cast<QWidget*>(picture), static_cast<QWidget*>(Label2), static_cast<QWidget*>(VersionLbl),
                       static_cast<QWidget*>(Label4)})
        l->addWidget(w);
    AboutPanel->setFixedSize(360, 170);

    AdminPanel = NewPanel(this, "AdminPanel", l);
    AdminNotice = new QLabel(AdminPanel);
    AdminNotice->setObjectName(QStringLiteral("AdminNotice"));
    AdminNotice->setWordWrap(true);
    AdminNotice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    texts.caption(AdminNotice, 291);
    CBAdmin = new QCheckBox(AdminPanel);
    CBAdmin->setObjectName(QStringLiteral("CBAdmin"));
    texts.caption(CBAdmin, 290);
    OKAdminBtn = new QPushButton(AdminPanel);
    OKAdminBtn->setObjectName(QStringLiteral("OKAdminBtn"));
    texts.message(OKAdminBtn, 89);
    l->addWidget(AdminNotice);
    l->addWidget(CBAdmin);
    l->addWidget(OKAdminBtn, 0, Qt::AlignRight);
    AdminPanel->setFixedSize(420, 170);
    connect(OKAdminBtn, &QPushButton::clicked, this, [this] { ExitForm4(OKAdminBtn); });

    PassPanel = NewPanel(this, "PassPanel", l);
    // Adds a caption and a masked entry field to the given layout and returns the field. The
    // caption is the field's buddy, so a shortcut in its text moves the focus there.
    const auto field = [&texts](QWidget* panel, QVBoxLayout* layout, const char* name, int key) {
        auto* caption = new QLabel(panel);
        texts.caption(caption, key);
        auto* e = new QLineEdit(panel);
        e->setObjectName(QString::fromLatin1(name));
        e->setEchoMode(QLineEdit::Password);
        caption->setBuddy(e);
        layout->addWidget(caption);
        layout->addWidget(e);
        return e;
    };
    PWEdit = field(PassPanel, l, "PWEdit", 296);
    PassPanel->setFixedSize(300, 80);

    NewPassPanel = NewPanel(this, "NewPassPanel", l);
    OldEdit = field(NewPassPanel, l, "OldEdit", 293);
    NewEdit = field(NewPassPanel, l, "NewEdit", 294);
    ConfirmEdit = field(NewPassPanel, l, "ConfirmEdit", 295);
    OKPassBtn = new QPushButton(QStringLiteral("OK"), NewPassPanel);
    OKPassBtn->setObjectName(QStringLiteral("OKPassBtn"));
    // Push buttons in a dialog are auto-default, so Enter in a password field could press this
    // one; this turns that off.
    OKPassBtn->setAutoDefault(false);
    l->addWidget(OKPassBtn, 0, Qt::AlignRight);
    NewPassPanel->setFixedSize(400, 230);

    // The maker's line: the years of the program's making up to now.
    Label4->setText(QStringLiteral("© 2010-%1 the Verbolith developers").arg(QDate::currentDate().year()));
    VersionLbl->setText(VersionText(ProductVersion()));
}

// Centres the popup on the main window. With that window's middle at (800,500), a popup of 380 by
// 120 goes to (610,440). Without a visible parent the position is left alone.
void PopupWindow::placeOverMain()
{
    QWidget* main = parentWidget();
    if (main && main->isVisible()) {
        const QRect m = main->frameGeometry();
        move(m.center() - QPoint(width() / 2, height() / 2));
    }
}

// `panel` must be one of the five listed here, since the loop is what makes it visible and hides
// the others.
void PopupWindow::ShowPanel(QWidget* panel, const QString& caption)
{
    for (QWidget* p : {ProgPanel, AboutPanel, AdminPanel, PassPanel, NewPassPanel})
        p->setVisible(p == panel);
    panel->move(0, 0);
    setWindowTitle(caption);
    // The size must be set before placing, because placeOverMain() centres by the current width
    // and height.
    setFixedSize(panel->size());
    placeOverMain();
    show();
    raise();
}

// Called for the first showing as well as for each step; the label and the gauge are updated even
// while the popup is hidden.
void PopupWindow::ShowProgPanel(const QString& caption, const QString& label, int maximum, int value)
{
    ProgLbl->setText(label);
    // At least 1, because a Qt progress bar with a range of 0 to 0 shows a busy animation. The
    // maximum goes before the value, as the bar ignores a value outside its range. A value of 70
    // with maximum 50 is shown as 50.
    ProgGauge->setMaximum(std::max(1, maximum));
    ProgGauge->setValue(std::clamp(value, 0, std::max(1, maximum)));
    // When the panel is already up, only the title changes, so a step neither moves the window
    // back over the main one nor raises it.
    if (isVisible() && ProgPanel->isVisible()) {
        setWindowTitle(caption);
        return;
    }
    // The user has hidden this run's progress; it stays hidden until EndProgress() clears the
    // flag.
    if (progressDismissed_)
        return;
    ShowPanel(ProgPanel, caption);
}

void PopupWindow::EndProgress()
{
    progressDismissed_ = false;
    // A child counts as visible only if its window is, so this hides the popup just when progress
    // is on show; another open panel stays.
    if (ProgPanel->isVisible())
        hide();
}

// If this replaces the progress panel during a run, the next ShowProgPanel() call switches back to
// it.
void PopupWindow::ShowAbout()
{
    VersionLbl->setText(VersionText(ProductVersion()));
    ShowPanel(AboutPanel, s_.itext(Ui::AboutVerbolith));
}

void PopupWindow::ShowAdminNotice(const QString& folder)
{
    AdminNotice->setText(s_.itext(Ui::VerbolithCannotSaveInIts) + QLatin1Char('\n') + folder);
    // Set before showing, as Qt applies a change of modality only when the window is next shown.
    setWindowModality(Qt::ApplicationModal);
    ShowPanel(AdminPanel, s_.itext(Ui::ImportantNotice));
}

// `sender` only decides whether the check box counts: it is read for the notice's OK button and no
// other.
void PopupWindow::ExitForm4(QObject* sender)
{
    s_.gen.RunActive = false;
    if (sender == OKAdminBtn && CBAdmin->isChecked()) {
        s_.prefs.ShowAdmin = true; // kept with the other preferences at exit
    }
    // Handles waiting events before the popup goes; handlers that run in here already find
    // RunActive false.
    QCoreApplication::processEvents();
    hide();
    // Undoes the modality of the notice, after hide() so that it holds for the next showing.
    setWindowModality(Qt::NonModal);
}

void PopupWindow::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        reject(); // Esc hides the popup; only Cancel stops a run
        return;
    }
    QDialog::keyReleaseEvent(event);
}

// QDialog also calls this when the window is closed by its title bar. The flag must be set before
// hide(), since ProgPanel no longer counts as visible afterwards. The base version is not called,
// so no finished or rejected signal is sent.
void PopupWindow::reject()
{
    // Esc arrives here first (QDialog); the popup only hides, a run goes on.
    if (ProgPanel->isVisible())
        progressDismissed_ = true;
    hide();
}

bool PopupWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A release of any mouse button on the picture closes the popup, and the event stops here;
    // other events take the usual way.
    if (watched->objectName() == QLatin1String("AboutImage") && event->type() == QEvent::MouseButtonRelease) {
        ExitForm4(watched);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
