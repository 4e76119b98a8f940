// A fleet file's name as the system holds it (bytes, UTF-8 or not) and as
// the window shows it. It goes as bytes from the command line, a drop, Open
// recent or a dialog to the reading and the writing, so that a name that is
// not UTF-8 opens and saves as the very file it names (a QString of it
// would name another: its odd bytes become U+FFFD).
#pragma once

#include <QByteArray>
#include <QString>

#include <string>

class QUrl;

namespace shipmark::ui {

class FleetPath {
public:
    FleetPath() = default;
    static FleetPath fromNative(QByteArray bytes);
    // A name Qt gave (a dialog's, a test's): its bytes as the system encodes it.
    static FleetPath fromShown(const QString& name);
    // A dropped file's URL: its percent-encoded bytes, as they are.
    static FleetPath fromUrl(const QUrl& url);
    // The first name on a command line (argv as QApplication left it) that
    // Qt's parser read as arguments.first(): its bytes from argv.
    static FleetPath fromArguments(int argc, char** argv, const QString& first);

    bool isEmpty() const { return native_.isEmpty(); }
    const QByteArray& native() const { return native_; }
    std::string nativeString() const { return native_.toStdString(); }
    // As shown: the whole name, and its last part.
    QString shown() const;
    QString fileName() const;
    // Whether Qt's classes, which take names as QString, reach this file.
    bool reachableByQt() const;
    // The same file named from the root (the current folder's name before a relative one).
    FleetPath absolute() const;

    friend bool operator==(const FleetPath& a, const FleetPath& b) { return a.native_ == b.native_; }
    friend bool operator!=(const FleetPath& a, const FleetPath& b) { return !(a == b); }

private:
    explicit FleetPath(QByteArray bytes) : native_(std::move(bytes)) {}
    QByteArray native_;
};

}  // namespace shipmark::ui
