// The advice's ranked changes as a table: the change in words, the total
// change and the new total, each plain text.
#pragma once

#include <QAbstractTableModel>

#include "calc/advice/advice.h"

namespace shipmark::ui {

class AdviceModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { change, total_change, new_total, column_count };

    using QAbstractTableModel::QAbstractTableModel;

    // The changes shown: the advice's single changes, ranked, then the
    // target's (a reset: the advice is new after every rule).
    void setAdvice(const calc::advice::Advice& advice);
    const calc::advice::Variant& variant(int row) const { return *rows_[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    calc::advice::Advice advice_;
    std::vector<const calc::advice::Variant*> rows_;
};

}  // namespace shipmark::ui
