#pragma once
// The print options window: a preview of the picture inside a page outline, the orientation,
// page fill or centring, the scale, and the pages across and down; OK shows the system's print
// dialog (its printers, and printing to a PDF file) and prints the Lexait over the pages.

#include "output/PrintLayout.h"

#include <QDialog>
#include <functional>

class PrintPreviewPanel;
class QLabel;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class Session;
class UiTexts;

class PrintOptionsWindow : public QDialog {
    Q_OBJECT
public:
    PrintOptionsWindow(Session& s, UiTexts& texts, std::function<int(int)> scaleForDpi, QWidget* parent);

    // The window's handlers, by the names its controls call them.
    void FormInitiate(const QImage& picture);
    void ChangeOrientation();
    void SetNrOfPages();
    void CenterImage();
    void SetPageFill();
    void ScaleChange();
    void MakeChoice(bool ok);
    void PrintBmp();

    // Whether the system knows a printer; without one the print dialog still prints to a file.
    static bool PrintersInstalled();

    const PrintOptionsState& state() const { return st_; }
    // The print dialog; tests answer it instead. True when the user chose to print.
    std::function<bool(QPrinter&)> runPrintDialog;

    QRadioButton* Orient1;
    QRadioButton* Orient2;
    QRadioButton* CenterBox;
    QRadioButton* FillBox;
    QSlider* ScaleBar;
    QLabel* Label2;
    QLabel* Label3;
    QSpinBox* HorSpin;
    QSpinBox* VerSpin;
    QLabel* NoPrinterLbl;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    PrintPreviewPanel* Panel1;

private:
    bool showPrintDialog(QPrinter& printer);

    Session& s_;
    std::function<int(int)> scale_;
    PrintOptionsState st_;
    bool initiating_ = false;
};
