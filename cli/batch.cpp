#include "batch.h"

#include <optional>
#include <string>
#include <vector>

#include "calc/arith/errors.h"
#include "columns.h"
#include "csv.h"
#include "json_text.h"
#include "ship.h"

namespace shipmark {

namespace {

constexpr std::size_t kMissing = static_cast<std::size_t>(-1);

// Where each input column stands in the header.
struct HeaderLayout {
    std::array<std::size_t, kInputColumns.size()> input{};
    std::size_t caliber = kMissing;
};

std::optional<HeaderLayout> read_layout(const std::vector<std::string>& header, std::ostream& err) {
    HeaderLayout layout;
    layout.input.fill(kMissing);
    bool ok = true;
    auto place = [&](std::string_view name, std::size_t& slot) {
        for (std::size_t i = 0; i < header.size(); ++i) {
            if (header[i] != name) continue;
            if (slot != kMissing) {
                err << "header: column \"" << name << "\" appears more than once\n";
                ok = false;
            }
            slot = i;
        }
        if (slot == kMissing) {
            err << "header: the input column \"" << name << "\" is missing\n";
            ok = false;
        }
    };
    for (std::size_t i = 0; i < kInputColumns.size(); ++i) place(kInputColumns[i].name, layout.input[i]);
    place(kCaliberColumn, layout.caliber);
    if (!ok) return std::nullopt;
    return layout;
}

class Output {
public:
    Output(std::ostream& out, OutputFormat format, const std::vector<std::string>& header)
        : out_(out), format_(format), header_(header) {
        if (format_ != OutputFormat::csv) return;
        for (const auto& name : header_) add_field(name);
        for (const auto& column : kOutputColumns) add_field(column.name);
        end_line();
    }

    void row(const std::vector<std::string>& fields, const calc::MemoryCells& cells) {
        if (format_ == OutputFormat::csv) {
            for (const auto& field : fields) add_field(field);
            for (const auto& column : kOutputColumns) add_field(cells.shown(column.cell));
            end_line();
        } else {
            Json object = Json::object();
            for (std::size_t i = 0; i < fields.size(); ++i) object[header_[i]] = fields[i];
            for (const auto& column : kOutputColumns) object[std::string(column.name)] = cells.shown(column.cell);
            out_ << json_line(object) << '\n';
        }
    }

private:
    void add_field(std::string_view field) {
        if (!first_field_) line_ += ',';
        first_field_ = false;
        append_csv_field(line_, field);
    }
    void end_line() {
        line_ += '\n';
        out_ << line_;
        line_.clear();
        first_field_ = true;
    }

    std::ostream& out_;
    OutputFormat format_;
    const std::vector<std::string>& header_;
    std::string line_;
    bool first_field_ = true;
};

}  // namespace

int run_batch(std::istream& in, std::ostream& out, std::ostream& err, OutputFormat format, char separator) {
    CsvReader reader(in);
    std::vector<std::string> header;
    std::string error;
    if (!reader.next(header, error)) {
        err << "header: the input is empty; the first line must name the columns\n";
        return 2;
    }
    if (!error.empty()) {
        err << "header: " << error << '\n';
        return 2;
    }
    const auto layout = read_layout(header, err);
    if (!layout) return 2;

    Output output(out, format, header);
    int status = 0;
    std::vector<std::string> fields;
    ShipInputs ship;
    for (long long row = 1; reader.next(fields, error); ++row) {
        auto reject = [&](const std::string& why) {
            err << "row " << row << " (line " << reader.record_line() << "): " << why << '\n';
            status = 1;
        };
        if (!error.empty()) {
            reject(error);
            continue;
        }
        if (fields.size() != header.size()) {
            reject("has " + std::to_string(fields.size()) + " fields, the header " + std::to_string(header.size()));
            continue;
        }
        const std::string& caliber = fields[layout->caliber];
        ship.caliber.reset();
        if (!caliber.empty()) {
            ship.caliber = caliber_index(caliber);
            if (!ship.caliber) {
                reject("caliber " + json_quoted(caliber) + " is not one of 12, 16, 24, 32, 48 (or empty)");
                continue;
            }
        }
        for (std::size_t i = 0; i < kInputColumns.size(); ++i)
            ship.text(kInputColumns[i].cell) = fields[layout->input[i]];

        calc::MemoryCells cells(separator);
        try {
            rate_ship(std::move(ship), cells);
        } catch (const calc::Exception& e) {
            reject(json_quoted(calc::message_box_text(e.what())));
            continue;
        }
        output.row(fields, cells);
    }
    out.flush();
    return status;
}

}  // namespace shipmark
