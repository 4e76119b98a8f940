// The fleet as a table: the ships of a form::FleetView, ranked by their
// total at first, in the columns of form::kFleetColumns. Sorting, the name
// filter, edits (which rate the ship again and move it to its place) and
// added ships go through it; every change moves the persistent indexes (the
// selection, the current row) with their ships, as Qt's own models do. Each
// change to the fleet (an edit, an addition, a removal) goes on its undo
// stack. It keeps no copy of the fleet's texts.
#pragma once

#include <QAbstractTableModel>
#include <QUndoStack>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/rules/ship.h"
#include "form/fleet_table.h"
#include "form/fleet_view.h"
#include "formats/fleet.h"
#include "ui/fleet/fleet_path.h"

namespace shipmark::ui {

class FleetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // A mark's share of the fleet's largest for that mark (0 to 1), for its bar.
    static constexpr int kBarRole = Qt::UserRole + 1;

    explicit FleetModel(QObject* parent = nullptr);

    // Shows a fleet, ranked by total, no filter, nothing changed.
    void setFleet(formats::Fleet fleet, FleetPath path);
    // The same for a fleet ranked already.
    void setView(form::FleetView view, FleetPath path);
    bool hasFleet() const { return view_.has_value(); }
    const formats::Fleet& fleet() const { return view_->fleet(); }
    const form::FleetView& view() const { return *view_; }
    // The fleet's file (empty for a new fleet), and its name as shown.
    const FleetPath& filePath() const { return path_; }
    QString fileName() const { return path_.shown(); }
    void setFilePath(const FleetPath& path) { path_ = path; }

    // Every change, to undo and redo; clean where the fleet stands as opened
    // or saved.
    QUndoStack* undoStack() const { return undo_; }
    bool isModified() const { return view_ && !undo_->isClean(); }
    void setSaved() { undo_->setClean(); }
    // How many changes (done, undone, redone) were made, ever: a count to
    // tell whether anything changed between two moments.
    long long changes() const { return changes_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Only the ships whose name holds text (any case); empty shows all.
    void setNameFilter(const QString& text);

    // The fleet's ship shown in a row, and the row showing a ship (-1: filtered out).
    std::size_t shipAt(int row) const { return view_->shown()[static_cast<std::size_t>(row)]; }
    int rowOf(std::size_t ship) const { return static_cast<int>(view_->row_of(ship)); }
    // The number a mark or the total holds, for drawing (0 where none).
    double markValue(std::size_t ship, int column) const { return view_->value(ship, static_cast<std::size_t>(column)); }
    // The fleet's column a table column shows.
    std::size_t fleetColumn(int column) const;

    // Adds a ship (its texts carried over to the fleet's separator), named
    // name; false with the reason where it cannot be rated. warnings: what
    // rating it said (texts that are not numbers), one a line.
    bool addShip(const calc::ShipTexts& ship, const QString& name, QString* why, QString* warnings);
    // Removes ships; how many were.
    int removeShips(const std::vector<std::size_t>& ships);
    // The fleet's rows of these ships, as the tool writes them (header first).
    QString rowsAsCsv(const std::vector<std::size_t>& ships) const;

signals:
    // An edit was refused; the reason, in words.
    void editRefused(const QString& why);
    // An edited ship was rated again with warnings (texts that are not
    // numbers, rated as the window rates them), one a line.
    void ratedWithWarnings(const QString& warnings);

private:
    class UndoableChange;
    // Runs a change of the view's rows as a change of layout, each persistent
    // index moved to its ship's new row (or made invalid where the ship is
    // no longer shown).
    template <typename Rearranging>
    void rearrange(Rearranging change);
    // A proposed change pushed on the undo stack, named, which makes it (a
    // refused one is not kept); what it gave.
    formats::FleetChange push(form::Proposal proposal, const std::string& name);
    // A revision applied or undone, the rows rearranged around it.
    void apply(const form::Revision& revision, bool undo);

    std::optional<form::FleetView> view_;
    FleetPath path_;
    QString filter_;
    QUndoStack* undo_;
    long long changes_ = 0;
};

}  // namespace shipmark::ui
