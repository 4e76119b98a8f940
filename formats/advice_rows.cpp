#include "formats/advice_rows.h"

#include <stdexcept>
#include <vector>

#include "formats/dialect.h"
#include "formats/header.h"

namespace shipmark::formats {

namespace {

constexpr std::string_view kBefore[] = {"kind", "change", "input"};
constexpr std::string_view kAfter = "total_change";

std::vector<std::string> advice_header() {
    std::vector<std::string> header(std::begin(kBefore), std::end(kBefore));
    for (const std::string_view name : input_column_names()) header.emplace_back(name);
    for (const Column& column : kOutputColumns) header.emplace_back(column.name);
    header.emplace_back(kAfter);
    return header;
}

}  // namespace

std::string_view changed_column(const calc::advice::Variant& variant) {
    if (variant.kind == calc::advice::ChangeKind::ship) return {};
    if (!variant.edit) return kCaliberColumn;
    for (const Column& column : kInputColumns)
        if (column.cell == *variant.edit) return column.name;
    return {};
}

std::string advice_rows(const calc::advice::Advice& advice, OutputFormat output, std::string& messages) {
    const char separator = advice.ship.ship.separator;
    const char delimiter = delimiter_for_separator(separator);
    const std::vector<std::string> header = advice_header();
    std::string problems;
    const std::optional<Layout> layout = read_layout(header, delimiter, false, problems);
    if (!layout) throw std::logic_error("the advice's header: " + problems);
    std::size_t longest = 0;
    std::vector<const calc::advice::Variant*> rows{&advice.ship};
    for (const auto& change : advice.changes) rows.push_back(&change);
    for (const auto& answer : advice.targets)
        if (answer.variant) rows.push_back(&*answer.variant);
    for (const auto* row : rows) {
        std::size_t bytes = row->words.size() + 64;
        for (const auto& text : row->ship.edits) bytes += text.size();
        for (const auto& text : row->shown) bytes += text.size();
        longest = std::max(longest, 2 * bytes);
    }
    const RowFormat format = make_row_format(output, delimiter, separator, false, header, *layout, longest);
    std::string out = output_header(format, false);
    RowRater rater(format);
    std::vector<std::string_view> fields;
    long long row_number = 0;
    for (const auto* row : rows) {
        const std::string caliber =
            row->ship.caliber ? std::string(calc::kCaliberItems[static_cast<std::size_t>(*row->ship.caliber)].text) : "";
        fields.assign({calc::advice::kind_name(row->kind), row->words, changed_column(*row)});
        for (const Column& column : kInputColumns) fields.push_back(row->ship.edits[static_cast<int>(column.cell)]);
        fields.push_back(caliber);
        for (std::size_t i = 0; i < kOutputColumns.size(); ++i) fields.emplace_back();
        fields.push_back(row->total_change);
        if (rater.rate(++row_number, 0, fields.data(), fields.size(), "", messages))
            append_row(format, rater.output(), out, RowState::rated);
    }
    return out;
}

}  // namespace shipmark::formats
