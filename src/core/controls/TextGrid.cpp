/*
 * Keeps the cells in one vector, row after row, with a fixed column count, so the row count
 * follows from the vector's size. Rows can also be left pending as a function; asking for rows()
 * runs it, which is why the bounds checks come before cells are touched. Bulk changes are wrapped
 * in a model reset, single ones emit dataChanged.
 */
#include "TextGrid.h"

#include <iterator>

TextGrid::TextGrid(int columns, int rows, QObject* parent)
    : QAbstractTableModel(parent), columns_(columns)
{
    setRows(rows);
}

void TextGrid::setRows(int rows)
{
    rows = std::max(rows, 1);
    // Calling rows() also makes pending rows, so the resize below works on the complete grid.
    if (rows == this->rows())
        return;
    beginResetModel();
    cells_.resize(static_cast<size_t>(rows) * static_cast<size_t>(columns_));
    endResetModel();
}

QString TextGrid::cell(int row, int column) const
{
    if (row < 0 || row >= rows() || column < 0 || column >= columns_)
        return {};
    return at(row, column);
}

void TextGrid::setCell(int row, int column, const QString& text)
{
    if (row < 0 || row >= rows() || column < 0 || column >= columns_)
        return;
    at(row, column) = text;
    const QModelIndex i = index(row, column);
    emit dataChanged(i, i);
}

void TextGrid::setRow(int row, const QStringList& texts)
{
    if (row < 0 || row >= rows())
        return;
    // A short list clears the remaining cells; surplus texts are ignored.
    for (int c = 0; c < columns_; ++c)
        at(row, c) = c < texts.size() ? texts[c] : QString();
    emit dataChanged(index(row, 0), index(row, columns_ - 1));
}

QStringList TextGrid::row(int row) const
{
    if (row < 0 || row >= rows())
        return {};
    QStringList out;
    out.reserve(columns_);
    for (int c = 0; c < columns_; ++c)
        out.append(at(row, c));
    return out;
}

void TextGrid::replaceRows(int first, std::vector<QStringList> rows)
{
    std::vector<QString> cells;
    cells.reserve(rows.size() * static_cast<size_t>(columns_));
    for (QStringList& r : rows)
        for (int c = 0; c < columns_; ++c)
            cells.push_back(c < r.size() ? std::move(r[c]) : QString());
    replaceCells(first, std::move(cells));
}

void TextGrid::placeCells(int first, std::vector<QString> cells) const
{
    const size_t columns = static_cast<size_t>(columns_);
    // Rows before `first` are kept, or added empty if the grid was shorter. A `first` below 1
    // counts as 1, so the header stays.
    cells_.resize(static_cast<size_t>(std::max(first, 1)) * columns);
    // With 3 columns, 8 cells give 8 / 3 * 3 = 6, two whole rows.
    const size_t whole = cells.size() / columns * columns; // (a last row cut short is left out)
    cells_.reserve(cells_.size() + whole);
    std::move(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(whole), std::back_inserter(cells_));
}

void TextGrid::fillPending() const
{
    const auto make = std::move(pending_);
    // Cleared before make() runs, as a moved-from function need not be empty and settle() would
    // otherwise start the filling again. No reset is emitted, since replaceCellsLater already did
    // so.
    pending_ = nullptr;
    placeCells(pendingFirst_, make());
}

void TextGrid::replaceCells(int first, std::vector<QString> cells)
{
    // pending rows the new ones do not replace are made first
    if (pending_ && first > pendingFirst_)
        fillPending();
    beginResetModel();
    // Pending rows that start at or after `first` are dropped without being made.
    pending_ = nullptr;
    placeCells(first, std::move(cells));
    endResetModel();
}

void TextGrid::replaceCellsLater(int first, std::function<std::vector<QString>()> make)
{
    if (pending_ && first > pendingFirst_)
        fillPending();
    beginResetModel();
    placeCells(first, {});
    // Stored before the reset ends, because an attached view may ask for the row count at that
    // moment and must get the new rows.
    pending_ = std::move(make);
    pendingFirst_ = std::max(first, 1);
    endResetModel();
}

int TextGrid::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows(); }
int TextGrid::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant TextGrid::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return cell(index.row(), index.column());
}

bool TextGrid::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    setCell(index.row(), index.column(), value.toString());
    return true;
}

Qt::ItemFlags TextGrid::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}
