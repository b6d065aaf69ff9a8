#pragma once
// The detached viewer: a window of its own (its own task-bar entry) that holds the animation
// view on black; F shows it full screen, Escape returns to a normal window.

#include <QWidget>

class ViewerWindow : public QWidget {
    Q_OBJECT
public:
    ViewerWindow();
    QWidget* ViewPanel;

signals:
    void fullScreenKey(bool on);  // F: on, Escape: off
    void resized();
    void closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};
