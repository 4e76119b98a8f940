#include "ui/fleet/frozen_name_table.h"

#include <QHeaderView>
#include <QScrollBar>

namespace shipmark::ui {

FrozenNameTable::FrozenNameTable(QWidget* parent) : QTableView(parent), frozen_(new QTableView(this)) {
    // The frozen column only shows: the keys, the focus and the scrolling
    // stay with the table, which readers are told of.
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->verticalHeader()->hide();
    frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollMode(ScrollPerPixel);
    frozen_->setFrameShape(QFrame::NoFrame);
    frozen_->setAccessibleName(QString());
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollMode(ScrollPerPixel);
    viewport()->stackUnder(frozen_);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (section != 0) return;
        frozen_->setColumnWidth(0, size);
        placeFrozenColumn();
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) { frozen_->setRowHeight(section, size); });
    connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(), &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(), &QAbstractSlider::setValue);
    // A click on the frozen heading sorts as the table's own would.
    connect(frozen_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        const bool same = horizontalHeader()->sortIndicatorSection() == section;
        sortByColumn(section, same && horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                                                      : Qt::AscendingOrder);
    });
    connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, [this](int section, Qt::SortOrder order) {
        frozen_->horizontalHeader()->setSortIndicatorShown(section == 0);
        frozen_->horizontalHeader()->setSortIndicator(section, order);
    });
    connect(frozen_, &QAbstractItemView::doubleClicked, this, &QAbstractItemView::doubleClicked);
}

void FrozenNameTable::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    frozen_->setModel(model);
    frozen_->setSelectionModel(selectionModel());
    frozen_->setItemDelegate(itemDelegate());
    frozen_->setSelectionBehavior(selectionBehavior());
    frozen_->setSelectionMode(selectionMode());
    frozen_->setEditTriggers(editTriggers());
    connect(model, &QAbstractItemModel::modelReset, this, &FrozenNameTable::showOnlyTheFirstColumn);
    connect(model, &QAbstractItemModel::columnsInserted, this, &FrozenNameTable::showOnlyTheFirstColumn);
    showOnlyTheFirstColumn();
}

void FrozenNameTable::showOnlyTheFirstColumn() {
    for (int c = 1; c < model()->columnCount(); ++c) frozen_->setColumnHidden(c, true);
    frozen_->setColumnWidth(0, columnWidth(0));
    frozen_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    placeFrozenColumn();
}

void FrozenNameTable::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    placeFrozenColumn();
}

void FrozenNameTable::updateGeometries() {
    QTableView::updateGeometries();
    placeFrozenColumn();
}

void FrozenNameTable::placeFrozenColumn() {
    frozen_->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), columnWidth(0),
                         viewport()->height() + horizontalHeader()->height());
    frozen_->setEditTriggers(editTriggers());
}

QModelIndex FrozenNameTable::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // Moving left onto a column under the frozen one scrolls it into sight.
    const QModelIndex current = QTableView::moveCursor(action, modifiers);
    if (action == MoveLeft && current.column() > 0 &&
        visualRect(current).topLeft().x() < frozen_->columnWidth(0)) {
        const int into_sight = horizontalScrollBar()->value() + visualRect(current).topLeft().x() - frozen_->columnWidth(0);
        horizontalScrollBar()->setValue(into_sight);
    }
    return current;
}

void FrozenNameTable::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (index.column() > 0) QTableView::scrollTo(index, hint);
}

}  // namespace shipmark::ui
