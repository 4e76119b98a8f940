// The web page's module: the calculator's cells and rules, compiled to
// WebAssembly, behind a small C interface the page's script calls. The page
// passes the edits' texts in before each event and reads every cell out after
// it; it computes nothing itself. Every function the page may call is marked
// EMSCRIPTEN_KEEPALIVE, which is what exports it.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "calc/arith/errors.h"
#include "calc/rules/cells.h"
#include "calc/rules/rules.h"
#include "calc/rules/ship.h"
#include "calc/text/decimal_separator.h"
#include "form/form_layout.h"
#include "web/page_state.h"

namespace shipmark::web {

PageState& page() {
    static PageState state;
    return state;
}

namespace {

bool valid_cell(int cell) { return cell >= 0 && cell < calc::kCellCount; }
bool valid_edit(int cell) { return valid_cell(cell) && calc::is_edit(static_cast<calc::Cell>(cell)); }

// One event, as the window's message loop runs it: 0, or 1 when a failure
// escaped the rule (its box text is then in shipmark_error()).
int run_event(calc::Rule rule) {
    page().last_error.clear();
    try {
        rule(page().cells);
        return 0;
    } catch (const std::exception& e) {
        page().last_error = calc::message_box_text(e.what());
        return 1;
    }
}

}  // namespace

const char* give_out(std::string_view text) {
    page().out.assign(text.data(), text.size());
    return page().out.c_str();
}
const char* give_out(std::string&& text) {
    page().out = std::move(text);
    return page().out.c_str();
}

std::string_view taken_in(int size) {
    const std::vector<char>& in = page().in;
    const auto n = static_cast<std::size_t>(std::clamp(size, 0, static_cast<int>(in.size())));
    return {in.data(), n};
}

char usable_separator(int code) {
    const char c = static_cast<char>(code);
    return code > 0 && code < 128 && calc::usable_decimal_separator(c) ? c : '.';
}

}  // namespace shipmark::web

using namespace shipmark::web;

extern "C" {

// Room for a text of size bytes going in, valid until the next call; null
// where the page's memory cannot hold it.
EMSCRIPTEN_KEEPALIVE char* shipmark_buffer(int size) {
    std::vector<char>& in = page().in;
    try {
        in.resize(static_cast<std::size_t>(std::max(size, 1)));
    } catch (const std::bad_alloc&) {
        in.clear();
        in.shrink_to_fit();
        return nullptr;
    }
    return in.data();
}
// The size of the last text given out.
EMSCRIPTEN_KEEPALIVE int shipmark_size() { return static_cast<int>(page().out.size()); }

// The decimal separator the page read from the browser's locale; one that
// cannot serve is taken as the full stop, as the window does.
EMSCRIPTEN_KEEPALIVE void shipmark_set_separator(int separator) {
    page().cells.set_decimal_separator(usable_separator(separator));
}
EMSCRIPTEN_KEEPALIVE int shipmark_separator() { return page().cells.decimal_separator(); }

// What the user left in an edit: the buffer's first size bytes (UTF-8).
EMSCRIPTEN_KEEPALIVE void shipmark_set_edit(int cell, int size) {
    if (valid_edit(cell)) page().cells.type(static_cast<calc::Cell>(cell), std::string(taken_in(size)));
}

EMSCRIPTEN_KEEPALIVE const char* shipmark_text(int cell) {
    return give_out(valid_cell(cell) ? std::string_view(page().cells.shown(static_cast<calc::Cell>(cell)))
                                     : std::string_view());
}
EMSCRIPTEN_KEEPALIVE int shipmark_item_index() { return page().cells.item_index(); }
EMSCRIPTEN_KEEPALIVE const char* shipmark_error() { return give_out(std::string_view(page().last_error)); }

// What leaving an input tells a screen reader: its percentage and the total.
EMSCRIPTEN_KEEPALIVE const char* shipmark_announcement(int cell) {
    if (!valid_edit(cell)) return give_out(std::string_view());
    const auto percentage = calc::facts(static_cast<calc::Cell>(cell)).percentage;
    if (!percentage) return give_out(std::string_view());
    const calc::MemoryCells& cells = page().cells;
    return give_out(shipmark::form::announcement(*percentage, cells.shown(*percentage),
                                                 cells.shown(calc::Cell::lbl_overall_mark)));
}

// The three events.
EMSCRIPTEN_KEEPALIVE int shipmark_leave(int cell) {
    if (!valid_edit(cell)) return 0;
    return run_event(calc::exit_rule(static_cast<calc::Cell>(cell)));
}
EMSCRIPTEN_KEEPALIVE int shipmark_pick(int index) {
    page().cells.set_item_index(index >= 0 && index < calc::kItemCount ? index : calc::kNoItem);
    return run_event(calc::cbo_kalChange);
}
EMSCRIPTEN_KEEPALIVE int shipmark_clear_all() { return run_event(calc::btn_clear_allClick); }

// A ship handed over, for a link or the fleet: the separator its numbers
// are written with (one that cannot serve is taken as the full stop), then
// its texts one by one (edits by cell, the caliber by item index, -1 for
// none).
EMSCRIPTEN_KEEPALIVE void shipmark_ship_begin(int separator) {
    page().ship = calc::ShipInputs(usable_separator(separator));
}
EMSCRIPTEN_KEEPALIVE void shipmark_ship_edit(int cell, int size) {
    if (valid_edit(cell)) page().ship.text(static_cast<calc::Cell>(cell)) = std::string(taken_in(size));
}
EMSCRIPTEN_KEEPALIVE void shipmark_ship_caliber(int index) {
    page().ship.caliber = index >= 0 && index < calc::kItemCount ? std::optional<int>(index) : std::nullopt;
}

// The ship handed over, from a link: shown rated as if typed and left in
// tab order from a fresh window, by the same entry point the tool rates
// with, its number texts carried over to the page's separator.
EMSCRIPTEN_KEEPALIVE int shipmark_link_show() {
    calc::MemoryCells rated(page().cells.decimal_separator());
    page().last_error.clear();
    int failed = 0;
    try {
        calc::rate_ship(rated, page().ship.view());
    } catch (const std::exception& e) {
        page().last_error = calc::message_box_text(e.what());
        failed = 1;
    }
    for (calc::Cell cell : calc::all_cells()) {
        if (calc::is_edit(cell))
            page().cells.type(cell, rated.shown(cell));
        else
            page().cells.set_text(cell, rated.shown(cell));
    }
    page().cells.set_item_index(rated.item_index());
    return failed;
}

}  // extern "C"
