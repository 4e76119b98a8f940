// The advice on a ship for the page: the same advice the tool and the
// window give (calc/advice), as one JSON answer the page's advice panel
// draws. The page runs it in a worker of its own, which holds nothing
// between calls; a page opened from disk runs it on the page.
#include <emscripten/emscripten.h>

#include <exception>
#include <string>

#include "calc/advice/advice.h"
#include "calc/arith/errors.h"
#include "calc/text/number_text.h"
#include "web/json_writer.h"
#include "web/page_state.h"

namespace shipmark::web {

namespace {

using calc::advice::Advice;
using calc::advice::Curve;
using calc::advice::Variant;

// A change the page lists and may put into the calculator: the fields the
// tool's advice rows name it by (change, total_change, total), and its
// ship's texts (the edits by cell, the caliber's item index or -1).
void write_change(JsonWriter& json, const Variant& change) {
    json.begin('{');
    json.field("change", change.words);
    json.field("total_change", change.total_change);
    json.field("total", change.total());
    json.key("edits");
    json.begin('[');
    for (const std::string& text : change.ship.edits) json.value(text);
    json.end(']');
    json.field("caliber", change.ship.caliber.value_or(-1));
    json.end('}');
}

// A curve as the page draws it: each point's value and total as numbers
// (the caliber's items evenly, by their place), today's and the best
// point with their texts.
void write_curve(JsonWriter& json, const Curve& curve, char separator) {
    json.begin('{');
    json.field("title", curve.edit ? calc::facts(*curve.edit).meaning : calc::kCaliberListMeaning);
    // The input's cell (null: the caliber list), whose tip the page shows.
    json.key("cell");
    curve.edit ? json.value(static_cast<int>(*curve.edit)) : json.null();
    json.key("x");
    json.begin('[');
    for (std::size_t i = 0; i < curve.points.size(); ++i)
        json.number(curve.edit ? calc::DrawingValue(curve.points[i].value, separator) : static_cast<double>(i));
    json.end(']');
    json.key("y");
    json.begin('[');
    for (const auto& point : curve.points) json.number(calc::DrawingValue(point.total, separator));
    json.end(']');
    const auto marked = [&](std::string_view name, int index) {
        json.key(name);
        if (index < 0) return json.null();
        const auto& point = curve.points[static_cast<std::size_t>(index)];
        json.begin('{');
        json.field("index", index);
        json.field("value", point.value);
        json.field("total", point.total);
        json.end('}');
    };
    marked("today", curve.today);
    marked("best", curve.best);
    json.end('}');
}

std::string advice_json(const Advice& advice) {
    JsonWriter json;
    json.begin('{');
    json.field("total", advice.ship.total());
    json.field("best_change", advice.best_change);
    // The changes in the order the window lists them: ranked, then what the
    // target takes.
    json.key("changes");
    json.begin('[');
    for (const Variant& change : advice.changes) write_change(json, change);
    for (const auto& answer : advice.targets)
        if (answer.variant) write_change(json, *answer.variant);
    json.end(']');
    // What each input alone takes to reach the target (none: no target).
    json.key("targets");
    json.begin('[');
    for (const auto& answer : advice.targets) {
        json.begin('{');
        json.field("words", answer.words);
        json.key("total_change");
        answer.variant ? json.value(answer.variant->total_change) : json.null();
        json.key("total");
        answer.variant ? json.value(answer.variant->total()) : json.null();
        json.end('}');
    }
    json.end(']');
    json.key("curves");
    json.begin('[');
    for (const Curve& curve : advice.curves) write_curve(json, curve, advice.ship.ship.separator);
    json.end(']');
    json.end('}');
    return json.take();
}

}  // namespace

}  // namespace shipmark::web

using namespace shipmark::web;

extern "C" {

// The advice on the ship handed over (shipmark_ship_begin, _edit,
// _caliber), with the target total the buffer's first size bytes hold
// (none where empty), in the ship's separator: the JSON above, or
// {"error": why} where it could not be worked out.
EMSCRIPTEN_KEEPALIVE const char* shipmark_advice(int target_size) {
    const std::string target(taken_in(target_size));
    try {
        return give_out(advice_json(calc::advice::advise(page().ship.view(), target)));
    } catch (const std::exception& e) {
        JsonWriter json;
        json.begin('{');
        json.field("error", calc::message_box_text(e.what()));
        json.end('}');
        return give_out(json.take());
    }
}

}  // extern "C"
