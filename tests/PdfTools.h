/*
 * Each helper runs a poppler command-line program and turns its standard output, or the PNG it
 * leaves on disk, into a Qt value.
 */
#pragma once
// Reading PDF files back with poppler's tools: page sizes, page pictures and text.

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

// Blocks for up to 60 seconds; the exit code and error output are dropped, so a program that
// cannot start just gives an empty string.
inline QString PopplerTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// "842 x 595" for each page, from "Page    3 size: 842 x 595 pts (A4)".
inline QStringList PdfPageSizes(const QString& pdf)
{
    QStringList sizes;
    // Without a page range pdfinfo prints one size for the first page only; pages after 999 are
    // not listed.
    const QString info = PopplerTool(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                                QStringLiteral("999"), pdf});
    // The page count ("Pages:") and rotation lines also start with "Page", hence the second test.
    for (const QString& line : info.split('\n'))
        if (line.startsWith(QLatin1String("Page")) && line.contains(QLatin1String(" size:")))
            sizes.append(line.section(QLatin1String("size:"), 1).section(QLatin1String(" pts"), 0, 0).trimmed());
    return sizes;
}

// One page (1-based) as a picture of `dpi` dots an inch.
inline QImage PdfPagePicture(const QString& pdf, int page, int dpi = 20)
{
    const QString prefix = pdf + QStringLiteral("-p%1").arg(page);
    // With -singlefile no page number is added to the name, so page 3 of a.pdf lands in
    // a.pdf-p3.png beside it.
    PopplerTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                             QString::number(page), QStringLiteral("-l"), QString::number(page),
                                             QStringLiteral("-singlefile"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

// Page 0 reads the whole document; the final "-" sends the text to standard output instead of a
// file.
inline QString PdfText(const QString& pdf, int page = 0)
{
    QStringList args;
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    return PopplerTool(QStringLiteral("pdftotext"), args << pdf << QStringLiteral("-"));
}
