// The page's fleet: a fleet file's bytes read as shipmark-rate reads them,
// ranked, sorted, filtered and added to through form::FleetView, as the
// window's fleet view does; rows go out as JSON, a page at a time, and the
// file the tool writes goes out whole for "Download CSV".
#include <emscripten/emscripten.h>

#include <cstdio>
#include <new>
#include <string>

#include "calc/rules/cells.h"
#include "form/fleet_table.h"
#include "formats/fleet.h"
#include "formats/json_text.h"
#include "web/page_state.h"

namespace shipmark::web {

std::optional<form::FleetView>& page_fleet() {
    static std::optional<form::FleetView> fleet;
    return fleet;
}

namespace {

// What the last open or addition had to say: the rows left out, or why.
std::string& fleet_problems() {
    static std::string text;
    return text;
}

void append_number(std::string& out, double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    out += text;
}

void append_colour(std::string& out, const std::optional<form::Rgb>& rgb) {
    if (!rgb) {
        out += "null";
        return;
    }
    char text[10];
    std::snprintf(text, sizeof text, "\"#%02x%02x%02x\"", rgb->r, rgb->g, rgb->b);
    out += text;
}

}  // namespace

}  // namespace shipmark::web

using namespace shipmark;
using namespace shipmark::web;

extern "C" {

// Reads the buffer's first size bytes as a fleet file: the number of ships
// read, or -1 where the file cannot be used (the reasons in
// shipmark_fleet_problems(), as are the rows left out). The fleet open
// before stays where the new one cannot be read.
EMSCRIPTEN_KEEPALIVE int shipmark_fleet_open(int size) {
    fleet_problems().clear();
    try {
        formats::FleetDialect dialect;
        dialect.max_rows = form::kMostFleetRows;
        auto fleet = formats::Fleet::read(taken_in(size), dialect, fleet_problems());
        if (!fleet) return -1;
        form::FleetView view(std::move(*fleet));
        page_fleet().reset();
        page_fleet().emplace(std::move(view));
    } catch (const std::bad_alloc&) {
        fleet_problems() = "the fleet is too large for this page's memory\n";
        return -1;
    }
    return static_cast<int>(page_fleet()->shown().size());
}
EMSCRIPTEN_KEEPALIVE const char* shipmark_fleet_problems() { return give_out(std::string_view(fleet_problems())); }

// Ships in the fleet, and ships the filter shows.
EMSCRIPTEN_KEEPALIVE int shipmark_fleet_size() {
    return page_fleet() ? static_cast<int>(page_fleet()->fleet().count(formats::Fleet::RowKind::ship)) : 0;
}
EMSCRIPTEN_KEEPALIVE int shipmark_fleet_shown() {
    return page_fleet() ? static_cast<int>(page_fleet()->shown().size()) : 0;
}

// The table's columns: [{"label", "meaning", "bar", "mark", "colour"}, ...],
// and how many ships are compared at most.
EMSCRIPTEN_KEEPALIVE const char* shipmark_fleet_columns() {
    std::string json = "[";
    for (std::size_t c = 0; c < form::FleetView::kColumnCount; ++c) {
        const bool bar = form::FleetView::has_bar(c);
        if (c != 0) json += ',';
        json += "{\"label\":";
        formats::append_json_string(json, page_fleet() ? page_fleet()->label(c) : std::string(form::FleetView::meaning(c)));
        json += ",\"meaning\":";
        formats::append_json_string(json, form::FleetView::meaning(c));
        json += bar ? ",\"bar\":true" : ",\"bar\":false";
        json += form::FleetView::is_mark(c) ? ",\"mark\":true,\"colour\":" : ",\"mark\":false,\"colour\":";
        append_colour(json, bar ? form::mark_colour(form::kFleetColumns[c].cell) : std::nullopt);
        json += '}';
    }
    json += ']';
    return give_out(std::move(json));
}

// Ranks by a table column; the filter is kept.
EMSCRIPTEN_KEEPALIVE void shipmark_fleet_sort(int column, int descending) {
    if (page_fleet() && column >= 0 && column < static_cast<int>(form::FleetView::kColumnCount))
        page_fleet()->sort(static_cast<std::size_t>(column), descending != 0);
}
EMSCRIPTEN_KEEPALIVE int shipmark_fleet_sort_column() {
    return page_fleet() ? static_cast<int>(page_fleet()->sort_column()) : -1;
}
EMSCRIPTEN_KEEPALIVE int shipmark_fleet_compare_most() { return static_cast<int>(form::kCompareMost); }
EMSCRIPTEN_KEEPALIVE int shipmark_fleet_descending() { return page_fleet() && page_fleet()->descending(); }

// Shows only the ships whose name holds the buffer's first size bytes.
EMSCRIPTEN_KEEPALIVE void shipmark_fleet_filter(int size) {
    if (page_fleet()) page_fleet()->filter(taken_in(size));
}

// count shown rows from first: [[ship, [texts], [shares]], ...], a share
// (0 to 1) for each column with a bar, null for the others.
EMSCRIPTEN_KEEPALIVE const char* shipmark_fleet_rows(int first, int count) {
    std::string json = "[";
    if (page_fleet() && first >= 0 && count > 0) {
        const form::FleetView& view = *page_fleet();
        const auto& shown = view.shown();
        const std::size_t end = std::min(shown.size(), static_cast<std::size_t>(first) + static_cast<std::size_t>(count));
        for (std::size_t row = static_cast<std::size_t>(first); row < end; ++row) {
            const std::size_t ship = shown[row];
            if (row != static_cast<std::size_t>(first)) json += ',';
            json += '[' + std::to_string(ship) + ",[";
            for (std::size_t c = 0; c < form::FleetView::kColumnCount; ++c) {
                if (c != 0) json += ',';
                formats::append_json_string(json, view.text(ship, c));
            }
            json += "],[";
            for (std::size_t c = 0; c < form::FleetView::kColumnCount; ++c) {
                if (c != 0) json += ',';
                if (view.has_bar(c))
                    append_number(json, view.share(ship, c));
                else
                    json += "null";
            }
            json += "]]";
        }
    }
    json += ']';
    return give_out(std::move(json));
}

// A ship's name, marks and total for the comparison chart:
// {"name", "texts": [...], "values": [...], "total"}, the six marks in the
// table's order.
EMSCRIPTEN_KEEPALIVE const char* shipmark_fleet_marks(int ship) {
    if (!page_fleet() || ship < 0 || static_cast<std::size_t>(ship) >= page_fleet()->fleet().size())
        return give_out(std::string_view("null"));
    const form::FleetView& view = *page_fleet();
    const auto s = static_cast<std::size_t>(ship);
    std::string json = "{\"name\":";
    formats::append_json_string(json, view.text(s, 0));
    std::string texts, values;
    for (std::size_t c = 0; c < form::FleetView::kColumnCount; ++c) {
        if (!view.is_mark(c)) continue;
        if (!texts.empty()) texts += ',', values += ',';
        formats::append_json_string(texts, view.text(s, c));
        append_number(values, view.value(s, c));
    }
    json += ",\"texts\":[" + texts + "],\"values\":[" + values + "],\"total\":";
    formats::append_json_string(json, view.text(s, form::kFleetTotalColumn));
    json += '}';
    return give_out(std::move(json));
}

// Adds the calculator's ship as its edits were last left and its caliber
// picked, named "ship N", to the open fleet (a new one in the tool's columns
// where none is open): its place among the shown rows (-1 where the filter
// hides it), or -2 with the reason in shipmark_fleet_problems().
EMSCRIPTEN_KEEPALIVE int shipmark_fleet_add() {
    fleet_problems().clear();
    const calc::MemoryCells& cells = page_cells();
    if (!page_fleet()) page_fleet().emplace(formats::Fleet::empty(cells.decimal_separator()));
    calc::ShipTexts ship{{}, std::nullopt, cells.decimal_separator()};
    for (calc::Cell cell : calc::all_cells())
        if (calc::is_edit(cell)) ship.edits[static_cast<int>(cell)] = cells.text(cell);
    if (cells.item_index() != calc::kNoItem) ship.caliber = cells.item_index();
    form::FleetView& view = *page_fleet();
    const std::string name = "ship " + std::to_string(view.fleet().count(formats::Fleet::RowKind::ship) + 1);
    const formats::FleetChange change = view.add(ship, name);
    if (!change.done) {
        fleet_problems() = change.reason;
        return -2;
    }
    fleet_problems() = change.warnings;
    return static_cast<int>(view.row_of(view.fleet().size() - 1));
}

// The fleet as shipmark-rate writes it, byte for byte, with the rows it
// could not rate as they were read (size: shipmark_size()).
EMSCRIPTEN_KEEPALIVE const char* shipmark_fleet_csv() {
    return give_out(page_fleet() ? page_fleet()->fleet().csv() : std::string());
}

}  // extern "C"
