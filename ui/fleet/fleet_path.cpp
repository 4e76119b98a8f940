#include "ui/fleet/fleet_path.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <cstring>

namespace shipmark::ui {

FleetPath FleetPath::fromNative(QByteArray bytes) { return FleetPath(std::move(bytes)); }

FleetPath FleetPath::fromShown(const QString& name) { return FleetPath(QFile::encodeName(name)); }

FleetPath FleetPath::fromUrl(const QUrl& url) {
    if (!url.isLocalFile()) return {};
    const QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    // Where the URL's text was made from a name Qt had already decoded, its bytes are that name's.
    return QFile::decodeName(bytes) == url.toLocalFile() ? FleetPath(bytes) : fromShown(url.toLocalFile());
}

FleetPath FleetPath::fromArguments(int argc, char** argv, const QString& first) {
    // The parser's first positional argument: the first that is no option,
    // or the one after "--".
    for (int i = 1; i < argc; ++i) {
        const bool rest = std::strcmp(argv[i], "--") == 0;
        if (rest && i + 1 < argc) ++i;
        if (rest || argv[i][0] != '-' || argv[i][1] == '\0') {
            const QByteArray bytes(argv[i]);
            return QFile::decodeName(bytes) == first ? FleetPath(bytes) : fromShown(first);
        }
    }
    return fromShown(first);
}

QString FleetPath::shown() const { return QFile::decodeName(native_); }

QString FleetPath::fileName() const {
    const qsizetype slash = native_.lastIndexOf('/');
    return QFile::decodeName(slash < 0 ? native_ : native_.mid(slash + 1));
}

bool FleetPath::reachableByQt() const { return QFile::encodeName(shown()) == native_; }

FleetPath FleetPath::absolute() const {
    if (native_.isEmpty() || native_.startsWith('/')) return *this;
    QByteArray folder = QFile::encodeName(QDir::currentPath());
    if (!folder.endsWith('/')) folder += '/';
    QByteArray bytes = native_;
    while (bytes.startsWith("./")) bytes.remove(0, 2);
    return FleetPath(folder + bytes);
}

}  // namespace shipmark::ui
