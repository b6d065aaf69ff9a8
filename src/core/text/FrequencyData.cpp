#include "FrequencyData.h"

#include "session/Session.h"
#include "text/TextHelpers.h"

#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

void FillFrequencyGrid(Session& s)
{
    const auto& list = s.text.RankedList;
    std::vector<QStringList> rows;
    rows.reserve(list.size());
    int r = 0;
    for (const RankedEntry& e : list) {
        ++r;
        rows.push_back({QString::number(r), e.word, QString::number(e.word.size()), QString::number(e.frequency)});
    }
    s.form.FreqGrid.replaceRows(1, std::move(rows));
    SortGridByColumn(s.form.FreqGrid, 2, s.text.FreqSortAscending[2]);
}

void SortGridByColumn(TextGrid& grid, int column, bool ascending)
{
    // Each row's key is "%8.8d@" of the cell's number and the row text (or the cell text, "@"
    // and the row text for the word column), compared code unit by code unit. For numbers of
    // 0..99,999,999 that order is the number's order, then the row text's, so the key text is
    // only built when some number falls outside.
    struct Row {
        int value;
        QString key;
        QStringList cells;
    };
    std::vector<Row> rows;
    const int count = grid.rows() - 1;
    rows.reserve(static_cast<size_t>(std::max(count, 0)));
    bool literal = column == 1;
    for (int r = 1; r <= count; ++r) {
        QStringList cells = grid.row(r);
        const int value = column == 1 ? 0 : IntegerOr(grid.cell(r, column), 0);
        if (value < 0 || value > 99999999)
            literal = true;
        rows.push_back({value, cells.join(QLatin1Char('\n')), std::move(cells)});
    }
    if (literal)
        for (Row& row : rows)
            row.key = (column == 1 ? row.cells[column] + QLatin1Char('@') : QString::asprintf("%8.8d@", row.value)) + row.key;
    auto before = [literal](const Row& a, const Row& b) {
        if (!literal && a.value != b.value)
            return a.value < b.value;
        return QString::compare(a.key, b.key, Qt::CaseSensitive) < 0;
    };
    if (ascending)
        std::stable_sort(rows.begin(), rows.end(), before);
    else
        std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) { return before(b, a); });
    std::vector<QStringList> out;
    out.reserve(rows.size());
    int n = 0;
    for (Row& row : rows) {
        row.cells[0] = QString::number(++n);
        out.push_back(std::move(row.cells));
    }
    grid.replaceRows(1, std::move(out));
}

void FreqGridMouseDown(Session& s, int column)
{
    if (column <= 0 || column >= s.form.FreqGrid.columns())
        return;
    s.host.processEvents();
    const bool flag = s.text.FreqSortAscending[static_cast<size_t>(column)];
    s.text.FreqSortAscending[static_cast<size_t>(column)] = !flag;
    SortGridByColumn(s.form.FreqGrid, column, !flag);
}

void StringGridKeyUp(Session& s) { s.form.setChecked(Ctl::CBEdit, true); }

QString DataFileLine(const QString& word, const QString& frequency)
{
    QString line = word + QLatin1Char(':') + frequency;
    if (line.startsWith(QLatin1Char(' ')))
        line.remove(0, 1);
    line.replace(QLatin1String("  "), QLatin1String(" "));
    line.replace(QLatin1Char(' '), QLatin1Char('~'));
    line.replace(QLatin1String(":"), QLatin1String(": "));
    return line;
}

bool WriteFrequencyData(Session& s, QString fileName, FrequencyFormat format, QString* written)
{
    const QString ext = format == FrequencyFormat::Csv ? QStringLiteral(".csv") : QStringLiteral(".txt");
    const QFileInfo info(fileName);
    fileName = info.path() + QLatin1Char('/') + info.completeBaseName() + ext;
    if (written)
        *written = fileName;

    const TextGrid& grid = s.form.StringGrid;
    QStringList lines;
    if (format == FrequencyFormat::DataFile) {
        for (int r = 1; r < grid.rows(); ++r) {
            lines.append(DataFileLine(grid.cell(r, 1), grid.cell(r, 2)));
        }
    } else {
        for (int r = 0; r < grid.rows(); ++r)
            lines.append(QStringList{grid.cell(r, 1), grid.cell(r, 2), grid.cell(r, 3), grid.cell(r, 4)}.join(QLatin1Char(',')));
    }
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    for (const QString& l : lines)
        bytes += l.toUtf8() + '\n';
    f.write(bytes);
    return f.commit();
}

void SaveFrequencyData(Session& s)
{
    FileDialogRequest request;
    request.title = QStringLiteral("Save frequency data in a text file");
    request.folder = s.folders.DocumentsRoot;
    request.filters = {QStringLiteral("Text files (*.txt)"), QStringLiteral("Excel files (*.csv)")};
    int filter = 0;
    const QString file = s.host.chooseSaveFile(request, &filter);
    if (file.isEmpty())
        return;
    if (!WriteFrequencyData(s, file, filter == 1 ? FrequencyFormat::Csv : FrequencyFormat::DataFile))
        s.warn({140, 141, 142});
}
