#include "cli/batch/batch.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formats/block_pipeline.h"
#include "formats/csv_reader.h"
#include "formats/dialect.h"
#include "formats/fleet_header.h"
#include "formats/header.h"
#include "formats/json_text.h"
#include "formats/byte_reader.h"
#include "cli/status.h"
#include "cli/stop_request.h"
#include "cli/writing/output_error.h"
#include "cli/writing/progress_line.h"

namespace shipmark {

namespace {

using formats::CsvReader;

// A block as the batch rates it: what the rows gave beyond their output.
struct BatchBlock final : formats::Block {
    bool left_out = false;  // a row of it could not be rated
    std::string notice;     // a warning written once in the whole run, for the first block that has one

    void clear_results() override {
        Block::clear_results();
        left_out = false;
        notice.clear();
    }
};

// The three steps of a batch: records read in blocks, rated, written.
class BatchSteps final : public formats::BlockSteps {
public:
    BatchSteps(formats::ByteReader& reader, CsvReader<formats::ByteReader>& rows, const formats::RowFormat& format, int raters,
               std::ostream& out, std::ostream& err, ProgressLine& progress)
        : reader_(reader), blocks_(rows, [](long long) { return !stop_requested(); }), format_(format), out_(out),
          err_(err), progress_(progress) {
        for (int i = 0; i < raters; ++i) raters_.push_back(std::make_unique<formats::RowRater>(format));
    }

    std::unique_ptr<formats::Block> new_block() override { return std::make_unique<BatchBlock>(); }

    bool read(formats::Block& block) override { return blocks_.read_block(block); }

    // Every block is one new_block made: a BatchBlock.
    void rate(formats::Block& read, int rater) override {
        auto& block = static_cast<BatchBlock&>(read);
        formats::RowRater& row_rater = *raters_[rater];
        std::vector<std::string_view> views;  // the record's fields
        long long row = block.first_row;
        for (const formats::Block::Record& record : block.records) {
            block.fields.views(record.first_field, record.field_count, views);
            const std::string_view* fields = views.data();
            if (format_.format == formats::OutputFormat::json && block.notice.empty())
                note_bytes_json_cannot_hold(block, row, record, fields);
            if (row_rater.rate(row, record.line, fields, record.field_count, record.error, block.messages))
                formats::append_row(format_, row_rater.output(), block.output, formats::RowState::rated);
            else
                block.left_out = true;
            ++row;
        }
    }

    void write(formats::Block& rated) override {
        const auto& block = static_cast<const BatchBlock&>(rated);
        out_.write(block.output.data(), static_cast<std::streamsize>(block.output.size()));
        check_output(out_);
        if (!block.messages.empty() || (!block.notice.empty() && !notice_written_)) {
            progress_.clear();
            if (!notice_written_ && !block.notice.empty()) {
                err_ << block.notice;
                notice_written_ = true;
            }
            err_ << block.messages;
        }
        if (block.left_out) status_ = kRowLeftOut;
        last_row_ = block.first_row + static_cast<long long>(block.records.size()) - 1;
        last_line_ = block.records.back().line;
        progress_.update(last_row_, reader_.offset());
    }

    int status() const { return status_; }
    long long last_row() const { return last_row_; }
    long long last_line() const { return last_line_; }

private:
    // JSON strings cannot hold bytes that are not UTF-8: the first field of
    // the run that has some is named once, in a warning.
    static void note_bytes_json_cannot_hold(BatchBlock& block, long long row, const formats::Block::Record& record,
                                            const std::string_view* fields) {
        for (std::size_t i = 0; i < record.field_count; ++i) {
            if (formats::is_utf8(fields[i])) continue;
            block.notice = formats::row_place(row, record.line) + "warning: field " + std::to_string(i + 1) +
                           " holds bytes that are not UTF-8, which JSON strings cannot hold: each run of them is "
                           "written as U+FFFD, here and in any later row (CSV output keeps every byte)\n";
            return;
        }
    }

    formats::ByteReader& reader_;
    formats::BlockReader blocks_;
    const formats::RowFormat& format_;
    std::ostream& out_;
    std::ostream& err_;
    ProgressLine& progress_;
    std::vector<std::unique_ptr<formats::RowRater>> raters_;
    long long last_row_ = 0;
    long long last_line_ = 0;
    int status_ = kAllRated;
    bool notice_written_ = false;
};

}  // namespace

int run_batch(std::istream& in, std::ostream& out, std::ostream& err, const BatchOptions& options) {
    formats::ByteReader reader(in, options.input_name);
    const std::size_t limit = options.max_record_bytes;

    // The header: its encoding, delimiter and names, read by the same
    // reader as the records.
    std::string problems;
    const auto header = formats::read_fleet_header(
        reader, formats::FleetDialect{options.delimiter, options.decimal_separator, limit}, problems);
    if (!header) {
        // Ctrl+C while the header was awaited is a stop, not an empty input.
        if (stop_requested()) {
            err << "shipmark-rate: stopped by a signal before the header was read; nothing was written\n";
            return kStoppedBySignalBase + stop_signal();
        }
        err << problems;
        return kBadInput;
    }
    const char delimiter = header->delimiter;
    const formats::Layout& layout = header->layout;
    const bool byte_order_mark = header->byte_order_mark;
    const formats::RowFormat format = formats::make_row_format(options.format, delimiter, header->separator,
                                                               options.strict, header->names, layout, limit);
    if (options.format == formats::OutputFormat::json) {
        for (std::size_t i = 0; i < header->names.size(); ++i)
            if (!formats::is_utf8(header->names[i]))
                err << "header: warning: column " << i + 1 << "'s name " << formats::json_quoted_excerpt(header->names[i])
                    << " holds bytes that are not UTF-8, which JSON strings cannot hold; its key is "
                    << formats::json_quoted_excerpt(layout.keys[i]) << '\n';
    }
    out << formats::output_header(format, byte_order_mark);
    check_output(out);

    // The records, in blocks: read in order, rated on the raters, written in order.
    const int jobs = options.jobs > 0 ? options.jobs : formats::available_cores();
    CsvReader<formats::ByteReader> rows(reader, delimiter, limit);
    ProgressLine progress(err, options.progress, options.input_size, ProgressLine::Clock::now, options.terminal_columns,
                          options.terminal);
    BatchSteps steps(reader, rows, format, jobs, out, err, progress);
    formats::run_blocks(steps, jobs);
    progress.clear();
    flush_output(out);
    if (stop_requested()) {
        if (steps.last_row() > 0)
            err << "shipmark-rate: stopped by a signal after row " << steps.last_row() << " (line "
                << steps.last_line() << "); the output holds every row up to it that could be rated\n";
        else
            err << "shipmark-rate: stopped by a signal before the first row; the output holds the header\n";
        return kStoppedBySignalBase + stop_signal();
    }
    return steps.status();
}

}  // namespace shipmark
