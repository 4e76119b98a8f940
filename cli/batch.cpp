/*
 * Runs a batch from the header to the last row. The first raw record settles the delimiter, the
 * decimal separator and the column layout; the output header follows, and then the remaining
 * records go through a block pipeline. Header and rows come from the same ByteReader, so the
 * header must be taken first. The read, rate and write steps are lambdas that share this
 * function's locals by reference and pass everything else along in the block.
 */
#include "batch.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "batch_layout.h"
#include "block_pipeline.h"
#include "csv.h"
#include "io.h"
#include "row_rater.h"
#include "status.h"

namespace shipmark {

namespace {

// A block holds this many records, or this many bytes of fields, at most
// (one record may take it past the bytes, by at most the record limit).
constexpr std::size_t kBlockRecords = 2048;
// The limit is tested before a record is taken, so a block one byte short of 1048576 still accepts
// one more record whole.
constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

}  // namespace

int run_batch(std::istream& in, std::ostream& out, std::ostream& err, const BatchOptions& options) {
    ByteReader reader(in, options.input_name);
    const bool byte_order_mark = reader.skip_byte_order_mark();

    // The header: its delimiter found first, then its names.
    std::string raw;
    bool too_long = false;
    if (!read_raw_record(reader, raw, options.max_record_bytes, too_long)) {
        err << "header: the input is empty; the first line must name the columns\n";
        return kBadInput;
    }
    if (too_long) {
        err << "header: the first record is longer than the limit of " << options.max_record_bytes
            << " bytes (--max-record-bytes)\n";
        return kBadInput;
    }
    const char delimiter = options.delimiter ? *options.delimiter : detect_delimiter(raw, input_names());
    // Without an explicit choice the separator follows the delimiter, so the two never clash by
    // default: ';' gives a decimal comma, any other delimiter a point.
    const char separator = options.decimal_separator ? *options.decimal_separator : delimiter == ';' ? ',' : '.';
    std::vector<std::string> header;
    std::string error;
    StringSource header_source(raw);
    CsvReader<StringSource>(header_source, delimiter, raw.size() + 1).next(header, error);
    if (!error.empty()) {
        err << "header: " << error << '\n';
        return kBadInput;
    }
    const auto layout = read_layout(header, delimiter, byte_order_mark, err);
    if (!layout) return kBadInput;

    const BatchFormat format = make_format(options.format, delimiter, separator, options.strict, header, *layout);
    out << output_header(format, byte_order_mark);
    check_output(out);

    // The records, in blocks: read in order, rated on the workers, written in order.
    const int jobs = options.jobs > 0 ? options.jobs : available_cores();
    CsvReader<ByteReader> rows(reader, delimiter, options.max_record_bytes);
    std::vector<std::unique_ptr<RowRater>> raters;
    // Each worker number has its own rater, so workers never share one; rate indexes this vector
    // by that number.
    for (int i = 0; i < std::max(jobs, 1); ++i) raters.push_back(std::make_unique<RowRater>(format));
    long long next_row = 1;
    int status = kAllRated;

    // A read failure is raised once the records read before it are rated
    // and written: nothing read is lost.
    std::exception_ptr read_failure;
    Pipeline pipeline;
    pipeline.read = [&](Block& block) {
        if (read_failure) std::rethrow_exception(read_failure);
        block.first_row = next_row;
        try {
            // The limits stand before append_next, so a full block leaves the next record unread
            // for the following block. The start index must be taken before the call appends the
            // fields.
            for (std::size_t first = block.fields.size();
                 block.records.size() < kBlockRecords && block.bytes < kBlockBytes && rows.append_next(block.fields, error);
                 first = block.fields.size()) {
                block.records.push_back({rows.record_line(), first, block.fields.size() - first, error});
                for (std::size_t i = first; i < block.fields.size(); ++i) block.bytes += block.fields[i].size() + 1;
                ++next_row;
            }
        } catch (const InputError&) {
            // With no records in the block nothing has to be saved first, so the failure goes out
            // at once; otherwise the next read raises it.
            if (block.records.empty()) throw;
            read_failure = std::current_exception();
        }
        return !block.records.empty();
    };
    pipeline.rate = [&](Block& block, int worker) {
        RowRater& rater = *raters[worker];
        long long row = block.first_row;
        for (const Block::Record& record : block.records) {
            if (!rater.rate(row++, record.line, block.fields.data() + record.first_field, record.field_count,
                            record.error, block.output, block.messages))
                block.left_out = true;
        }
    };
    pipeline.write = [&](Block& block) {
        out.write(block.output.data(), static_cast<std::streamsize>(block.output.size()));
        check_output(out);
        err << block.messages;
        // The status is set here rather than in rate, which runs on the workers; it only moves
        // from kAllRated to kRowLeftOut, never back.
        if (block.left_out) status = kRowLeftOut;
    };
    run_blocks(pipeline, jobs);
    flush_output(out);
    return status;
}

}  // namespace shipmark
