#pragma once
// The help-tip window: a short help page for the settings group, tab or help button the user
// asked about, sized to its text and placed beside the control. No file or network access.

#include <QDialog>

class QPlainTextEdit;
class QTextBrowser;

class HelpTipWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpTipWindow(QWidget* parent);

    // Sizes the window for the text and writes the page. `scale` is the window scale factor,
    // `highDpi` the preference.
    void AddTextToWebBrowser(const QString& text, double scale, bool highDpi);
    // Sets the caption, writes the page and shows the window beside `control`.
    void showFor(QWidget* control, QWidget* mainWindow, const QString& caption, const QString& text, double scale,
                 bool highDpi);
    QTextBrowser* TipWeb;
    QPlainTextEdit* HidMemo; // never shown: counts the lines a text needs
    // The size of the client area the last text asked for.
    QSize lastClientSize() const { return clientSize_; }

private:
    QSize clientSize_;
    bool placedOnce_ = false;
};
