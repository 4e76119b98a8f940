// The web page's module: the calculator's cells and rules, compiled to
// WebAssembly, behind a small C interface the page's script calls. The page
// passes the edits' texts in before each event and reads every cell out after
// it; it computes nothing itself.
#include <emscripten/emscripten.h>

#include <exception>
#include <string>

#include "calc/arith/errors.h"
#include "calc/rules/cells.h"
#include "calc/rules/rules.h"
#include "calc/text/decimal_separator.h"
#include "layout_json.h"

namespace {

// The one set of cells of the page, as the window owns its components.
calc::MemoryCells& cells() {
    static calc::MemoryCells page_cells('.');
    return page_cells;
}

// The text of the last failure that reached the page's message loop.
std::string& last_error() {
    static std::string text;
    return text;
}

bool valid_cell(int cell) { return cell >= 0 && cell < calc::kCellCount; }

// One event, as the message loop runs it: 0, or 1 when a failure escaped the
// rule (its box text is then in shipmark_error()).
int run_event(calc::Rule rule) {
    last_error().clear();
    try {
        rule(cells());
        return 0;
    } catch (const std::exception& e) {
        last_error() = calc::message_box_text(e.what());
        return 1;
    }
}

}  // namespace

extern "C" {

// The decimal separator the page read from the browser's locale; one that
// cannot serve is taken as the full stop, as the window does.
EMSCRIPTEN_KEEPALIVE void shipmark_set_separator(int separator) {
    const char c = static_cast<char>(separator);
    cells().set_decimal_separator(separator > 0 && separator < 128 && calc::usable_decimal_separator(c) ? c : '.');
}
EMSCRIPTEN_KEEPALIVE int shipmark_separator() { return cells().decimal_separator(); }

// What the user left in an edit (UTF-8).
EMSCRIPTEN_KEEPALIVE void shipmark_set_edit(int cell, const char* text) {
    if (valid_cell(cell) && calc::is_edit(static_cast<calc::Cell>(cell))) cells().type(static_cast<calc::Cell>(cell), text);
}

EMSCRIPTEN_KEEPALIVE const char* shipmark_text(int cell) {
    return valid_cell(cell) ? cells().shown(static_cast<calc::Cell>(cell)).c_str() : "";
}
EMSCRIPTEN_KEEPALIVE int shipmark_item_index() { return cells().item_index(); }
EMSCRIPTEN_KEEPALIVE const char* shipmark_error() { return last_error().c_str(); }

// The three events.
EMSCRIPTEN_KEEPALIVE int shipmark_leave(int cell) {
    if (!valid_cell(cell) || !calc::is_edit(static_cast<calc::Cell>(cell))) return 0;
    return run_event(calc::exit_rule(static_cast<calc::Cell>(cell)));
}
EMSCRIPTEN_KEEPALIVE int shipmark_pick(int index) {
    cells().set_item_index(index >= 0 && index < calc::kItemCount ? index : calc::kNoItem);
    return run_event(calc::cbo_kalChange);
}
EMSCRIPTEN_KEEPALIVE int shipmark_clear_all() { return run_event(calc::btn_clear_allClick); }

// The window's stored description, as JSON.
EMSCRIPTEN_KEEPALIVE const char* shipmark_layout() {
    static const std::string layout = shipmark::web::layout_json();
    return layout.c_str();
}

}  // extern "C"
