// verbolith-make-manual: lays out the user manual (HTML) on A4 pages and writes it as a PDF with
// its fonts embedded. Page breaks come from the HTML ("page-break-before: always"); every page gets
// a footer with the manual's title (the HTML's <title>) and "Page N of M".
//
//   QT_QPA_PLATFORM=offscreen verbolith-make-manual data/manual/manual.html "data/manual/Verbolith Pro Manual.pdf"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextFrame>
#include <cstdio>

namespace {

const QString Title = QStringLiteral("Verbolith Pro Manual");
const QString BodyFamily = QStringLiteral("DejaVu Sans");
const QString MonoFamily = QStringLiteral("DejaVu Sans Mono");
constexpr int Dpi = 300;

// page layout in millimetres
constexpr double SideMargin = 20;
constexpr double TopMargin = 20;
constexpr double BottomMargin = 24; // the footer sits in it
constexpr double FooterBaseline = 12; // from the bottom edge

const char* StyleSheet = R"(
h1 { font-size: 20pt; color: #1d3557; margin-top: 22px; margin-bottom: 10px; }
h2 { font-size: 14pt; color: #1d3557; margin-top: 16px; margin-bottom: 6px; }
h3 { font-size: 11pt; color: #274c77; margin-top: 10px; margin-bottom: 4px; }
p, li { margin-top: 3px; margin-bottom: 3px; }
p.subtitle { font-size: 14pt; color: #457b9d; margin-bottom: 18px; }
table { border-collapse: collapse; margin-top: 4px; margin-bottom: 8px; border-color: #8fa3b8; }
th { background-color: #e3eaf2; text-align: left; font-weight: bold; }
code { font-family: 'DejaVu Sans Mono'; font-size: 9pt; }
)";

int Fail(const QString& message)
{
    std::fprintf(stderr, "verbolith-make-manual: %s\n", qPrintable(message));
    return 1;
}

double MmToDots(double mm) { return mm * Dpi / 25.4; }

void DrawFooter(QPainter& p, const QRectF& page, const QString& title, int pageNo, int pageCount)
{
    const double left = MmToDots(SideMargin);
    const double right = page.width() - MmToDots(SideMargin);
    const double baseline = page.height() - MmToDots(FooterBaseline);
    const double rule = page.height() - MmToDots(BottomMargin) + MmToDots(5);

    p.save();
    p.setPen(QPen(QColor(0x8f, 0xa3, 0xb8), MmToDots(0.2)));
    p.drawLine(QPointF(left, rule), QPointF(right, rule));
    QFont f(BodyFamily);
    f.setPointSizeF(8);
    p.setFont(f);
    p.setPen(QColor(0x45, 0x55, 0x66));
    const QRectF box(left, rule, right - left, baseline - rule);
    p.drawText(box, Qt::AlignLeft | Qt::AlignBottom, title);
    p.drawText(box, Qt::AlignRight | Qt::AlignBottom,
               QStringLiteral("Page %1 of %2").arg(pageNo).arg(pageCount));
    p.restore();
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: verbolith-make-manual IN.html OUT.pdf\n");
        return 2;
    }
    const QString inPath = args[1];
    const QString outPath = args[2];

    for (const QString& family : {BodyFamily, MonoFamily})
        if (!QFontDatabase::hasFamily(family))
            return Fail(QStringLiteral("font family \"%1\" is not installed (Debian: fonts-dejavu-core)").arg(family));

    QFile in(inPath);
    if (!in.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("cannot read %1: %2").arg(inPath, in.errorString()));
    const QString html = QString::fromUtf8(in.readAll());
    in.close();
    if (html.trimmed().isEmpty())
        return Fail(QStringLiteral("%1 is empty").arg(inPath));

    QSaveFile out(outPath);
    if (!out.open(QIODevice::WriteOnly))
        return Fail(QStringLiteral("cannot write %1: %2").arg(outPath, out.errorString()));

    QPdfWriter writer(&out);
    writer.setResolution(Dpi);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Portrait);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    writer.setTitle(Title);
    writer.setCreator(QStringLiteral("verbolith-make-manual"));

    const QRectF page(0, 0, writer.width(), writer.height());

    QTextDocument doc;
    // Lay out for the PDF's resolution, so point sizes and pixel lengths come out right on paper.
    doc.documentLayout()->setPaintDevice(&writer);
    QFont body(BodyFamily);
    body.setPointSizeF(9.5);
    doc.setDefaultFont(body);
    doc.setDefaultStyleSheet(QString::fromUtf8(StyleSheet));
    doc.setHtml(html);

    // The margins go on the root frame, which repeats them on every page; the page size is the
    // whole sheet in device dots. Frame margins count in 96 dpi pixels (the layout scales them to
    // the device), the page size does not.
    const double pixelsPerMm = 96.0 / 25.4;
    QTextFrameFormat root = doc.rootFrame()->frameFormat();
    root.setLeftMargin(SideMargin * pixelsPerMm);
    root.setRightMargin(SideMargin * pixelsPerMm);
    root.setTopMargin(TopMargin * pixelsPerMm);
    root.setBottomMargin(BottomMargin * pixelsPerMm);
    doc.rootFrame()->setFrameFormat(root);
    doc.setPageSize(page.size());

    QString footerTitle = doc.metaInformation(QTextDocument::DocumentTitle).trimmed();
    if (footerTitle.isEmpty())
        footerTitle = Title;

    const int pageCount = doc.pageCount();
    QPainter p;
    if (!p.begin(&writer))
        return Fail(QStringLiteral("cannot start the PDF %1").arg(outPath));
    for (int i = 0; i < pageCount; ++i) {
        if (i > 0 && !writer.newPage()) {
            p.end();
            return Fail(QStringLiteral("cannot add page %1 to %2").arg(i + 1).arg(outPath));
        }
        p.save();
        const QRectF view(0, i * page.height(), page.width(), page.height());
        p.translate(0, -view.top());
        p.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = view;
        doc.documentLayout()->draw(&p, ctx);
        p.restore();
        DrawFooter(p, page, footerTitle, i + 1, pageCount);
    }
    if (!p.end())
        return Fail(QStringLiteral("cannot finish the PDF %1").arg(outPath));
    if (!out.commit())
        return Fail(QStringLiteral("cannot save %1: %2").arg(outPath, out.errorString()));

    std::printf("%s: %d pages\n", qPrintable(outPath), pageCount);
    return 0;
}
