// The changes made to a fleet, to undo and do again, and whether it stands
// as it was saved: what the page keeps (the window keeps the same in Qt's
// undo stack, and pushes the same way). Each change is a revision of the
// fleet's view, named for the menu (fleet_change_names.h).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "form/fleet_view.h"

namespace shipmark::form {

class FleetHistory {
public:
    // A proposed change made on view and kept, named, where it was done
    // (the ones undone before it are then gone); a refused one changes
    // nothing and is not kept. What the change gave.
    formats::FleetChange push(FleetView& view, Proposal proposal, std::string name) {
        if (!proposal.change.done) return std::move(proposal.change);
        view.apply(proposal.revision);
        changes_.resize(next_);
        if (clean_ && *clean_ > next_) clean_.reset();  // the saved state can no longer be reached
        changes_.push_back({std::move(proposal.revision), std::move(name)});
        ++next_;
        return std::move(proposal.change);
    }
    bool can_undo() const { return next_ > 0; }
    bool can_redo() const { return next_ < changes_.size(); }
    // What undo and redo would do, by name ("" where nothing).
    std::string undo_name() const { return can_undo() ? changes_[next_ - 1].name : std::string(); }
    std::string redo_name() const { return can_redo() ? changes_[next_].name : std::string(); }
    // Undoes or redoes the next change on view; false where there is none.
    bool undo(FleetView& view) {
        if (!can_undo()) return false;
        view.undo(changes_[--next_].revision);
        return true;
    }
    bool redo(FleetView& view) {
        if (!can_redo()) return false;
        view.apply(changes_[next_++].revision);
        return true;
    }
    // Whether the fleet stands as it was when last marked clean (opened, saved).
    bool clean() const { return clean_ == next_; }
    void set_clean() { clean_ = next_; }
    // Forgets every change (another fleet), clean.
    void clear() {
        changes_.clear();
        next_ = 0;
        clean_ = 0;
    }

private:
    struct Change {
        Revision revision;
        std::string name;
    };
    std::vector<Change> changes_;
    std::size_t next_ = 0;                 // changes before it are done
    std::optional<std::size_t> clean_ = 0;  // where the fleet stands as saved, if it can still
};

}  // namespace shipmark::form
