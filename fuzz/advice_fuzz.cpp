// The advice on any ship: the input is the separator's byte, then the ten
// texts and a target, each ended by a line break (what is missing is empty).
// The advice never fails, and every ship it gives rates, on fresh cells, to
// the texts it shows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calc/advice/advice.h"
#include "calc/rules/ship.h"
#include "calc/text/decimal_separator.h"

namespace {

void check_rates_to_what_it_shows(const calc::advice::Variant& variant) {
    calc::MemoryCells cells(variant.ship.separator);
    try {
        calc::rate_ship(cells, variant.ship.view());
    } catch (const std::exception&) {
    }
    for (int c = 0; c < calc::kCellCount; ++c)
        if (cells.shown(static_cast<calc::Cell>(c)) != variant.shown[static_cast<std::size_t>(c)]) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const char separator = calc::usable_decimal_separator(static_cast<char>(data[0])) ? static_cast<char>(data[0]) : '.';
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string_view fields[calc::kEditCount + 2];
    for (auto& field : fields) {
        const std::size_t end = rest.find('\n');
        field = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    calc::ShipInputs ship(separator);
    for (int e = 0; e < calc::kEditCount; ++e) ship.edits[static_cast<std::size_t>(e)] = std::string(fields[e]);
    ship.caliber = calc::caliber_index(fields[calc::kEditCount]);
    const calc::advice::Advice advice = calc::advice::advise(ship.view(), fields[calc::kEditCount + 1]);
    check_rates_to_what_it_shows(advice.ship);
    for (const auto& change : advice.changes) check_rates_to_what_it_shows(change);
    for (const auto& answer : advice.targets)
        if (answer.variant) check_rates_to_what_it_shows(*answer.variant);
    return 0;
}
