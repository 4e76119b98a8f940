// The page's fleet: a fleet file read as shipmark-rate reads it, a block at
// a time from the page's script (in a worker: the page never waits for it),
// ranked, sorted, filtered, edited, added to and removed from through
// form::FleetView, as the window's fleet view does, every change undoable;
// rows go out as JSON, a page at a time, and the file the tool writes goes
// out whole for "Download CSV".
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <istream>
#include <new>
#include <streambuf>
#include <string>
#include <vector>

#include "calc/rules/cells.h"
#include "form/fleet_change_names.h"
#include "form/fleet_history.h"
#include "form/fleet_table.h"
#include "formats/fleet.h"
#include "formats/input_error.h"
#include "formats/json_text.h"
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

std::optional<form::FleetView>& page_fleet() {
    static std::optional<form::FleetView> fleet;
    return fleet;
}

namespace {

form::FleetHistory& history() {
    static form::FleetHistory changes;
    return changes;
}

// What the last open, edit or addition had to say: the rows left out, or why.
std::string& fleet_problems() {
    static std::string text;
    return text;
}

// The ship the page hands over, text by text, before it is added.
calc::ShipInputs& handed_ship() {
    static calc::ShipInputs ship('.');
    return ship;
}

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
    const std::size_t size = page_fleet() ? page_fleet()->fleet().size() : 0;
    for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) {
        std::uint32_t ship;
        std::memcpy(&ship, bytes.data() + at, 4);
        if (ship < size && page_fleet()->fleet().is_ship(ship)) ships.push_back(ship);
    }
    return ships;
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

// Whether ship is a row of the open fleet that holds a ship.
bool names_a_ship(int ship) {
    return page_fleet() && ship >= 0 && static_cast<std::size_t>(ship) < page_fleet()->fleet().size() &&
           page_fleet()->fleet().is_ship(static_cast<std::size_t>(ship));
}

// The row a ship is shown at, or -1 where the filter hides it.
int row_of(std::size_t ship) { return static_cast<int>(page_fleet()->row_of(ship)); }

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
    fleet_problems().clear();
    try {
        PageFileBuffer buffer;
        std::istream in(&buffer);
        formats::FleetDialect dialect;
        dialect.max_rows = form::kMostFleetRows;
        auto fleet = formats::Fleet::read(in, "the file", dialect, fleet_problems(), [](long long bytes) {
            shipmark_tell_progress(static_cast<double>(bytes));
            return true;
        });
        if (!fleet) return -1;
        form::FleetView view(std::move(*fleet));
        page_fleet().reset();
        page_fleet().emplace(std::move(view));
        history().clear();
    } catch (const std::bad_alloc&) {
        fleet_problems() = "the fleet is too large for this page's memory\n";
        return -1;
    } catch (const formats::InputError& e) {
        fleet_problems() = e.message + '\n';
        return -1;
    }
    return static_cast<int>(page_fleet()->shown().size());
}
EMSCRIPTEN_KEEPALIVE const char* shipmark_fleet_problems() { return give_out(std::string_view(fleet_problems())); }

// A new fleet with no ships, in the tool's columns and the dialect of the
// separator (the page's).
EMSCRIPTEN_KEEPALIVE void shipmark_fleet_new(int separator) {
    page_fleet().reset();
    page_fleet().emplace(formats::Fleet::empty(usable_separator(separator)));
    history().clear();
}
EMSCRIPTEN_KEEPALIVE int shipmark_fleet_is_open() { return page_fleet().has_value(); }

// Ships in the fleet, and ships the filter shows.
EMSCRIPTEN_KEEPALIVE int shipmark_fleet_size() {
    return page_fleet() ? static_cast<int>(page_fleet()->order_size()) : 0;
}
EMSCRIPTEN_KEEPALIVE int shipmark_fleet_shown() {
    return page_fleet() ? static_cast<int>(page_fleet()->shown().size()) : 0;
}

// The table's columns: [{"label", "meaning", "bar", "mark", "colour",
// "tint", "editable"}, ...]: a bar's colour (the chart's) and the lighter
// one it is drawn in under text.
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
        json += form::FleetView::is_mark(c) ? ",\"mark\":true" : ",\"mark\":false";
        json += ",\"colour\":";
        const auto colour = bar ? form::mark_colour(form::kFleetColumns[c].cell) : std::nullopt;
        append_colour(json, colour);
        json += ",\"tint\":";
        append_colour(json, colour ? std::optional<form::Rgb>(form::bar_tint(*colour)) : std::nullopt);
        const std::size_t column = page_fleet() ? page_fleet()->fleet_column(c) : formats::Fleet::kNone;
        json += column != formats::Fleet::kNone && !page_fleet()->fleet().is_result(column) ? ",\"editable\":true}"
                                                                                             : ",\"editable\":false}";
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
// {"name", "texts": [...], "values": [...], "shares": [...], "total"}, the six
// marks in the table's order (shares: of the fleet's largest, 0 to 1).
EMSCRIPTEN_KEEPALIVE const char* shipmark_fleet_marks(int ship) {
    if (!names_a_ship(ship))
        return give_out(std::string_view("null"));
    const form::FleetView& view = *page_fleet();
    const auto s = static_cast<std::size_t>(ship);
    std::string json = "{\"name\":";
    formats::append_json_string(json, view.text(s, form::kFleetNameColumn));
    std::string texts, values, shares;
    for (std::size_t c = 0; c < form::FleetView::kColumnCount; ++c) {
        if (!view.is_mark(c)) continue;
        if (!texts.empty()) texts += ',', values += ',', shares += ',';
        formats::append_json_string(texts, view.text(s, c));
        append_number(values, view.value(s, c));
        append_number(shares, view.share(s, c));
    }
    json += ",\"texts\":[" + texts + "],\"values\":[" + values + "],\"shares\":[" + shares + "],\"total\":";
    formats::append_json_string(json, view.text(s, form::kFleetTotalColumn));
    json += '}';
    return give_out(std::move(json));
}

// A ship for the calculator: {"separator", "edits": [nine texts, as the
// cells number the edits], "caliber": an item index or -1}.
EMSCRIPTEN_KEEPALIVE const char* shipmark_fleet_ship(int ship) {
    if (!names_a_ship(ship))
        return give_out(std::string_view("null"));
    const calc::ShipTexts texts = page_fleet()->fleet().ship(static_cast<std::size_t>(ship));
    std::string json = "{\"separator\":";
    formats::append_json_string(json, std::string_view(&texts.separator, 1));
    json += ",\"edits\":[";
    for (int e = 0; e < calc::kEditCount; ++e) {
        if (e != 0) json += ',';
        formats::append_json_string(json, texts.edits[e]);
    }
    json += "],\"caliber\":" + std::to_string(texts.caliber ? *texts.caliber : -1) + '}';
    return give_out(std::move(json));
}

// A ship handed over by the page, text by text (edits by cell, the caliber
// by item index or -1), in the separator its numbers are written with.
EMSCRIPTEN_KEEPALIVE void shipmark_fleet_ship_begin(int separator) {
    handed_ship() = calc::ShipInputs(usable_separator(separator));
}
EMSCRIPTEN_KEEPALIVE void shipmark_fleet_ship_edit(int cell, int size) {
    if (cell >= 0 && cell < calc::kEditCount) handed_ship().edits[static_cast<std::size_t>(cell)] = std::string(taken_in(size));
}
EMSCRIPTEN_KEEPALIVE void shipmark_fleet_ship_caliber(int index) {
    handed_ship().caliber = index >= 0 && index < calc::kItemCount ? std::optional<int>(index) : std::nullopt;
}

// Adds the handed ship, named "ship N", to the open fleet (a new one in the
// tool's columns and the ship's dialect where none is open): its place
// among the shown rows (-1 where the filter hides it), or -2 with the
// reason in shipmark_fleet_problems() (warnings there otherwise).
EMSCRIPTEN_KEEPALIVE int shipmark_fleet_add() {
    fleet_problems().clear();
    if (!page_fleet()) {
        page_fleet().emplace(formats::Fleet::empty(handed_ship().separator));
        history().clear();
    }
    form::FleetView& view = *page_fleet();
    const std::string name = form::next_ship_name(view.fleet());
    const formats::FleetChange change =
        history().push(view, view.propose_addition(handed_ship().view(), name), form::addition_name(name));
    if (!change.done) {
        fleet_problems() = change.reason;
        return -2;
    }
    fleet_problems() = change.warnings;
    return row_of(view.fleet().size() - 1);
}

// Sets a ship's table column to the buffer's first size bytes, rated
// again: the ship's place among the shown rows (-1 where hidden), or -2
// with the reason in shipmark_fleet_problems() (warnings there otherwise).
EMSCRIPTEN_KEEPALIVE int shipmark_fleet_edit(int ship, int column, int size) {
    fleet_problems().clear();
    if (!names_a_ship(ship) || column < 0 || column >= static_cast<int>(form::FleetView::kColumnCount)) return -2;
    const auto s = static_cast<std::size_t>(ship);
    const auto c = static_cast<std::size_t>(column);
    const formats::FleetChange change =
        history().push(*page_fleet(), page_fleet()->propose_edit(s, c, taken_in(size)), form::edit_name(c));
    if (!change.done) {
        fleet_problems() = change.reason;
        return -2;
    }
    fleet_problems() = change.warnings;
    return row_of(static_cast<std::size_t>(ship));
}

// Removes the ships the buffer names (count 32-bit row numbers): how many were.
EMSCRIPTEN_KEEPALIVE int shipmark_fleet_remove(int count) {
    if (!page_fleet()) return 0;
    form::Proposal removal = page_fleet()->propose_removal(ships_in(count));
    const std::size_t removed = removal.revision.size();
    history().push(*page_fleet(), std::move(removal), form::removal_name(removed));
    return static_cast<int>(removed);
}

// Undo and redo: 1 where there was a change to undo or redo.
EMSCRIPTEN_KEEPALIVE int shipmark_fleet_undo() { return page_fleet() && history().undo(*page_fleet()); }
EMSCRIPTEN_KEEPALIVE int shipmark_fleet_redo() { return page_fleet() && history().redo(*page_fleet()); }
// {"undo": name, "redo": name}: what they would do ("" where nothing).
EMSCRIPTEN_KEEPALIVE const char* shipmark_fleet_history() {
    std::string json = "{\"undo\":";
    formats::append_json_string(json, history().undo_name());
    json += ",\"redo\":";
    formats::append_json_string(json, history().redo_name());
    json += '}';
    return give_out(std::move(json));
}

// The rows of the ships the buffer names (count 32-bit row numbers) as the
// tool writes them, header first.
EMSCRIPTEN_KEEPALIVE const char* shipmark_fleet_rows_csv(int count) {
    return give_out(page_fleet() ? page_fleet()->fleet().rows_csv(ships_in(count)) : std::string());
}

// The fleet as shipmark-rate writes it, byte for byte, with the rows it
// could not rate as they were read (size: shipmark_size()).
EMSCRIPTEN_KEEPALIVE const char* shipmark_fleet_csv() {
    return give_out(page_fleet() ? page_fleet()->fleet().csv() : std::string());
}

}  // extern "C"
