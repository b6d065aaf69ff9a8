#include "HelpTipWindow.h"

#include "shell/HelpTips.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <cmath>

namespace {
// The help page shows its text only: pictures or style sheets a language file names are not
// fetched from disk or from anywhere else.
class TextOnlyBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int, const QUrl&) override { return {}; }
};
} // namespace

HelpTipWindow::HelpTipWindow(QWidget* parent)
    // A tool window of the main window: above it, but below the dialogs the program opens (a
    // save dialog is never covered by a help page).
    : QDialog(parent, Qt::Tool | Qt::WindowCloseButtonHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Help and Information"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    TipWeb = new TextOnlyBrowser(this);
    TipWeb->setObjectName(QStringLiteral("TipWeb"));
    TipWeb->setOpenLinks(false);
    TipWeb->setOpenExternalLinks(false);
    l->addWidget(TipWeb);
    HidMemo = new QPlainTextEdit(this);
    HidMemo->setObjectName(QStringLiteral("HidMemo"));
    HidMemo->hide();
}

void HelpTipWindow::AddTextToWebBrowser(const QString& text, double scale, bool highDpi)
{
    // Pixel sizes grow only with the high-DPI preference: 300 at scale 1.5 gives 450 with it and
    // 300 without.
    const auto scaled = [&](double n) { return highDpi ? int(std::lround(n * scale)) : int(std::lround(n)); };
    const int width = HelpTextWidth(int(text.size()));
    // The lines the text needs at that width, measured on a plain-text layout of its words.
    QTextDocument measure;
    measure.setDefaultFont(HidMemo->font());
    QTextDocument html;
    html.setHtml(text);
    // Going through an HTML document first drops the tags, so they do not count as words.
    measure.setPlainText(html.toPlainText());
    measure.setTextWidth(scaled(width));
    // Asking for the size forces the whole layout to be done; without it the blocks could still
    // report no lines.
    measure.documentLayout()->documentSize();
    int lines = 0;
    // Each paragraph counts its wrapped lines, and at least one, so blank paragraphs take up
    // height too.
    for (QTextBlock b = measure.begin(); b.isValid(); b = b.next())
        lines += std::max(1, b.layout() ? b.layout()->lineCount() : 1);
    const double lineHeight = std::abs(QFontMetricsF(HidMemo->font()).height()) * 2.1;
    const int height = HelpClientHeight(lines, HelpExtraLines(text), lineHeight);
    clientSize_ = {scaled(width), scaled(height)};
    resize(clientSize_);
    const bool plainSize = highDpi || scale == 1.0;
    TipWeb->clear();
    TipWeb->setHtml(HelpPage(text, plainSize, scale));
}

void HelpTipWindow::showFor(QWidget* control, QWidget* mainWindow, const QString& caption, const QString& text,
                            double scale, bool highDpi)
{
    setWindowTitle(caption);
    AddTextToWebBrowser(text, scale, highDpi);
    const QPoint origin = control->mapToGlobal(QPoint(0, 0));
    const int right = mainWindow->mapToGlobal(QPoint(mainWindow->width(), 0)).x();
    // The position is worked out in screen coordinates from the control's top left corner and the
    // main window's right edge.
    move(HelpWindowPosition(origin, width(), right, highDpi ? scale : 1.0));
    show();
    raise();
}
