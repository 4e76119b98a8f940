#include "ui/fleet/fleet_model.h"

#include <algorithm>

#include "form/fleet_change_names.h"

namespace shipmark::ui {

namespace {

// The length is passed on, so the text need not end in a null; bytes that are not UTF-8 become
// U+FFFD.
QString qstring(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A cell's text as the table shows it: a very long one cut (each paint lays
// the text out), the whole of it in the editor.
constexpr qsizetype kShownCharacters = 1000;
QString shown(std::string_view text) {
    if (text.size() <= static_cast<std::size_t>(kShownCharacters)) return qstring(text);
    // Decodes at most 4000 bytes, however long the cell is. A UTF-16 unit takes at most three
    // bytes of UTF-8, so 4000 bytes give over 1300 units, and a character split at the last byte
    // falls beyond the 1000 kept.
    QString cut = qstring(text.substr(0, 4 * static_cast<std::size_t>(kShownCharacters))).left(kShownCharacters);
    return cut + QChar(0x2026);
}
std::string bytes(const QString& text) { return text.toUtf8().toStdString(); }

const form::FleetColumn& column_of(int column) { return form::kFleetColumns[static_cast<std::size_t>(column)]; }

}  // namespace

// A change on the undo stack: the fleet's revision, done (pushing it does
// it) and undone through the model. A refused change has no revision: it
// makes itself obsolete, and the stack drops it unkept.
class FleetModel::UndoableChange : public QUndoCommand {
public:
    UndoableChange(FleetModel* model, form::Revision revision, const QString& name)
        : QUndoCommand(name), model_(model), revision_(std::move(revision)) {}
    void undo() override { model_->apply(revision_, true); }
    void redo() override {
        if (revision_.empty())
            setObsolete(true);
        else
            model_->apply(revision_, false);
    }

private:
    FleetModel* model_;
    form::Revision revision_;
};

FleetModel::FleetModel(QObject* parent) : QAbstractTableModel(parent), undo_(new QUndoStack(this)) {}

void FleetModel::setFleet(formats::Fleet fleet, FleetPath path) {
    setView(form::FleetView(std::move(fleet)), std::move(path));
}

void FleetModel::setView(form::FleetView view, FleetPath path) {
    beginResetModel();
    undo_->clear();
    view_.emplace(std::move(view));
    path_ = std::move(path);
    filter_.clear();
    endResetModel();
    ++changes_;
}

formats::FleetChange FleetModel::push(form::Proposal proposal, const std::string& name) {
    undo_->push(new UndoableChange(this, std::move(proposal.revision), qstring(name)));
    return std::move(proposal.change);
}

void FleetModel::apply(const form::Revision& revision, bool undo) {
    ++changes_;
    rearrange([&] {
        if (undo)
            view_->undo(revision);
        else
            view_->apply(revision);
    });
}

std::size_t FleetModel::fleetColumn(int column) const { return view_->fleet_column(static_cast<std::size_t>(column)); }

int FleetModel::rowCount(const QModelIndex& parent) const {
    // A valid parent means a cell, and cells of a flat table have no children.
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
        case Qt::AccessibleTextRole: return shown(view_->text(ship, column));
        case Qt::EditRole: return qstring(view_->text(ship, column));
        case Qt::TextAlignmentRole:
            return column_of(index.column()).kind == form::FleetColumn::name
                       ? QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter)
                       : QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        case kBarRole:
            // An empty value, unlike a share of 0, tells that the column has no bar at all.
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
    if (!view_) return qstring(form::FleetView::meaning(column));
    return role == Qt::DisplayRole ? shown(view_->label(column)) : qstring(view_->meaning(column));
}

Qt::ItemFlags FleetModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (!view_ || !index.isValid()) return flags;
    const std::size_t column = fleetColumn(index.column());
    // Editable are only columns that the file itself has and that are not computed results.
    if (column != formats::Fleet::kNone && !fleet().is_result(column)) flags |= Qt::ItemIsEditable;
    return flags;
}

// Runs a change that may move, add or hide rows, and repoints Qt's persistent indexes by ship
// rather than by row. If ship 7 was selected in row 2 and the change moves it to row 0, the index
// for row 2 becomes one for row 0 in the same column. Ship numbers noted before the change are
// looked up after it, so they must still mean the same ships.
template <typename Rearranging>
void FleetModel::rearrange(Rearranging change) {
    // Must come before the list of persistent indexes is read, since views may create some in
    // answer to this signal.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<std::uint32_t> ships;
    ships.reserve(static_cast<std::size_t>(before.size()));
    for (const QModelIndex& index : before) ships.push_back(view_->shown()[static_cast<std::size_t>(index.row())]);
    change();
    // Sized after the change, because an added ship makes the fleet larger; -1 stays for ships
    // that are not shown.
    std::vector<int> row_of(view_->fleet().size(), -1);
    for (std::size_t row = 0; row < view_->shown().size(); ++row) row_of[view_->shown()[row]] = static_cast<int>(row);
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        const int row = row_of[ships[static_cast<std::size_t>(i)]];
        // A ship that the filter now hides gets an invalid index, which drops it from a selection.
        after.append(row < 0 ? QModelIndex() : index(row, before[i].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

bool FleetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!view_ || !index.isValid() || role != Qt::EditRole) return false;
    // An editor left as it was changes nothing (its text may not even be
    // the cell's bytes: bytes that are not UTF-8 are shown as U+FFFD).
    if (value.toString() == data(index, Qt::EditRole).toString()) return true;
    const std::size_t ship = shipAt(index.row());
    const auto column = static_cast<std::size_t>(index.column());
    // Done, the edited ship moves to its place in the ranking, and every bar
    // is drawn again (the fleet's largest mark may have changed).
    const formats::FleetChange change =
        push(view_->propose_edit(ship, column, bytes(value.toString())), form::edit_name(column));
    if (!change.done) {
        emit editRefused(qstring(change.reason));
        return false;
    }
    if (!change.warnings.empty()) emit ratedWithWarnings(qstring(change.warnings));
    return true;
}

void FleetModel::sort(int column, Qt::SortOrder order) {
    if (!view_) return;
    // Sorting and filtering change only what is shown, so they neither enter the undo stack nor
    // count as changes.
    rearrange([&] { view_->sort(static_cast<std::size_t>(column), order == Qt::DescendingOrder); });
}

void FleetModel::setNameFilter(const QString& text) {
    if (!view_ || text == filter_) return;
    filter_ = text;
    rearrange([&] { view_->filter(bytes(filter_)); });
}

bool FleetModel::addShip(const calc::ShipTexts& ship, const QString& name, QString* why, QString* warnings) {
    const std::string added = bytes(name);
    const formats::FleetChange change = push(view_->propose_addition(ship, added), form::addition_name(added));
    *why = qstring(change.reason);
    *warnings = qstring(change.warnings);
    return change.done;
}

int FleetModel::removeShips(const std::vector<std::size_t>& ships) {
    form::Proposal removal = view_->propose_removal(ships);
    const std::size_t removed = removal.revision.size();
    push(std::move(removal), form::removal_name(removed));
    return static_cast<int>(removed);
}

// Needs a loaded fleet. The rows are given whole, without the cut that long cells get in the
// table.
QString FleetModel::rowsAsCsv(const std::vector<std::size_t>& ships) const {
    const std::string rows = view_->fleet().rows_csv(ships);
    return qstring(rows);
}

}  // namespace shipmark::ui
