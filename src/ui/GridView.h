#pragma once
// A word grid: the model's first row is its header, the columns share the width in fixed
// proportions.

#include <QTableView>
#include <QVector>

class QAbstractItemModel;

class GridView : public QTableView {
    Q_OBJECT
public:
    GridView(QAbstractItemModel* grid, QVector<double> columnShares, QWidget* parent);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QVector<double> shares_;
};
