// The fleets opened last, most recent first, kept in the user's settings:
// what File > Open Recent lists. A file that is gone is said and taken off.
// Each name is kept as its bytes (a name that is not UTF-8 opens again), and
// no more than the list keeps is ever read, however many the settings hold.
#pragma once

#include <QList>

#include "ui/fleet/fleet_path.h"

namespace shipmark::ui {

class RecentFleets {
public:
    static constexpr int kMost = 8;

    QList<FleetPath> paths() const;
    // A fleet opened or saved: first in the list.
    void remember(const FleetPath& path);
    void forget(const FleetPath& path);
};

}  // namespace shipmark::ui
