#include "FloatingWindow.h"

#include "shell/SettingsGroups.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QVBoxLayout>

FloatingWindow::FloatingWindow(QWidget* mainWindow, QHash<QString, QWidget*> panels, QHash<QString, QWidget*> homes)
    : QDialog(mainWindow, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint),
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
    QSize size = this->size();
    const SettingsGroup* group = GroupForOpener(opener->objectName());
    if (!group)
        return;
    if (docked_) {
        QWidget* home = homes_.value(docked_->objectName());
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
    size = panel->sizeHint().expandedTo(QSize(300, 120));
    if (const QScreen* screen = main_ ? main_->screen() : nullptr) {
        const QSize room = screen->availableSize() - QSize(40, 80);
        if (size.height() > room.height())
            size.rwidth() += scroll_->verticalScrollBar()->sizeHint().width();
        size = size.boundedTo(room);
    }
    setWindowTitle(FloatingCaption(*group, openerCaption, panel->windowTitle()));
    resize(size);
    if (!isVisible()) {
        if (main_) {
            const QRect m = main_->frameGeometry();
            move(m.left() + m.width() - width() - 20, m.top() + (m.height() - height()) / 2);
        }
        show();
    }
    raise();
}
