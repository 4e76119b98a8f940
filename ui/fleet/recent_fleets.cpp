#include "ui/fleet/recent_fleets.h"

#include <QSettings>

#include <algorithm>

namespace shipmark::ui {

namespace {
const QString kList = QStringLiteral("fleet/recentFleets");  // an array of names as bytes
const QString kName = QStringLiteral("path");
const QString kEarlierList = QStringLiteral("fleet/recent");  // the names as text, as kept before

void keep(const QList<FleetPath>& paths) {
    QSettings settings;
    settings.remove(kList);
    settings.beginWriteArray(kList, static_cast<int>(paths.size()));
    for (qsizetype i = 0; i < paths.size(); ++i) {
        settings.setArrayIndex(static_cast<int>(i));
        settings.setValue(kName, paths[i].native());
    }
    settings.endArray();
}

}  // namespace

QList<FleetPath> RecentFleets::paths() const {
    QSettings settings;
    QList<FleetPath> paths;
    const int size = settings.beginReadArray(kList);
    for (int i = 0; i < std::min(size, kMost); ++i) {
        settings.setArrayIndex(i);
        const QVariant name = settings.value(kName);
        const FleetPath path = name.typeId() == QMetaType::QByteArray ? FleetPath::fromNative(name.toByteArray())
                                                                       : FleetPath::fromShown(name.toString());
        if (!path.isEmpty()) paths.append(path);
    }
    settings.endArray();
    if (size == 0 && settings.contains(kEarlierList)) {
        // Kept as text before: read once (the first names only), kept anew.
        const QStringList earlier = settings.value(kEarlierList).toStringList();
        for (qsizetype i = 0; i < std::min<qsizetype>(earlier.size(), kMost); ++i)
            paths.append(FleetPath::fromShown(earlier[i]));
        settings.remove(kEarlierList);
        keep(paths);
    }
    return paths;
}

void RecentFleets::remember(const FleetPath& path) {
    const FleetPath absolute = path.absolute();
    QList<FleetPath> list = paths();
    list.removeAll(absolute);
    list.prepend(absolute);
    while (list.size() > kMost) list.removeLast();
    keep(list);
}

void RecentFleets::forget(const FleetPath& path) {
    QList<FleetPath> list = paths();
    list.removeAll(path);
    keep(list);
}

}  // namespace shipmark::ui
