#pragma once
// The floating settings window: shows one settings group at a time, brought in by the group's
// button or menu item; the group shown before goes back to its home tab.

#include <QDialog>
#include <QHash>
#include <QPointer>

class FloatingWindow : public QDialog {
    Q_OBJECT
public:
    // `panels` by name; `homes` the home tab of each panel by the panel's name.
    FloatingWindow(QWidget* mainWindow, QHash<QString, QWidget*> panels, QHash<QString, QWidget*> homes);

    // The handler of the group buttons and menu items; `opener` carries the objectName of the
    // table and its caption.
    void ChangeTab(QObject* opener, const QString& openerCaption);
    // After a language change: the caption of the docked group in the new language, and a
    // size that fits its longer or shorter texts.
    void Relabel(const QString& openerCaption);
    int DockedGroup = 0;
    QWidget* dockedPanel() const { return docked_; }
    // The button or menu item that brought the docked group in.
    QObject* opener() const { return opener_; }

private:
    // Sizes the window to the docked panel within the screen and keeps it on the screen;
    // `place` puts it at the right of the main window first.
    void fitToPanel(bool place);

    QWidget* main_;
    QHash<QString, QWidget*> panels_;
    QHash<QString, QWidget*> homes_;
    QWidget* docked_ = nullptr;
    const struct SettingsGroup* group_ = nullptr;
    QPointer<QObject> opener_;
    class QScrollArea* scroll_;
};
