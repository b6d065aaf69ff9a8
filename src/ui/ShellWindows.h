#pragma once
// Windows whose work comes later (print options, the source text editor, the update window):
// they exist for the whole run with their captions.

#include <QDialog>

class QLabel;

class ShellWindow : public QDialog {
    Q_OBJECT
public:
    ShellWindow(const QString& objectName, const QString& caption, QWidget* parent);
    QLabel* note;
};
