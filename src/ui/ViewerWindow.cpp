/*
 * Puts one black panel into a parentless top-level window and turns its key, resize and close
 * events into signals, leaving the reaction to whoever is connected.
 */
#include "ViewerWindow.h"

#include <QKeyEvent>
#include <QVBoxLayout>

ViewerWindow::ViewerWindow() : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("Animation Viewer"));
    resize(900, 600);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    ViewPanel = new QWidget(this);
    ViewPanel->setObjectName(QStringLiteral("ViewPanel"));
    // A plain child widget does not fill its own background by default, so the black set below
    // would not show without this.
    ViewPanel->setAutoFillBackground(true);
    QPalette p = ViewPanel->palette();
    p.setColor(QPalette::Window, Qt::black);
    ViewPanel->setPalette(p);
    auto* inner = new QVBoxLayout(ViewPanel);
    inner->setContentsMargins(0, 0, 0, 0);
    l->addWidget(ViewPanel);
}

void ViewerWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F)
        emit fullScreenKey(true);
    else if (event->key() == Qt::Key_Escape)
        emit fullScreenKey(false);
    else
        QWidget::keyPressEvent(event);
}

void ViewerWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    emit resized();
}

void ViewerWindow::closeEvent(QCloseEvent* event)
{
    // The base class goes first, so the event is already handled when listeners hear of it.
    QWidget::closeEvent(event);
    emit closed();
}
