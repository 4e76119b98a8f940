// A fleet file read and ranked in a worker thread, so that the window stays
// responsive: read in bounded blocks as shipmark-rate reads it, within the
// record and row limits, cancellable at any time (between blocks, and while
// it waits for bytes that do not come), a shortage of memory a message like
// any other. One load at a time; the loader outlives nothing it started.
// The bytes read are hashed on the way, to tell later whether the file on
// the disk still holds them.
#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "form/fleet_view.h"
#include "ui/fleet/disk_watch.h"
#include "ui/fleet/fleet_path.h"

class QThread;

namespace shipmark::ui {

class FleetLoader : public QObject {
    Q_OBJECT

public:
    // What a load gave: a fleet ranked, or why not.
    struct Result {
        FleetPath path;
        std::optional<form::FleetView> view;  // the fleet, ranked by total
        DiskStamp stamp;                      // the file as read
        std::string problems;                 // rows left unrated, or why the file is no fleet
        QString error;                        // the file could not be read, or memory ran out
        bool cancelled = false;
    };

    explicit FleetLoader(QObject* parent = nullptr);
    ~FleetLoader() override;  // cancels a load and waits for its thread

    // Starts reading path; false where a load is running already.
    bool start(const FleetPath& path, std::size_t max_rows);
    bool isLoading() const { return thread_ != nullptr; }
    // Asks the running load to stop; finished() follows soon.
    void cancel();
    // The result of the load that finished (once, after finished()).
    Result take();

signals:
    // The share read so far, 0 to 100; -1 where the size is unknown (a pipe).
    void progress(int percent);
    void finished();

private:
    struct Load;
    QThread* thread_ = nullptr;
    std::shared_ptr<Load> load_;
};

}  // namespace shipmark::ui
