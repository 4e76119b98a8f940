// What a fleet's file held when the window read or last wrote it, and
// whether it still does: the file as the system knew it then and a hash of
// its bytes, compared with the file now. Another program that changed the
// file (appended a ship, replaced it) or took it away is noticed as the
// system tells of it and again when the fleet is saved, so that saving
// over it asks first.
#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QObject>

#include <string_view>

#include "formats/platform/file_on_disk.h"
#include "ui/fleet/fleet_path.h"

class QFileSystemWatcher;

namespace shipmark::ui {

// A file's bytes as read or written: the file then, and their hash.
struct DiskStamp {
    platform::FileIdentity identity;
    QByteArray hash;

    static constexpr QCryptographicHash::Algorithm kHash = QCryptographicHash::Blake2b_256;
    static QByteArray hashOf(std::string_view bytes);
};

class DiskWatch : public QObject {
    Q_OBJECT

public:
    enum class Since { same, changed, gone };

    explicit DiskWatch(QObject* parent = nullptr);
    // The file a fleet was read from or written to, as it was then; an
    // empty path (a new fleet) watches nothing.
    void watch(const FleetPath& path, const DiskStamp& stamp);
    const FleetPath& path() const { return path_; }
    // How the file stands now against what was read or written (same where
    // nothing is watched, or its bytes are the same though it was touched).
    Since since();

signals:
    // The file changed or went since it was read or written, as the system
    // told: once a change, never for the window's own writes.
    void changedOnDisk(DiskWatch::Since since);

private:
    void fileChanged();

    QFileSystemWatcher* watcher_;
    FleetPath path_;
    DiskStamp stamp_;
    Since told_ = Since::same;
};

}  // namespace shipmark::ui
