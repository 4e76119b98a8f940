// The fleets opened last, most recent first, kept in the user's settings:
// what File > Open Recent lists. A file that is gone is said and taken off.
#pragma once

#include <QString>
#include <QStringList>

namespace shipmark::ui {

class RecentFleets {
public:
    static constexpr int kMost = 8;

    QStringList paths() const;
    // A fleet opened or saved: first in the list.
    void remember(const QString& path);
    void forget(const QString& path);
};

}  // namespace shipmark::ui
