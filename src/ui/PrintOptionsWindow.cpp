/*
 * Lets the user place a picture on one or more pages and print it. The constructor builds the
 * controls and connects them; FormInitiate then has to run with the picture, since the panel size,
 * the slider range and the layout are set there. The handlers write the controls' values into st_,
 * which the preview panel holds by reference and ::PrintBmp takes as its layout, so preview and
 * print work from the same values. OK goes through MakeChoice to PrintBmp, which checks, asks the
 * print dialog, prints and reports.
 */
#include "PrintOptionsWindow.h"

#include "PrintPreviewPanel.h"
#include "UiTexts.h"
#include "files/PartFile.h"
#include "output/LexaitPrinting.h"
#include "output/PdfInfo.h"
#include "session/Session.h"
#include "session/SaveFeedback.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <optional>

namespace {
// Sizes before dpi scaling; each passes through scale_ where it is used. The height is also the
// side of the square preview, so 757 - 495 = 262 units stay for the column of controls.
constexpr int kClientWidth = 757;
constexpr int kClientHeight = 495;
constexpr int kAreaInset = 60;
constexpr int kPageOffset = 30;
constexpr int kOutlineMargin = 5;
} // namespace

PrintOptionsWindow::PrintOptionsWindow(Session& s, UiTexts& texts, std::function<int(int)> scaleForDpi, QWidget* parent)
    : QDialog(parent), s_(s), scale_(std::move(scaleForDpi))
{
    setObjectName(QStringLiteral("Form2"));
    texts.message(this, 347);
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    Panel1 = new PrintPreviewPanel(st_, this);
    h->addWidget(Panel1);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(12, 12, 12, 12);
    h->addLayout(column, 1);
    // Returns a plain QWidget*, so callers cast back to the type they have just created in the
    // same expression.
    auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };

    auto* orientation = new QGroupBox(this);
    orientation->setObjectName(QStringLiteral("OrientGroup"));
    texts.caption(orientation, 145);
    auto* ov = new QVBoxLayout(orientation);
    Orient1 = static_cast<QRadioButton*>(named(new QRadioButton(orientation), "Orient1"));
    Orient2 = static_cast<QRadioButton*>(named(new QRadioButton(orientation), "Orient2"));
    texts.caption(Orient1, 141);
    texts.caption(Orient2, 142);
    // The radio buttons exclude each other per parent widget, so this pair needs its own group
    // box, apart from FillBox and CenterBox.
    Orient1->setChecked(true);
    ov->addWidget(Orient1);
    ov->addWidget(Orient2);
    column->addWidget(orientation);

    auto* placing = new QGroupBox(this);
    placing->setObjectName(QStringLiteral("FillGroup"));
    auto* pv = new QVBoxLayout(placing);
    FillBox = static_cast<QRadioButton*>(named(new QRadioButton(placing), "FillBox"));
    CenterBox = static_cast<QRadioButton*>(named(new QRadioButton(placing), "CenterBox"));
    texts.caption(FillBox, 78);
    texts.caption(CenterBox, 46);
    FillBox->setChecked(true);
    pv->addWidget(FillBox);
    pv->addWidget(CenterBox);
    auto* scaleRow = new QHBoxLayout;
    Label2 = static_cast<QLabel*>(named(new QLabel(placing), "Label2"));
    texts.caption(Label2, 100);
    ScaleBar = static_cast<QSlider*>(named(new QSlider(Qt::Horizontal, placing), "ScaleBar"));
    Label3 = static_cast<QLabel*>(named(new QLabel(placing), "Label3"));
    Label3->setMinimumWidth(scale_(40));
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    scaleRow->addWidget(Label2);
    scaleRow->addWidget(ScaleBar, 1);
    scaleRow->addWidget(Label3);
    pv->addLayout(scaleRow);
    column->addWidget(placing);

    auto* pages = new QGridLayout;
    auto* across = new QLabel(this);
    auto* down = new QLabel(this);
    texts.caption(across, 103);
    texts.caption(down, 368);
    HorSpin = static_cast<QSpinBox*>(named(new QSpinBox(this), "HorSpin"));
    VerSpin = static_cast<QSpinBox*>(named(new QSpinBox(this), "VerSpin"));
    // The lower limit of 1 means the layout is never given zero pages in either direction.
    for (QSpinBox* spin : {HorSpin, VerSpin}) {
        spin->setRange(1, kMaxPrintPages);
        spin->setValue(1);
    }
    pages->addWidget(across, 0, 0);
    pages->addWidget(HorSpin, 0, 1);
    pages->addWidget(down, 1, 0);
    pages->addWidget(VerSpin, 1, 1);
    column->addLayout(pages);

    NoPrinterLbl = static_cast<QLabel*>(named(new QLabel(this), "NoPrinterLbl"));
    texts.message(NoPrinterLbl, 346);
    NoPrinterLbl->setWordWrap(true);
    NoPrinterLbl->hide();
    column->addWidget(NoPrinterLbl);
    column->addStretch(1);

    auto* buttons = new QHBoxLayout;
    OKBtn = static_cast<QPushButton*>(named(new QPushButton(this), "OKBtn"));
    CancelBtn = static_cast<QPushButton*>(named(new QPushButton(this), "CancelBtn"));
    texts.message(OKBtn, 87);
    texts.message(CancelBtn, 9);
    OKBtn->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    column->addLayout(buttons);

    // Connected after the controls have their starting values, so no handler runs while the window
    // is half built. A change of choice toggles two buttons, one off and one on; acting on the
    // "on" signal alone runs the handler once.
    connect(Orient1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) ChangeOrientation();
    });
    connect(Orient2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) ChangeOrientation();
    });
    connect(HorSpin, &QSpinBox::valueChanged, this, [this] { SetNrOfPages(); });
    connect(VerSpin, &QSpinBox::valueChanged, this, [this] { SetNrOfPages(); });
    connect(CenterBox, &QRadioButton::toggled, this, [this](bool on) {
        if (on) CenterImage();
    });
    connect(FillBox, &QRadioButton::toggled, this, [this](bool on) {
        if (on) SetPageFill();
    });
    connect(ScaleBar, &QSlider::valueChanged, this, [this] { ScaleChange(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { MakeChoice(true); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { MakeChoice(false); });
    connect(this, &QDialog::rejected, this, [this] { hide(); });
}

bool PrintOptionsWindow::PrintersInstalled()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

// Prepares the window for a new picture. Page counts go back to 1 and the scale to its maximum,
// while the orientation and the fill or centre choice stay as the user last left them.
void PrintOptionsWindow::FormInitiate(const QImage& picture)
{
    // Makes ScaleChange return at once while the slider gets its new range and value, because
    // those calls can emit valueChanged halfway through the setup.
    initiating_ = true;
    setFixedSize(scale_(kClientWidth), scale_(kClientHeight));
    // the outline panel is square: the page turns the same way for a count across as down
    Panel1->setFixedSize(scale_(kClientHeight), scale_(kClientHeight));
    Panel1->setPageOffset(scale_(kPageOffset));
    // Needs the panel at its final size, because the layout is worked out from Panel1->size().
    InitiatePrintOptions(st_, Panel1->size(), scale_(kAreaInset), scale_(kOutlineMargin), picture.width());
    st_.Landscape = Orient1->isChecked();
    st_.PageFill = FillBox->isChecked();
    HorSpin->setValue(1);
    VerSpin->setValue(1);
    ScaleBar->setRange(st_.ScaleMin, st_.ScaleMax);
    ScaleBar->setValue(st_.ScaleMax);
    Panel1->setPicture(picture);
    NoPrinterLbl->setVisible(!PrintersInstalled());
    // Has to be cleared before the calls below: ChangeOrientation reaches ScaleChange, which would
    // otherwise leave the scale position and its label unset.
    initiating_ = false;
    ChangeOrientation();
    // Called directly because setting a spin box to the 1 it already shows emits no signal.
    SetNrOfPages();
}

void PrintOptionsWindow::ChangeOrientation()
{
    st_.Landscape = Orient1->isChecked();
    SetPageFill();
    CenterImage();
}

void PrintOptionsWindow::SetNrOfPages()
{
    st_.PagesAcross = HorSpin->value();
    st_.PagesDown = VerSpin->value();
    Panel1->update();
}

// Reads the fill choice instead of forcing centring, so ChangeOrientation can call it in either
// mode. The slider keeps its position: after page fill it starts from the maximum.
void PrintOptionsWindow::CenterImage()
{
    st_.PageFill = FillBox->isChecked();
    ScaleBar->setEnabled(!st_.PageFill);
    Label3->setEnabled(!st_.PageFill);
    Panel1->update();
}

// Page fill means the slider stands at its maximum and is locked; otherwise its position is kept.
void PrintOptionsWindow::SetPageFill()
{
    st_.PageFill = FillBox->isChecked();
    if (st_.PageFill)
        ScaleBar->setValue(ScaleBar->maximum());
    // setValue emits nothing when the slider is already at the maximum, so the label and preview
    // are refreshed here in any case.
    ScaleChange();
    ScaleBar->setEnabled(!st_.PageFill);
    Label3->setEnabled(!st_.PageFill);
}

void PrintOptionsWindow::ScaleChange()
{
    if (initiating_)
        return;
    st_.ScalePosition = ScaleBar->value();
    Label3->setText(ScaleLabelText(st_));
    Panel1->update();
}

// The window closes after OK even when the print dialog was cancelled or printing failed.
void PrintOptionsWindow::MakeChoice(bool ok)
{
    if (ok)
        PrintBmp();
    hide();
}

bool PrintOptionsWindow::showPrintDialog(QPrinter& printer)
{
    // A function set here replaces the system dialog entirely, including the options below.
    if (runPrintDialog)
        return runPrintDialog(printer);
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted;
}

// Runs one print job. The printer object lives for this call alone, so settings made in the dialog
// are not carried over to the next job.
void PrintOptionsWindow::PrintBmp()
{
    if (!CanPrint(s_)) {
        s_.host.showMessage(MessageKind::Warning, NothingToPrintText(s_));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Verbolith Print"));
    printer.setCreator(s_.ProgramTitle);
    // Puts the origin at the corner of the paper instead of the corner of the printable area.
    printer.setFullPage(true);
    printer.setPageOrientation(st_.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (!PrintersInstalled()) {
        // the dialog still offers printing to a PDF file
        s_.LogActivity(QStringLiteral("No printer is installed: printing to a file"));
        printer.setOutputFormat(QPrinter::PdfFormat);
    }
    if (!showPrintDialog(printer))
        return;
    // "Print to file": the PDF goes under a temporary name and takes the chosen name when complete
    std::optional<PartFile> file;
    // Read after the dialog, since the user picks the file there. With a real printer, file stays
    // empty and the steps below that depend on it are skipped.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        file.emplace(printer.outputFileName());
        printer.setOutputFileName(file->partName());
    }
    // An empty part name counts as a failure before anything is painted. The leading :: selects
    // the free function; without it the name would mean this method.
    PrintResult result = file && file->partName().isEmpty() ? PrintResult::Failed : ::PrintBmp(s_, printer, st_);
    // The file takes its chosen name only after a successful print and the IsCompletePdf check; a
    // refused commit ends in the same message as a failed print.
    if (result == PrintResult::Printed && file && !file->commit(IsCompletePdf))
        result = PrintResult::Failed;
    switch (result) {
    case PrintResult::Printed:
        // Reports the name the user chose, not the temporary one the printer wrote to.
        if (file)
            ReportSaved(s_, file->target());
        else
            s_.LogActivity(QStringLiteral("Printed on %1").arg(printer.printerName()));
        break;
    case PrintResult::NothingToPrint:
        s_.host.showMessage(MessageKind::Warning, NothingToPrintText(s_));
        break;
    case PrintResult::Failed:
        s_.host.showMessage(MessageKind::Warning, s_.lang.message({Msg::ThePictureCouldNotBe_348}));
        break;
    }
}
