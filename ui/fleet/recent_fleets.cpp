/*
 * Keeps a list of paths in QSettings under one key, read afresh and written back whole at each
 * change.
 */
#include "ui/fleet/recent_fleets.h"

#include <QFileInfo>
#include <QSettings>

namespace shipmark::ui {

namespace {
const QString kKey = QStringLiteral("fleet/recent");
}

QStringList RecentFleets::paths() const { return QSettings().value(kKey).toStringList(); }

void RecentFleets::remember(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList list = paths();
    // Taken out before it is put in front, a path already listed moves up instead of appearing
    // twice.
    list.removeAll(absolute);
    list.prepend(absolute);
    while (list.size() > kMost) list.removeLast();
    QSettings().setValue(kKey, list);
}

void RecentFleets::forget(const QString& path) {
    QStringList list = paths();
    list.removeAll(path);
    QSettings().setValue(kKey, list);
}

}  // namespace shipmark::ui
