#pragma once
// The floating settings window: shows one settings group at a time, brought in by the group's
// button or menu item; the group shown before goes back to its home tab.

#include <QDialog>
#include <QHash>

class FloatingWindow : public QDialog {
    Q_OBJECT
public:
    // `panels` by name; `homes` the home tab of each panel by the panel's name.
    FloatingWindow(QWidget* mainWindow, QHash<QString, QWidget*> panels, QHash<QString, QWidget*> homes);

    // The handler of the group buttons and menu items; `opener` carries the objectName of the
    // table and its caption.
    void ChangeTab(QObject* opener, const QString& openerCaption);
    int DockedGroup = 0;
    QWidget* dockedPanel() const { return docked_; }

private:
    QWidget* main_;
    QHash<QString, QWidget*> panels_;
    QHash<QString, QWidget*> homes_;
    QWidget* docked_ = nullptr;
    class QScrollArea* scroll_;
};
