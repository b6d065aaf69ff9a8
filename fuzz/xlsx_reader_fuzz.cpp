// The .xlsx reader on arbitrary input, in two shapes:
// - input that starts like a zip package is the workbook file itself;
// - any other input is the XML of a package: the worksheet, then optionally the shared
//   strings and the styles, separated by NUL bytes. It is stored (not compressed) in a
//   package with a fixed workbook, so mutations reach the XML readers instead of failing
//   the zip checksums.
// OLE compound files (.xls) are left out: their parsing is FreeXL's, not ours. Small limits
// keep each input fast.
#include "FuzzReach.h"
#include "FuzzSession.h"
#include "text/SpreadsheetReader.h"

#include <QByteArrayList>
#include <QFile>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

std::uint32_t Crc32(const QByteArray& bytes)
{
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char b : bytes)
        c = table[(c ^ static_cast<std::uint8_t>(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void Put16(QByteArray& out, std::uint32_t v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}
void Put32(QByteArray& out, std::uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A zip package of stored entries.
QByteArray StoredZip(const QList<std::pair<QByteArray, QByteArray>>& entries)
{
    QByteArray out;
    QByteArray directory;
    for (const auto& [name, data] : entries) {
        const std::uint32_t offset = static_cast<std::uint32_t>(out.size());
        const std::uint32_t crc = Crc32(data);
        const auto size = static_cast<std::uint32_t>(data.size());
        Put32(out, 0x04034b50);
        Put16(out, 20); Put16(out, 0); Put16(out, 0); Put16(out, 0); Put16(out, 0x21);
        Put32(out, crc); Put32(out, size); Put32(out, size);
        Put16(out, static_cast<std::uint32_t>(name.size())); Put16(out, 0);
        out += name;
        out += data;
        Put32(directory, 0x02014b50);
        Put16(directory, 20); Put16(directory, 20); Put16(directory, 0); Put16(directory, 0);
        Put16(directory, 0); Put16(directory, 0x21);
        Put32(directory, crc); Put32(directory, size); Put32(directory, size);
        Put16(directory, static_cast<std::uint32_t>(name.size()));
        Put16(directory, 0); Put16(directory, 0); Put16(directory, 0); Put16(directory, 0);
        Put32(directory, 0); Put32(directory, offset);
        directory += name;
    }
    const auto directoryOffset = static_cast<std::uint32_t>(out.size());
    out += directory;
    Put32(out, 0x06054b50);
    Put16(out, 0); Put16(out, 0);
    Put16(out, static_cast<std::uint32_t>(entries.size())); Put16(out, static_cast<std::uint32_t>(entries.size()));
    Put32(out, static_cast<std::uint32_t>(directory.size())); Put32(out, directoryOffset);
    Put16(out, 0);
    return out;
}

QByteArray PackageOf(const QByteArray& input)
{
    const QByteArrayList parts = input.split('\0');
    QList<std::pair<QByteArray, QByteArray>> entries = {
        {"_rels/.rels",
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
         R"(</Relationships>)"},
        {"xl/workbook.xml",
         R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
         R"(<sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
         R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)"
         R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
         R"(</Relationships>)"},
        {"xl/worksheets/sheet1.xml", parts.value(0)},
    };
    if (parts.size() > 1)
        entries.append({"xl/sharedStrings.xml", parts[1]});
    if (parts.size() > 2)
        entries.append({"xl/styles.xml", parts[2]});
    return StoredZip(entries);
}

} // namespace

// The workbook reader is a module found beside the program: without the application object it
// is never found and every input would end "could not be loaded". A target that cannot reach
// its reader stops at once and says why.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzApplication();
    const QString path = FuzzFolder() + QStringLiteral("/reachable.xlsx");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(PackageOf(R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
                          R"(<sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>word</t></is></c></row></sheetData></worksheet>)"));
    }
    QString error;
    if (!ReadFirstWorksheet(path, &error)) {
        std::fprintf(stderr, "xlsx_reader: the workbook reader is not reached: %s\n", qPrintable(error));
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    // (in memory where the system has it: the reader takes a file)
    static const QString path = FuzzFolder() + QStringLiteral("/input.xlsx");
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (input.startsWith("\xD0\xCF\x11\xE0"))
        return 0;
    const bool wholeFile = input.startsWith("PK");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(wholeFile ? input : PackageOf(input));
    }
    SheetLimits limits;
    limits.maxPartBytes = 4 * 1024 * 1024;
    limits.maxCells = 100'000;
    QString error;
    if (const auto range = ReadFirstWorksheet(path, &error, limits)) {
        FuzzInputTaken();
        SpreadsheetLines(*range);
    }
    return 0;
}
