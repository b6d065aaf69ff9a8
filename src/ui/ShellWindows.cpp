/*
 * Builds a titled dialog with one empty label, `note`, which its owner can fill with text.
 */
#include "ShellWindows.h"

#include <QLabel>
#include <QVBoxLayout>

ShellWindow::ShellWindow(const QString& objectName, const QString& caption, QWidget* parent) : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    auto* l = new QVBoxLayout(this);
    note = new QLabel(this);
    l->addWidget(note);
    resize(420, 200);
}
