#pragma once
// A grid of texts with a header row, as the word grid (StringGrid) and the frequency grid
// (FreqGrid) hold them. Row 0 is the header; cells are plain texts as a user sees them.

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>
#include <vector>

class TextGrid : public QAbstractTableModel {
    Q_OBJECT
public:
    TextGrid(int columns, int rows, QObject* parent = nullptr);

    int rows() const
    {
        settle();
        return static_cast<int>(cells_.size() / static_cast<size_t>(columns_));
    }
    int columns() const { return columns_; }
    void setRows(int rows);
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    void setRow(int row, const QStringList& texts);
    QStringList row(int row) const;
    // Replaces all rows from `first` on in one step (one reset instead of a signal per cell).
    void replaceRows(int first, std::vector<QStringList> rows);
    // The same with the new rows' cells one after the other, row by row (`columns()` each).
    void replaceCells(int first, std::vector<QString> cells);
    // The same with the cells `make` gives, made when the grid is first read: a grid that no
    // one looks at (the command line's) is never built. `make` must not read this grid.
    void replaceCellsLater(int first, std::function<std::vector<QString>()> make);

    // Qt item model
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void settle() const
    {
        if (pending_)
            fillPending();
    }
    void fillPending() const;
    void placeCells(int first, std::vector<QString> cells) const;

    QString& at(int row, int column) { return cells_[static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column)]; }
    const QString& at(int row, int column) const
    {
        return cells_[static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column)];
    }

    int columns_;
    // row by row (one block for a grid of many rows); the rows from pendingFirst_ on are
    // pending_'s until the grid is read
    mutable std::vector<QString> cells_;
    mutable std::function<std::vector<QString>()> pending_;
    mutable int pendingFirst_ = 1;
};
