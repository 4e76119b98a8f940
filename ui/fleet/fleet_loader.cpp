#include "ui/fleet/fleet_loader.h"

#include <QElapsedTimer>
#include <QThread>

#include <istream>
#include <new>
#include <vector>

#include "formats/block_pipeline.h"
#include "formats/input_error.h"
#include "formats/platform/descriptor_input.h"
#include "formats/platform/stream_failure.h"

namespace shipmark::ui {

namespace {

// A stream buffer's bytes read through, hashed on the way; its failures its own.
class HashedInput : public std::streambuf, public platform::ReportingBuffer {
public:
    explicit HashedInput(platform::DescriptorInput& source) : source_(source), block_(1 << 16) {}
    QByteArray hash() const { return hash_.result(); }
    std::string failure() const override { return source_.failure(); }

protected:
    int_type underflow() override {
        const std::streamsize got = source_.sgetn(block_.data(), static_cast<std::streamsize>(block_.size()));
        if (got <= 0) return traits_type::eof();
        hash_.addData(QByteArrayView(block_.data(), static_cast<qsizetype>(got)));
        setg(block_.data(), block_.data(), block_.data() + got);
        return traits_type::to_int_type(block_[0]);
    }

private:
    platform::DescriptorInput& source_;
    std::vector<char> block_;
    QCryptographicHash hash_{DiskStamp::kHash};
};

}  // namespace

// What the worker and the window share.
struct FleetLoader::Load {
    std::atomic<bool> cancelled{false};
    Result result;
};

FleetLoader::FleetLoader(QObject* parent) : QObject(parent) {}

FleetLoader::~FleetLoader() {
    if (thread_) {
        load_->cancelled = true;
        thread_->wait();
        delete thread_;  // its finished() never reaches this loader now, which would have let it go
    }
}

bool FleetLoader::start(const FleetPath& path, std::size_t max_rows) {
    if (thread_) return false;
    load_ = std::make_shared<Load>();
    load_->result.path = path;
    auto load = load_;
    thread_ = QThread::create([this, load, max_rows] {
        Result& result = load->result;
        try {
            // Cancellable while it waits for bytes, too (a FIFO with no writer yet).
            // The file as it is before a byte is read: one changed while
            // it is read is not the one read.
            result.stamp.identity = platform::identity_of(result.path.nativeString());
            platform::DescriptorInput file(result.path.nativeString(),
                                           [&cancelled = load->cancelled] { return cancelled.load(); },
                                           platform::OnStop::cancel);
            if (!file.is_open()) {
                result.error = QString::fromStdString(file.failure());
                return;
            }
            const long long size = file.size();
            emit progress(size > 0 ? 0 : -1);
            HashedInput hashed(file);
            std::istream in(&hashed);
            formats::FleetDialect dialect;
            dialect.max_rows = max_rows;
            // The window hears of a new percent at most every 50 ms: its
            // drawing then takes nothing noticeable from the reading.
            int told = -1;
            QElapsedTimer since_told;
            auto fleet = formats::Fleet::read(
                in, result.path.fileName().toStdString(), dialect, result.problems,
                [&](long long bytes) {
                    const int percent = size > 0 ? static_cast<int>(100.0 * static_cast<double>(bytes) / static_cast<double>(size)) : -1;
                    if (percent > told && (told < 0 || since_told.elapsed() >= 50)) {
                        emit progress(told = percent);
                        since_told.start();
                    }
                    return !load->cancelled.load();
                },
                formats::available_cores());
            // Ranked here too: a million ships sort in a second, not on the window's thread.
            if (fleet) result.view.emplace(std::move(*fleet));
            result.stamp.hash = hashed.hash();
        } catch (const formats::InputError& e) {
            if (!load->cancelled) result.error = QString::fromStdString(e.message);
        } catch (const std::bad_alloc&) {
            result.view.reset();
            result.error = tr("there is not enough memory for it");
        }
        result.cancelled = load->cancelled;
    });
    connect(thread_, &QThread::finished, this, [this] {
        thread_->deleteLater();
        thread_ = nullptr;
        emit finished();
    });
    thread_->start();
    return true;
}

void FleetLoader::cancel() {
    if (load_) load_->cancelled = true;
}

FleetLoader::Result FleetLoader::take() {
    Result result = std::move(load_->result);
    load_.reset();
    return result;
}

}  // namespace shipmark::ui
