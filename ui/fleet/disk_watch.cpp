#include "ui/fleet/disk_watch.h"

#include <QFileSystemWatcher>

#include <fstream>
#include <vector>

namespace shipmark::ui {

QByteArray DiskStamp::hashOf(std::string_view bytes) {
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())), kHash);
}

DiskWatch::DiskWatch(QObject* parent) : QObject(parent), watcher_(new QFileSystemWatcher(this)) {
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, &DiskWatch::fileChanged);
}

void DiskWatch::watch(const FleetPath& path, const DiskStamp& stamp) {
    if (!watcher_->files().isEmpty()) watcher_->removePaths(watcher_->files());
    path_ = path;
    stamp_ = stamp;
    told_ = Since::same;
    // The system's notices reach only names Qt can take; saving checks every file.
    if (!path_.isEmpty() && path_.reachableByQt()) watcher_->addPath(path_.shown());
}

DiskWatch::Since DiskWatch::since() {
    if (path_.isEmpty()) return Since::same;
    const platform::FileIdentity now = platform::identity_of(path_.nativeString());
    if (!now.exists) return Since::gone;
    // Only a regular file holds what was read (a FIFO's next bytes are no change).
    if (now == stamp_.identity || !now.regular || !stamp_.identity.regular) return Since::same;
    // Touched, or replaced by another file: the same where its bytes are.
    QCryptographicHash hash(DiskStamp::kHash);
    std::ifstream in(path_.nativeString(), std::ios::binary);
    std::vector<char> block(1 << 16);
    while (in) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        hash.addData(QByteArrayView(block.data(), static_cast<qsizetype>(in.gcount())));
    }
    if (in.bad() || hash.result() != stamp_.hash) return Since::changed;
    stamp_.identity = now;  // the same bytes: not hashed again
    return Since::same;
}

void DiskWatch::fileChanged() {
    // A file replaced (written beside and renamed, as editors save) is no
    // longer watched under its name: watched again.
    if (path_.reachableByQt() && !watcher_->files().contains(path_.shown())) watcher_->addPath(path_.shown());
    const Since now = since();
    if (now != told_ && now != Since::same) emit changedOnDisk(now);
    told_ = now;
}

}  // namespace shipmark::ui
