#include "FrequencyData.h"

#include "support/AtomicFile.h"
#include "session/Session.h"
#include "text/TextHelpers.h"
#include "session/SaveFeedback.h"

#include <QFileInfo>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Decimal texts of small numbers, made once and shared by the cells that show them.
class NumberTexts {
public:
    QString operator()(qsizetype value)
    {
        if (value < 0 || value >= 4096)
            return QString::number(value);
        const auto i = static_cast<size_t>(value);
        if (i >= texts_.size())
            texts_.resize(i + 1);
        if (texts_[i].isNull())
            texts_[i] = QString::number(value);
        return texts_[i];
    }

private:
    std::vector<QString> texts_;
};

// The order of "r" + line break as texts (code unit by code unit) as a number: the digits of r
// from the left, each as digit + 1 in base 11, padded with 0 (a line break comes before every
// digit).
std::uint64_t RowNumberOrder(std::uint32_t r)
{
    int digits[10];
    int n = 0;
    do {
        digits[n++] = static_cast<int>(r % 10);
        r /= 10;
    } while (r != 0);
    std::uint64_t key = 0;
    for (int i = 0; i < 10; ++i)
        key = key * 11 + (i < n ? static_cast<std::uint64_t>(digits[n - 1 - i] + 1) : 0);
    return key;
}

// The grid's rows of `list` in list order, sorted by the length column as SortGridByColumn
// sorts them: by the length, then by the row text, which the row number at its start decides.
// So the rows are put in that order first and their texts made once.
std::vector<QString> FrequencyGridCells(const std::vector<RankedEntry>& list, bool ascending)
{
    struct Row {
        qsizetype length;
        std::uint64_t order;
        std::uint32_t entry;
    };
    std::vector<Row> order;
    order.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i)
        order.push_back({list[i].word.size(), RowNumberOrder(static_cast<std::uint32_t>(i + 1)), static_cast<std::uint32_t>(i)});
    std::sort(order.begin(), order.end(), [ascending](const Row& a, const Row& b) {
        if (a.length != b.length)
            return ascending ? a.length < b.length : a.length > b.length;
        return ascending ? a.order < b.order : a.order > b.order;
    });
    NumberTexts numbers;
    std::vector<QString> cells;
    cells.reserve(4 * order.size());
    int n = 0;
    for (const Row& row : order) {
        const RankedEntry& e = list[row.entry];
        cells.push_back(QString::number(++n));
        cells.push_back(e.word);
        cells.push_back(numbers(row.length));
        cells.push_back(numbers(e.frequency));
    }
    return cells;
}

} // namespace

void FillFrequencyGrid(const TextState& text, TextGrid& freqGrid)
{
    const auto& list = text.RankedList;
    const bool ascending = text.FreqSortAscending[2];
    const bool longWord = std::any_of(list.begin(), list.end(), [](const RankedEntry& e) { return e.word.size() > 99999999; });
    if (longWord) {
        // (beyond the eight-digit key of a length the texts decide: the plain sort)
        std::vector<QStringList> rows;
        int r = 0;
        for (const RankedEntry& e : list) {
            ++r;
            rows.push_back({QString::number(r), e.word, QString::number(e.word.size()), QString::number(e.frequency)});
        }
        freqGrid.replaceRows(1, std::move(rows));
        SortGridByColumn(freqGrid, 2, ascending);
        return;
    }
    // the grid shows the list of this moment, whenever it is made
    freqGrid.replaceCellsLater(1, [list, ascending] { return FrequencyGridCells(list, ascending); });
}

namespace {

// The row text (the cells joined by line breaks) read one code unit at a time, without
// building it; -1 at its end.
class JoinedCells {
public:
    explicit JoinedCells(const QStringList& cells) : cells_(cells) {}
    int next()
    {
        while (cell_ < cells_.size()) {
            const QString& text = cells_[cell_];
            if (pos_ < text.size())
                return text[pos_++].unicode();
            ++cell_;
            pos_ = 0;
            if (cell_ < cells_.size())
                return u'\n';
        }
        return -1;
    }

private:
    const QStringList& cells_;
    qsizetype cell_ = 0;
    qsizetype pos_ = 0;
};

// The row texts compared code unit by code unit (a text that ends first comes first).
bool RowTextBefore(const QStringList& a, const QStringList& b)
{
    JoinedCells x(a);
    JoinedCells y(b);
    for (;;) {
        const int cx = x.next();
        const int cy = y.next();
        if (cx != cy)
            return cx < cy;
        if (cx < 0)
            return false;
    }
}

} // namespace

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
        const int value = column == 1 ? 0 : IntegerOr(cells.value(column), 0);
        if (value < 0 || value > 99999999)
            literal = true;
        rows.push_back({value, QString(), std::move(cells)});
    }
    if (literal)
        for (Row& row : rows)
            row.key = (column == 1 ? row.cells.value(column) + QLatin1Char('@') : QString::asprintf("%8.8d@", row.value))
                      + row.cells.join(QLatin1Char('\n'));
    auto before = [literal](const Row& a, const Row& b) {
        if (literal)
            return QString::compare(a.key, b.key, Qt::CaseSensitive) < 0;
        if (a.value != b.value)
            return a.value < b.value;
        return RowTextBefore(a.cells, b.cells);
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

bool WriteFrequencyData(const TextGrid& grid, QString fileName, FrequencyFormat format, QString* written)
{
    const QString ext = format == FrequencyFormat::Csv ? QStringLiteral(".csv") : QStringLiteral(".txt");
    const QFileInfo info(fileName);
    fileName = info.path() + QLatin1Char('/') + info.completeBaseName() + ext;
    if (written)
        *written = fileName;

    QStringList lines;
    if (format == FrequencyFormat::DataFile) {
        for (int r = 1; r < grid.rows(); ++r) {
            lines.append(DataFileLine(grid.cell(r, 1), grid.cell(r, 2)));
        }
    } else {
        for (int r = 0; r < grid.rows(); ++r)
            lines.append(QStringList{grid.cell(r, 1), grid.cell(r, 2), grid.cell(r, 3), grid.cell(r, 4)}.join(QLatin1Char(',')));
    }
    AtomicFile f(fileName);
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
    QString written;
    if (!WriteFrequencyData(s.form.StringGrid, file, filter == 1 ? FrequencyFormat::Csv : FrequencyFormat::DataFile, &written))
        s.warn({Msg::ErrorInSavingTheFile, Msg::VerbolithCouldNotSaveThe_141, Msg::PleaseSelectADifferentFolder_142});
    else
        ReportSaved(s, written);
}
