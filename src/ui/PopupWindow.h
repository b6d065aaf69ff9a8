#pragma once
// The popup window: one of five panels at a time (progress with Cancel, about, the
// administrator notice, and the two password panels of the educational mode).

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class Session;
class UiTexts;

class PopupWindow : public QDialog {
    Q_OBJECT
public:
    PopupWindow(Session& s, UiTexts& texts, QWidget* parent);

    void ShowProgPanel(const QString& caption, const QString& label, int maximum, int value);
    // The end of a long operation: the progress panel goes, and the next one shows again.
    void EndProgress();
    // Shows one panel alone under the caption, sized to it, centred on the main window.
    void ShowPanel(QWidget* panel, const QString& caption);
    void ShowAbout();
    // The notice that the program cannot keep what it writes in `folder`; modal, over the
    // main window.
    void ShowAdminNotice(const QString& folder);

    QWidget* ProgPanel;
    QWidget* AboutPanel;
    QWidget* AdminPanel;
    QWidget* PassPanel;
    QWidget* NewPassPanel;
    QProgressBar* ProgGauge;
    QLabel* ProgLbl;
    QPushButton* CancelBtn;
    QLabel* Label2;
    QLabel* VersionLbl;
    QLabel* Label4;
    QCheckBox* CBAdmin;
    QLabel* AdminNotice;
    QPushButton* OKAdminBtn;
    QLineEdit* PWEdit;
    QLineEdit* OldEdit;
    QLineEdit* NewEdit;
    QLineEdit* ConfirmEdit;
    QPushButton* OKPassBtn;

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Cancel, Close of the notice, a click on the about picture: the run stops, the popup hides.
    void ExitForm4(QObject* sender);
    void placeOverMain();
    Session& s_;
    bool progressDismissed_ = false; // Esc hid the progress panel: it stays away until the run ends
};
