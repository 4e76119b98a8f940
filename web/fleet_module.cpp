// The page's fleet: a fleet file read as shipmark-rate reads it, a block at
// a time from the page's script (in a worker: the page never waits for it),
// ranked, sorted, filtered, edited, added to and removed from through
// form::FleetView, as the window's fleet view does, every change undoable;
// rows go out as JSON, a page at a time, and the file the tool writes goes
// out whole for "Download CSV".
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <istream>
#include <new>
#include <streambuf>
#include <string>
#include <vector>

#include "calc/rules/cells.h"
#include "form/fleet_change_names.h"
#include "form/fleet_table.h"
#include "formats/fleet.h"
#include "formats/input_error.h"
#include "web/json_writer.h"
#include "web/page_state.h"

// The next block of the file being read, written at buffer (at most size
// bytes): its length, 0 at the end; the page's script gives it (a worker
// reads a slice of the file then and there).
EM_JS(int, shipmark_read_block, (char* buffer, int size), { return Module.readBlock(buffer, size); });
// How far the reading has come, in bytes: for the page's progress bar.
EM_JS(void, shipmark_tell_progress, (double bytes), {
    if (Module.readProgress) Module.readProgress(bytes);
});

namespace shipmark::web {

namespace {

// The file's bytes as the page's script gives them, a block at a time.
class PageFileBuffer : public std::streambuf {
public:
    PageFileBuffer() : block_(std::size_t{1} << 20) {}

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        const int n = shipmark_read_block(block_.data(), static_cast<int>(block_.size()));
        if (n <= 0) return traits_type::eof();
        setg(block_.data(), block_.data(), block_.data() + n);
        return traits_type::to_int_type(*gptr());
    }

private:
    std::vector<char> block_;
};

// The ships the page names: the buffer holds count 32-bit row numbers.
std::vector<std::size_t> ships_in(int count) {
    const std::string_view bytes = taken_in(count * 4);
    std::vector<std::size_t> ships;
    const std::optional<form::FleetView>& fleet = page().fleet;
    const std::size_t size = fleet ? fleet->fleet().size() : 0;
    for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) {
        std::uint32_t ship;
        std::memcpy(&ship, bytes.data() + at, 4);
        if (ship < size && fleet->fleet().is_ship(ship)) ships.push_back(ship);
    }
    return ships;
}

// Whether ship is a row of the open fleet that holds a ship.
bool names_a_ship(int ship) {
    const std::optional<form::FleetView>& fleet = page().fleet;
    return fleet && ship >= 0 && static_cast<std::size_t>(ship) < fleet->fleet().size() &&
           fleet->fleet().is_ship(static_cast<std::size_t>(ship));
}

// The row a ship is shown at, or -1 where the filter hides it.
int row_of(std::size_t ship) { return static_cast<int>(page().fleet->row_of(ship)); }

// A proposed change made and kept where it was done: the ship's place
// among the shown rows (-1 where hidden) with the warnings in
// shipmark_fleet_problems(), or -2 with the reason there.
int made(form::Proposal proposal, std::string name, std::size_t ship) {
    PageState& state = page();
    const formats::FleetChange change = state.history.push(*state.fleet, std::move(proposal), std::move(name));
    if (!change.done) {
        state.fleet_problems = change.reason;
        return -2;
    }
    state.fleet_problems = change.warnings;
    return row_of(ship);
}

}  // namespace

}  // namespace shipmark::web

using namespace shipmark;
using namespace shipmark::web;

extern "C" {

// Reads a fleet file, a block at a time from Module.readBlock, within the
// record limit and the rows a fleet view takes: the number of ships, or -1
// where the file cannot be used (the reasons in shipmark_fleet_problems(),
// as are the rows left out). The fleet open before stays where the new one
// cannot be read.
EMSCRIPTEN_KEEPALIVE int shipmark_fleet_open() {
    PageState& state = page();
    state.fleet_problems.clear();
    try {
        PageFileBuffer buffer;
        std::istream in(&buffer);
        formats::FleetDialect dialect;
        dialect.max_rows = form::kMostFleetRows;
        auto fleet = formats::Fleet::read(in, "the file", dialect, state.fleet_problems, [](long long bytes) {
            shipmark_tell_progress(static_cast<double>(bytes));
            return true;
        });
        if (!fleet) return -1;
        form::FleetView view(std::move(*fleet));
        state.fleet.reset();
        state.fleet.emplace(std::move(view));
        state.history.clear();
    } catch (const std::bad_alloc&) {
        state.fleet_problems = "the fleet is too large for this page's memory\n";
        return -1;
    } catch (const formats::InputError& e) {
        state.fleet_problems = e.message + '\n';
        return -1;
    }
    return static_cast<int>(state.fleet->shown().size());
}
EMSCRIPTEN_KEEPALIVE const char* shipmark_fleet_problems() { return give_out(std::string_view(page().fleet_problems)); }

// A new fleet with no ships, in the tool's columns and the dialect of the
// separator (the page's).
EMSCRIPTEN_KEEPALIVE void shipmark_fleet_new(int separator) {
    page().fleet.reset();
    page().fleet.emplace(formats::Fleet::empty(usable_separator(separator)));
    page().history.clear();
}
EMSCRIPTEN_KEEPALIVE int shipmark_fleet_is_open() { return page().fleet.has_value(); }

// Ships in the fleet, and ships the filter shows.
EMSCRIPTEN_KEEPALIVE int shipmark_fleet_size() {
    return page().fleet ? static_cast<int>(page().fleet->order_size()) : 0;
}
EMSCRIPTEN_KEEPALIVE int shipmark_fleet_shown() {
    return page().fleet ? static_cast<int>(page().fleet->shown().size()) : 0;
}

// The table's columns: [{"label", "meaning", "bar", "mark", "colour",
// "tint", "editable"}, ...]: a bar's colour (the chart's) and the lighter
// one it is drawn in under text.
EMSCRIPTEN_KEEPALIVE const char* shipmark_fleet_columns() {
    const std::optional<form::FleetView>& fleet = page().fleet;
    JsonWriter json;
    json.begin('[');
    for (std::size_t c = 0; c < form::FleetView::kColumnCount; ++c) {
        const bool bar = form::FleetView::has_bar(c);
        const auto colour = bar ? form::mark_colour(form::kFleetColumns[c].cell) : std::nullopt;
        const std::size_t column = fleet ? fleet->fleet_column(c) : formats::Fleet::kNone;
        json.begin('{');
        json.field("label", fleet ? fleet->label(c) : std::string(form::FleetView::meaning(c)));
        json.field("meaning", form::FleetView::meaning(c));
        json.field("bar", bar);
        json.field("mark", form::FleetView::is_mark(c));
        json.key("colour");
        json.colour(colour);
        json.key("tint");
        json.colour(colour ? std::optional<form::Rgb>(form::bar_tint(*colour)) : std::nullopt);
        json.field("editable", column != formats::Fleet::kNone && !fleet->fleet().is_result(column));
        json.end('}');
    }
    json.end(']');
    return give_out(json.take());
}

// Ranks by a table column; the filter is kept.
EMSCRIPTEN_KEEPALIVE void shipmark_fleet_sort(int column, int descending) {
    if (page().fleet && column >= 0 && column < static_cast<int>(form::FleetView::kColumnCount))
        page().fleet->sort(static_cast<std::size_t>(column), descending != 0);
}
EMSCRIPTEN_KEEPALIVE int shipmark_fleet_sort_column() {
    return page().fleet ? static_cast<int>(page().fleet->sort_column()) : -1;
}
EMSCRIPTEN_KEEPALIVE int shipmark_fleet_compare_most() { return static_cast<int>(form::kCompareMost); }
EMSCRIPTEN_KEEPALIVE int shipmark_fleet_descending() { return page().fleet && page().fleet->descending(); }

// Shows only the ships whose name holds the buffer's first size bytes.
EMSCRIPTEN_KEEPALIVE void shipmark_fleet_filter(int size) {
    if (page().fleet) page().fleet->filter(taken_in(size));
}

// count shown rows from first: [[ship, [texts], [shares]], ...], a share
// (0 to 1) for each column with a bar, null for the others.
EMSCRIPTEN_KEEPALIVE const char* shipmark_fleet_rows(int first, int count) {
    JsonWriter json;
    json.begin('[');
    if (page().fleet && first >= 0 && count > 0) {
        const form::FleetView& view = *page().fleet;
        const auto& shown = view.shown();
        const std::size_t end = std::min(shown.size(), static_cast<std::size_t>(first) + static_cast<std::size_t>(count));
        for (std::size_t row = static_cast<std::size_t>(first); row < end; ++row) {
            const std::size_t ship = shown[row];
            json.begin('[');
            json.value(static_cast<int>(ship));
            json.begin('[');
            for (std::size_t c = 0; c < form::FleetView::kColumnCount; ++c) json.value(view.text(ship, c));
            json.end(']');
            json.begin('[');
            for (std::size_t c = 0; c < form::FleetView::kColumnCount; ++c) {
                if (view.has_bar(c))
                    json.number(view.share(ship, c));
                else
                    json.null();
            }
            json.end(']');
            json.end(']');
        }
    }
    json.end(']');
    return give_out(json.take());
}

// A ship's name, marks and total for the comparison chart:
// {"name", "texts": [...], "values": [...], "shares": [...], "total"}, the six
// marks in the table's order (shares: of the fleet's largest, 0 to 1).
EMSCRIPTEN_KEEPALIVE const char* shipmark_fleet_marks(int ship) {
    if (!names_a_ship(ship)) return give_out(std::string_view("null"));
    const form::FleetView& view = *page().fleet;
    const auto s = static_cast<std::size_t>(ship);
    // Each mark's text, value or share, in the table's order.
    auto marks = [&](JsonWriter& json, auto write) {
        json.begin('[');
        for (std::size_t c = 0; c < form::FleetView::kColumnCount; ++c)
            if (view.is_mark(c)) write(c);
        json.end(']');
    };
    JsonWriter json;
    json.begin('{');
    json.field("name", view.text(s, form::kFleetNameColumn));
    json.key("texts");
    marks(json, [&](std::size_t c) { json.value(view.text(s, c)); });
    json.key("values");
    marks(json, [&](std::size_t c) { json.number(view.value(s, c)); });
    json.key("shares");
    marks(json, [&](std::size_t c) { json.number(view.share(s, c)); });
    json.field("total", view.text(s, form::kFleetTotalColumn));
    json.end('}');
    return give_out(json.take());
}

// A ship for the calculator: {"separator", "edits": [nine texts, as the
// cells number the edits], "caliber": an item index or -1}.
EMSCRIPTEN_KEEPALIVE const char* shipmark_fleet_ship(int ship) {
    if (!names_a_ship(ship)) return give_out(std::string_view("null"));
    const calc::ShipTexts texts = page().fleet->fleet().ship(static_cast<std::size_t>(ship));
    JsonWriter json;
    json.begin('{');
    json.field("separator", std::string_view(&texts.separator, 1));
    json.key("edits");
    json.begin('[');
    for (const std::string_view edit : texts.edits) json.value(edit);
    json.end(']');
    json.field("caliber", texts.caliber ? *texts.caliber : -1);
    json.end('}');
    return give_out(json.take());
}

// Adds the ship handed over (shipmark_ship_begin), named "ship N", to the
// open fleet (a new one in the tool's columns and the ship's dialect where
// none is open): its place among the shown rows (-1 where the filter hides
// it), or -2 with the reason in shipmark_fleet_problems() (warnings there
// otherwise).
EMSCRIPTEN_KEEPALIVE int shipmark_fleet_add() {
    PageState& state = page();
    state.fleet_problems.clear();
    if (!state.fleet) {
        state.fleet.emplace(formats::Fleet::empty(state.ship.separator));
        state.history.clear();
    }
    const std::string name = form::next_ship_name(state.fleet->fleet());
    form::Proposal addition = state.fleet->propose_addition(state.ship.view(), name);
    const std::size_t row = state.fleet->fleet().size();  // the added ship's, once added
    return made(std::move(addition), form::addition_name(name), row);
}

// Sets a ship's table column to the buffer's first size bytes, rated
// again: the ship's place among the shown rows (-1 where hidden), or -2
// with the reason in shipmark_fleet_problems() (warnings there otherwise).
EMSCRIPTEN_KEEPALIVE int shipmark_fleet_edit(int ship, int column, int size) {
    page().fleet_problems.clear();
    if (!names_a_ship(ship) || column < 0 || column >= static_cast<int>(form::FleetView::kColumnCount)) return -2;
    const auto s = static_cast<std::size_t>(ship);
    const auto c = static_cast<std::size_t>(column);
    return made(page().fleet->propose_edit(s, c, taken_in(size)), form::edit_name(c), s);
}

// Removes the ships the buffer names (count 32-bit row numbers): how many were.
EMSCRIPTEN_KEEPALIVE int shipmark_fleet_remove(int count) {
    PageState& state = page();
    if (!state.fleet) return 0;
    form::Proposal removal = state.fleet->propose_removal(ships_in(count));
    const std::size_t removed = removal.revision.size();
    state.history.push(*state.fleet, std::move(removal), form::removal_name(removed));
    return static_cast<int>(removed);
}

// Undo and redo: 1 where there was a change to undo or redo.
EMSCRIPTEN_KEEPALIVE int shipmark_fleet_undo() { return page().fleet && page().history.undo(*page().fleet); }
EMSCRIPTEN_KEEPALIVE int shipmark_fleet_redo() { return page().fleet && page().history.redo(*page().fleet); }
// {"undo": name, "redo": name}: what they would do ("" where nothing).
EMSCRIPTEN_KEEPALIVE const char* shipmark_fleet_history() {
    JsonWriter json;
    json.begin('{');
    json.field("undo", page().history.undo_name());
    json.field("redo", page().history.redo_name());
    json.end('}');
    return give_out(json.take());
}

// The rows of the ships the buffer names (count 32-bit row numbers) as the
// tool writes them, header first.
EMSCRIPTEN_KEEPALIVE const char* shipmark_fleet_rows_csv(int count) {
    return give_out(page().fleet ? page().fleet->fleet().rows_csv(ships_in(count)) : std::string());
}

// The fleet as shipmark-rate writes it, byte for byte, with the rows it
// could not rate as they were read (size: shipmark_size()).
EMSCRIPTEN_KEEPALIVE const char* shipmark_fleet_csv() {
    return give_out(page().fleet ? page().fleet->fleet().csv() : std::string());
}

}  // extern "C"
