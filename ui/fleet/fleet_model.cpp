#include "fleet/fleet_model.h"

#include <algorithm>

#include "calc/text/number_text.h"
#include "formats/columns.h"
#include "formats/csv_field.h"

namespace shipmark::ui {

namespace {

QString qstring(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
std::string bytes(const QString& text) { return text.toUtf8().toStdString(); }

const form::FleetColumn& column_of(int column) { return form::kFleetColumns[static_cast<std::size_t>(column)]; }
bool shows_a_bar(int column) {
    const auto kind = column_of(column).kind;
    return kind == form::FleetColumn::mark || kind == form::FleetColumn::total;
}

// A number the fleet's texts hold, as a double for drawing (0 where none).
double value_of(std::string_view text, char separator) {
    calc::Extended value;
    if (!calc::TryStrToFloat(text, separator, value)) return 0;
    try {
        return value.to_double();
    } catch (...) {
        return 0;
    }
}

}  // namespace

FleetModel::FleetModel(QObject* parent) : QAbstractTableModel(parent) {}

void FleetModel::setFleet(formats::Fleet fleet, QString file_name) {
    beginResetModel();
    fleet_.emplace(std::move(fleet));
    file_name_ = std::move(file_name);
    modified_ = false;
    sort_column_ = static_cast<int>(form::kFleetColumns.size()) - 1;
    sort_order_ = Qt::DescendingOrder;
    filter_.clear();
    rearrange();
    measure();
    endResetModel();
}

std::size_t FleetModel::fleetColumn(int column) const {
    const form::FleetColumn& shown = column_of(column);
    switch (shown.kind) {
        case form::FleetColumn::name: return fleet_->name_column();
        case form::FleetColumn::input: return fleet_->input_column(shown.cell);
        case form::FleetColumn::caliber: return fleet_->caliber_column();
        default: return fleet_->result_column(shown.cell);
    }
}

int FleetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !fleet_ ? 0 : static_cast<int>(shown_.size());
}

int FleetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(form::kFleetColumns.size());
}

QVariant FleetModel::data(const QModelIndex& index, int role) const {
    if (!fleet_ || !index.isValid()) return {};
    const std::size_t ship = shipAt(index.row());
    const std::size_t column = fleetColumn(index.column());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
        case Qt::AccessibleTextRole:
            if (column_of(index.column()).kind == form::FleetColumn::name && column == formats::Fleet::kNone)
                return qstring(fleet_->name(ship));
            return qstring(fleet_->text(ship, column));
        case Qt::TextAlignmentRole:
            return column_of(index.column()).kind == form::FleetColumn::name
                       ? QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter)
                       : QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        case kBarRole: {
            if (!shows_a_bar(index.column())) return {};
            const double largest = largest_[static_cast<std::size_t>(index.column())];
            const double value = value_of(fleet_->text(ship, column), fleet_->separator());
            return largest > 0 ? std::clamp(value / largest, 0.0, 1.0) : 0.0;
        }
        default: return {};
    }
}

QVariant FleetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != Qt::ToolTipRole) return {};
    if (orientation == Qt::Vertical) return section + 1;  // the place in the current order
    // Shown: the file's own names of the columns, short; said and hinted:
    // what they stand for.
    const form::FleetColumn& shown = column_of(section);
    const bool said = role != Qt::DisplayRole;
    switch (shown.kind) {
        case form::FleetColumn::name:
            return fleet_ && fleet_->name_column() != formats::Fleet::kNone
                       ? qstring(fleet_->column_name(fleet_->name_column()))
                       : tr("name");
        case form::FleetColumn::input:
            return said || !fleet_ ? qstring(calc::facts(shown.cell).meaning)
                                   : qstring(fleet_->column_name(fleetColumn(section)));
        case form::FleetColumn::caliber: return qstring(calc::kCaliberListMeaning);
        case form::FleetColumn::total: return qstring(calc::facts(shown.cell).meaning);
        default:
            return said ? qstring(calc::facts(shown.cell).meaning)
                        : QString("%1 (%2)").arg(qstring(calc::facts(shown.cell).meaning).section(' ', 0, 0),
                                                 qstring(calc::facts(shown.cell).heading));
    }
}

Qt::ItemFlags FleetModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (!fleet_ || !index.isValid()) return flags;
    const std::size_t column = fleetColumn(index.column());
    if (column != formats::Fleet::kNone && !fleet_->is_result(column)) flags |= Qt::ItemIsEditable;
    return flags;
}

bool FleetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!fleet_ || !index.isValid() || role != Qt::EditRole) return false;
    const std::size_t ship = shipAt(index.row());
    std::string why;
    if (!fleet_->set_text(ship, fleetColumn(index.column()), bytes(value.toString()), why)) {
        emit editRefused(qstring(why));
        return false;
    }
    modified_ = true;
    const auto before = largest_;
    measure();
    if (before != largest_)
        emit dataChanged(this->index(0, 0), this->index(rowCount() - 1, columnCount() - 1));
    else
        emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

void FleetModel::sort(int column, Qt::SortOrder order) {
    if (!fleet_) return;
    emit layoutAboutToBeChanged();
    sort_column_ = column;
    sort_order_ = order;
    rearrange();
    emit layoutChanged();
}

void FleetModel::setNameFilter(const QString& text) {
    if (!fleet_ || text == filter_) return;
    beginResetModel();
    filter_ = text;
    shown_ = formats::named_like(*fleet_, order_, bytes(filter_));
    endResetModel();
}

void FleetModel::rearrange() {
    const std::size_t column = fleetColumn(sort_column_);
    if (column == formats::Fleet::kNone) {  // no name column: ships by their rows
        order_.resize(fleet_->size());
        for (std::size_t s = 0; s < order_.size(); ++s) order_[s] = static_cast<std::uint32_t>(s);
        if (sort_order_ == Qt::DescendingOrder) std::reverse(order_.begin(), order_.end());
    } else {
        order_ = formats::ordered_by(*fleet_, column, sort_order_ == Qt::DescendingOrder);
    }
    shown_ = filter_.isEmpty() ? order_ : formats::named_like(*fleet_, order_, bytes(filter_));
}

void FleetModel::measure() {
    largest_.fill(0);
    for (int c = 0; c < columnCount(); ++c) {
        if (!shows_a_bar(c)) continue;
        const std::size_t column = fleetColumn(c);
        double& largest = largest_[static_cast<std::size_t>(c)];
        for (std::size_t s = 0; s < fleet_->size(); ++s)
            largest = std::max(largest, value_of(fleet_->text(s, column), fleet_->separator()));
    }
}

int FleetModel::rowOf(std::size_t ship) const {
    const auto at = std::find(shown_.begin(), shown_.end(), static_cast<std::uint32_t>(ship));
    return at == shown_.end() ? -1 : static_cast<int>(at - shown_.begin());
}

bool FleetModel::addShip(const calc::ShipTexts& ship, const QString& name, QString* why) {
    std::string reason;
    beginResetModel();
    const bool added = fleet_->add(ship, bytes(name), reason);
    if (added) {
        modified_ = true;
        rearrange();
        measure();
    }
    endResetModel();
    if (!added && why) *why = qstring(reason);
    return added;
}

QString FleetModel::rowsAsCsv(const std::vector<std::size_t>& ships) const {
    const char delimiter = fleet_->delimiter();
    std::string out;
    auto line = [&](auto field_of) {
        for (std::size_t c = 0; c < fleet_->column_count(); ++c) {
            if (c != 0) out += delimiter;
            formats::append_csv_field(out, field_of(c), delimiter);
        }
        out += '\n';
    };
    line([&](std::size_t c) { return std::string_view(fleet_->column_name(c)); });
    for (std::size_t ship : ships) line([&](std::size_t c) { return fleet_->text(ship, c); });
    return qstring(out);
}

}  // namespace shipmark::ui
