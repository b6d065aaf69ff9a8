/*
 * Shows a grid model as a table whose first row serves as the column headings. A proxy between
 * model and view hides row 0 and returns its cells as header data, so the model needs no headers
 * of its own. Column widths follow the given shares and are worked out again at each resize.
 */
#include "GridView.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <cmath>

namespace {
// Shows rows 1.. of a grid and its row 0 as the column headings.
class HeaderRowProxy : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Read from the source model, since the filter makes row 0 unreachable through the proxy.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && sourceModel())
            return sourceModel()->index(0, section).data(role);
        return QSortFilterProxyModel::headerData(section, orientation, role);
    }

protected:
    // Source row 1 becomes row 0 of the view, so indexes must be mapped before they are used on
    // the grid.
    bool filterAcceptsRow(int sourceRow, const QModelIndex&) const override { return sourceRow > 0; }
};
} // namespace

GridView::GridView(QAbstractItemModel* grid, QVector<double> columnShares, QWidget* parent)
    : QTableView(parent), shares_(std::move(columnShares))
{
    auto* proxy = new HeaderRowProxy(this);
    proxy->setSourceModel(grid);
    proxy->setDynamicSortFilter(true);
    // A change in the filtered row does not reach the view as a data change, so it is passed on as
    // a header change.
    connect(grid, &QAbstractItemModel::dataChanged, proxy, [proxy](const QModelIndex& from, const QModelIndex&) {
        if (from.row() == 0)
            emit proxy->headerDataChanged(Qt::Horizontal, 0, proxy->columnCount() - 1);
    });
    setModel(proxy);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionsClickable(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAlternatingRowColors(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void GridView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    // With a viewport of 408 pixels, 400 are shared out: 0.12, 0.67 and 0.20 give 48, 268 and 80,
    // and the stretched last column takes up the rest.
    const int width = viewport()->width() - 8;
    for (int c = 0; c < shares_.size() && c < model()->columnCount(); ++c)
        setColumnWidth(c, int(std::lround(width * shares_[c])));
}
