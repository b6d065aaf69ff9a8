/*
 * Shows one settings panel at a time in a tool window, borrowing it from its home tab. ChangeTab
 * returns the docked panel to its home, docks the one that belongs to the opener, and then sizes,
 * places and shows the window. It also records the panel, group and opener, which Relabel needs to
 * rebuild the title after a language change. fitToPanel does the sizing for both.
 */
#include "FloatingWindow.h"

#include "shell/SettingsGroups.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QVBoxLayout>

FloatingWindow::FloatingWindow(QWidget* mainWindow, QHash<QString, QWidget*> panels, QHash<QString, QWidget*> homes)
    // A tool window of the main window: above it, but below the dialogs the program opens.
    : QDialog(mainWindow, Qt::Tool | Qt::WindowCloseButtonHint | Qt::WindowTitleHint),
      main_(mainWindow), panels_(std::move(panels)), homes_(std::move(homes))
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Controls and Settings"));
    resize(378, 189);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    // A group taller than the screen scrolls instead of losing its lower controls.
    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    l->addWidget(scroll_);
}

void FloatingWindow::ChangeTab(QObject* opener, const QString& openerCaption)
{
    // An opener that belongs to no group leaves the window and its docked panel as they are.
    const SettingsGroup* group = GroupForOpener(opener->objectName());
    if (!group)
        return;
    if (docked_) {
        QWidget* home = homes_.value(docked_->objectName());
        // The panel must be taken out before another is set, because setWidget deletes the widget
        // the scroll area still holds.
        scroll_->takeWidget();
        docked_->hide();
        docked_->setParent(home);
        docked_ = nullptr;
    }
    QWidget* panel = panels_.value(QString::fromLatin1(group->panel));
    if (!panel)
        return;
    scroll_->setWidget(panel);
    panel->show();
    docked_ = panel;
    DockedGroup = group->index;
    group_ = group;
    opener_ = opener;
    setWindowTitle(FloatingCaption(*group, openerCaption, panel->windowTitle()));
    // Read before show(), so only a window being opened is placed beside the main window; one
    // already open stays where the user put it, apart from being kept on the screen.
    const bool shown = isVisible();
    fitToPanel(!shown);
    if (!shown)
        show();
    raise();
}

void FloatingWindow::Relabel(const QString& openerCaption)
{
    if (!docked_ || !group_)
        return;
    setWindowTitle(FloatingCaption(*group_, openerCaption, docked_->windowTitle()));
    fitToPanel(false);
}

void FloatingWindow::fitToPanel(bool place)
{
    if (!docked_)
        return;
    docked_->adjustSize();
    QSize size = docked_->sizeHint().expandedTo(QSize(300, 120));
    const QScreen* screen = main_ ? main_->screen() : this->screen();
    if (!screen) {
        resize(size);
        return;
    }
    // The window's frame (title bar, borders) takes room of its own.
    const QSize frame = frameGeometry().size() - geometry().size();
    const QRect room = screen->availableGeometry();
    // Before the first show the frame measures 0, so at least 8 x 40 is assumed for it. With 1920
    // x 1040 available, that leaves 1896 x 984 for the content.
    const QSize inner = room.size() - frame.expandedTo(QSize(8, 40)) - QSize(16, 16);
    // The panel will scroll, and with the horizontal bar switched off the vertical bar would
    // otherwise take width from the controls. This compares the height before it is cut down
    // below.
    if (size.height() > inner.height())
        size.rwidth() += scroll_->verticalScrollBar()->sizeHint().width();
    size = size.boundedTo(inner);
    resize(size);
    if (place && main_) {
        const QRect m = main_->frameGeometry();
        // The right edge lands 20 pixels inside the main window's: with left 100, width 1280 and
        // an own width of 378, x is 982.
        move(m.left() + m.width() - width() - 20, m.top() + 40);
    }
    // A taller group keeps its window on the screen: the bottom moves up, not off.
    QRect outer(pos(), size + frame.expandedTo(QSize(8, 40)));
    if (outer.bottom() > room.bottom())
        outer.moveBottom(room.bottom());
    if (outer.right() > room.right())
        outer.moveRight(room.right());
    // Top and left come last, so they win if the window is larger than the screen and the title
    // bar stays within reach.
    if (outer.top() < room.top())
        outer.moveTop(room.top());
    if (outer.left() < room.left())
        outer.moveLeft(room.left());
    move(outer.topLeft());
}
