// The marks and the total drawn in the fleet's table: a horizontal bar, its
// length the mark's share of the fleet's largest, in the mark's colour,
// under the mark's text.
#pragma once

#include <QStyledItemDelegate>

namespace shipmark::ui {

class MarkBars : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The editor of a cell holds the cell's whole text, however long (an
    // editor that cut it would change the cell when left as it was).
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The colour of the bars (and the chart's bars) of a table column; invalid
// for the columns that have none.
QColor bar_colour(int column);

}  // namespace shipmark::ui
