#include "fleet/fleet_model.h"

#include <algorithm>


namespace shipmark::ui {

namespace {

QString qstring(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
std::string bytes(const QString& text) { return text.toUtf8().toStdString(); }

const form::FleetColumn& column_of(int column) { return form::kFleetColumns[static_cast<std::size_t>(column)]; }

}  // namespace

FleetModel::FleetModel(QObject* parent) : QAbstractTableModel(parent) {}

void FleetModel::setFleet(formats::Fleet fleet, QString file_name) {
    beginResetModel();
    view_.emplace(std::move(fleet));
    file_name_ = std::move(file_name);
    filter_.clear();
    endResetModel();
}

std::size_t FleetModel::fleetColumn(int column) const { return view_->fleet_column(static_cast<std::size_t>(column)); }

int FleetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !view_ ? 0 : static_cast<int>(view_->shown().size());
}

int FleetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(form::kFleetColumns.size());
}

QVariant FleetModel::data(const QModelIndex& index, int role) const {
    if (!view_ || !index.isValid()) return {};
    const std::size_t ship = shipAt(index.row());
    const auto column = static_cast<std::size_t>(index.column());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
        case Qt::AccessibleTextRole: return qstring(view_->text(ship, column));
        case Qt::TextAlignmentRole:
            return column_of(index.column()).kind == form::FleetColumn::name
                       ? QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter)
                       : QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        case kBarRole:
            if (!view_->has_bar(column)) return {};
            return view_->share(ship, column);
        default: return {};
    }
}

QVariant FleetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != Qt::ToolTipRole) return {};
    if (orientation == Qt::Vertical) return section + 1;  // the place in the current order
    // Shown: the file's own names of the columns, short; said and hinted:
    // what they stand for.
    const auto column = static_cast<std::size_t>(section);
    if (!view_) return qstring(formats::FleetView::meaning(column));
    return role == Qt::DisplayRole ? qstring(view_->label(column)) : qstring(view_->meaning(column));
}

Qt::ItemFlags FleetModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (!view_ || !index.isValid()) return flags;
    const std::size_t column = fleetColumn(index.column());
    if (column != formats::Fleet::kNone && !fleet().is_result(column)) flags |= Qt::ItemIsEditable;
    return flags;
}

bool FleetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!view_ || !index.isValid() || role != Qt::EditRole) return false;
    const std::size_t ship = shipAt(index.row());
    // Every bar is drawn again where the edit changed a fleet's largest mark.
    std::array<double, formats::FleetView::kColumnCount> before{}, after{};
    for (std::size_t c = 0; c < before.size(); ++c) before[c] = view_->largest(c);
    std::string why;
    if (!view_->set_text(ship, static_cast<std::size_t>(index.column()), bytes(value.toString()), why)) {
        emit editRefused(qstring(why));
        return false;
    }
    for (std::size_t c = 0; c < after.size(); ++c) after[c] = view_->largest(c);
    if (before != after)
        emit dataChanged(this->index(0, 0), this->index(rowCount() - 1, columnCount() - 1));
    else
        emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

void FleetModel::sort(int column, Qt::SortOrder order) {
    if (!view_) return;
    emit layoutAboutToBeChanged();
    view_->sort(static_cast<std::size_t>(column), order == Qt::DescendingOrder);
    emit layoutChanged();
}

void FleetModel::setNameFilter(const QString& text) {
    if (!view_ || text == filter_) return;
    beginResetModel();
    filter_ = text;
    view_->filter(bytes(filter_));
    endResetModel();
}



int FleetModel::rowOf(std::size_t ship) const {
    const auto& shown = view_->shown();
    const auto at = std::find(shown.begin(), shown.end(), static_cast<std::uint32_t>(ship));
    return at == shown.end() ? -1 : static_cast<int>(at - shown.begin());
}

bool FleetModel::addShip(const calc::ShipTexts& ship, const QString& name, QString* why) {
    std::string reason;
    beginResetModel();
    const bool added = view_->add(ship, bytes(name), reason);
    endResetModel();
    if (!added && why) *why = qstring(reason);
    return added;
}

QString FleetModel::rowsAsCsv(const std::vector<std::size_t>& ships) const {
    return qstring(view_->rows_csv(ships));
}

}  // namespace shipmark::ui
