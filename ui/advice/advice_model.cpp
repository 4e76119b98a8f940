#include "ui/advice/advice_model.h"

namespace shipmark::ui {

namespace {

QString qstring(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

void AdviceModel::setAdvice(const calc::advice::Advice& advice) {
    beginResetModel();
    advice_ = advice;
    rows_.clear();
    for (const auto& change : advice_.changes) rows_.push_back(&change);
    for (const auto& answer : advice_.targets)
        if (answer.variant) rows_.push_back(&*answer.variant);
    endResetModel();
}

int AdviceModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int AdviceModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : column_count; }

QVariant AdviceModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const calc::advice::Variant& row = variant(index.row());
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole || role == Qt::AccessibleTextRole) {
        switch (index.column()) {
            case change: return qstring(row.words);
            case total_change: return qstring(row.total_change);
            case new_total: return qstring(row.total());
            default: return {};
        }
    }
    if (role == Qt::TextAlignmentRole && index.column() != change)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant AdviceModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
        case change: return tr("Change");
        case total_change: return tr("Total change");
        case new_total: return tr("New total");
        default: return {};
    }
}

}  // namespace shipmark::ui
