#include "TextGrid.h"

TextGrid::TextGrid(int columns, int rows, QObject* parent)
    : QAbstractTableModel(parent), columns_(columns)
{
    setRows(rows);
}

void TextGrid::setRows(int rows)
{
    rows = std::max(rows, 1);
    if (rows == this->rows())
        return;
    beginResetModel();
    cells_.resize(static_cast<size_t>(rows));
    for (auto& r : cells_)
        while (r.size() < columns_)
            r.append(QString());
    endResetModel();
}

QString TextGrid::cell(int row, int column) const
{
    if (row < 0 || row >= rows() || column < 0 || column >= columns_)
        return {};
    return cells_[static_cast<size_t>(row)][column];
}

void TextGrid::setCell(int row, int column, const QString& text)
{
    if (row < 0 || row >= rows() || column < 0 || column >= columns_)
        return;
    cells_[static_cast<size_t>(row)][column] = text;
    const QModelIndex i = index(row, column);
    emit dataChanged(i, i);
}

void TextGrid::setRow(int row, const QStringList& texts)
{
    if (row < 0 || row >= rows())
        return;
    QStringList& r = cells_[static_cast<size_t>(row)];
    for (int c = 0; c < columns_; ++c)
        r[c] = c < texts.size() ? texts[c] : QString();
    emit dataChanged(index(row, 0), index(row, columns_ - 1));
}

QStringList TextGrid::row(int row) const
{
    if (row < 0 || row >= rows())
        return {};
    return cells_[static_cast<size_t>(row)];
}

void TextGrid::replaceRows(int first, std::vector<QStringList> rows)
{
    beginResetModel();
    cells_.resize(static_cast<size_t>(std::max(first, 1)));
    cells_.reserve(cells_.size() + rows.size());
    for (auto& r : rows) {
        while (r.size() < columns_)
            r.append(QString());
        while (r.size() > columns_)
            r.removeLast();
        cells_.push_back(std::move(r));
    }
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
