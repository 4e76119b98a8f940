#include "cli/advise/advise.h"

#include <algorithm>
#include <vector>

#include "calc/advice/advice.h"
#include "formats/advice_rows.h"
#include "cli/status.h"
#include "cli/writing/output_error.h"
#include "cli/writing/table_text.h"

namespace shipmark {

namespace {

void print_table(const calc::advice::Advice& advice, const std::string& target, std::ostream& out) {
    out << "ship as given: total " << advice.ship.total() << '\n' << advice.best_change << "\n\n";
    struct Row {
        std::string change, total_change, total;
    };
    std::vector<Row> rows{{"change", "total change", "new total"}};
    for (const auto& change : advice.changes)
        rows.push_back({table_text(change.words), change.total_change, change.total()});
    std::size_t change_width = 0, total_change_width = 0;
    for (const Row& row : rows) {
        change_width = std::max(change_width, columns_of(row.change) + 2);
        total_change_width = std::max(total_change_width, columns_of(row.total_change) + 2);
    }
    for (const Row& row : rows)
        out << row.change << std::string(change_width - columns_of(row.change), ' ') << row.total_change
            << std::string(total_change_width - columns_of(row.total_change), ' ') << row.total << '\n';
    if (!target.empty()) {
        out << "\ntarget " << table_text(target) << ":\n";
        for (const auto& answer : advice.targets) {
            out << "  " << table_text(answer.words);
            if (answer.variant) out << " (" << answer.variant->total_change << " to " << answer.variant->total() << ')';
            out << '\n';
        }
    }
}

}  // namespace

int print_advice(const calc::ShipInputs& ship, const std::string& target,
                 std::optional<formats::OutputFormat> format, std::ostream& out, std::ostream& err) {
    const calc::advice::Advice advice = calc::advice::advise(ship.view(), target);
    if (format) {
        std::string messages;
        out << formats::advice_rows(advice, *format, messages);
        err << messages;
    } else {
        print_table(advice, target, out);
    }
    flush_output(out);
    return advice.ship.rated ? kAllRated : kRowLeftOut;
}

}  // namespace shipmark
