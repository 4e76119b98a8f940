#include "web/layout_json.h"

#include <string_view>

#include "calc/rules/cells.h"
#include "calc/rules/tab_order.h"
#include "form/component_tip.h"
#include "form/form_layout.h"
#include "formats/columns.h"
#include "web/json_writer.h"

namespace shipmark::web {

namespace {

using form::Kind;

// The description stands inside the page's script: a "<" (only ever in a
// string) is written as \u003c, so that no text in it can end the script.
std::string inside_a_script(std::string json) {
    std::string out;
    out.reserve(json.size());
    for (const char c : json) {
        if (c == '<')
            out += "\\u003c";
        else
            out += c;
    }
    return out;
}

std::string_view kind_name(Kind kind) {
    switch (kind) {
        case Kind::Image: return "image";
        case Kind::Label: return "label";
        case Kind::Edit: return "edit";
        case Kind::ComboBox: return "list";
        case Kind::Button: return "button";
        case Kind::GroupBox: return "group";
        case Kind::Bevel: return "bevel";
    }
    return "";
}

// The first group box in the table serves as parent for every row marked in_group, so the table is
// expected to hold one group.
std::string_view group_name() {
    for (const auto& row : form::kComponents)
        if (row.kind == Kind::GroupBox) return row.name;
    return {};
}

}  // namespace

std::string layout_json() {
    JsonWriter json;
    json.begin('{');
    json.key("form");
    json.begin('{');
    json.field("name", form::kForm.name);
    json.field("caption", form::kForm.caption);
    json.field("width", form::kForm.client_width);
    json.field("height", form::kForm.client_height);
    json.field("font", form::kForm.font_pixels);
    json.key("colour");
    json.colour(form::kSkyBlue);
    json.field("itemHeight", form::kForm.list_item_height);
    json.field("application", form::kForm.application);
    json.field("maxInputCharacters", form::kMaxInputCharacters);
    json.end('}');

    json.key("components");
    json.begin('[');
    for (const form::ComponentRow& row : form::kComponents) {
        const form::LookStyle style = form::style_of(row.look);
        const form::Telling telling = form::telling_of(row);
        const auto cell = calc::cell_from_name(row.name);
        json.begin('{');
        json.field("name", row.name);
        json.field("kind", kind_name(row.kind));
        json.field("parent", row.in_group ? group_name() : form::kForm.name);
        json.field("left", row.left);
        json.field("top", row.top);
        json.field("width", row.width);
        json.field("height", row.height);
        json.key("text");
        json.colour(style.text);
        json.key("background");
        json.colour(style.background);
        json.field("font", style.font_pixels);
        json.field("bold", style.bold);
        json.field("sunken", style.sunken_border);
        json.field("caption", form::start_caption(row));
        json.key("cell");
        if (cell)
            json.value(static_cast<int>(*cell));
        else
            json.null();
        json.field("accessibleName", telling.name);
        json.field("description", telling.description);
        json.field("tip", form::tip_of(row));
        json.key("percentage");
        if (telling.percentage)
            json.value(static_cast<int>(*telling.percentage));
        else
            json.null();
        json.key("percentageMeaning");
        json.value(telling.percentage ? calc::facts(*telling.percentage).meaning : std::string_view());
        json.field("hidden", telling.hidden);
        json.key("heads");
        if (row.heads)
            json.value(static_cast<int>(*row.heads));
        else
            json.null();
        json.end('}');
    }
    json.end(']');

    json.key("tabOrder");
    json.begin('[');
    for (const calc::FocusStop& stop : calc::kTabOrder) json.value(calc::control_name(stop));
    json.end(']');

    json.key("cells");
    json.begin('[');
    for (const calc::CellFacts& facts : calc::kCells) json.value(facts.name);
    json.end(']');

    // A link's keys: the tool's input columns, each with its edit's cell
    // (null for the caliber).
    json.key("linkKeys");
    json.begin('[');
    for (const formats::Column& column : formats::kInputColumns) {
        json.begin('{');
        json.field("key", column.name);
        json.field("cell", static_cast<int>(column.cell));
        json.end('}');
    }
    json.begin('{');
    json.field("key", formats::kCaliberColumn);
    json.key("cell");
    json.null();
    json.end('}');
    json.end(']');

    json.field("linkSeparatorKey", formats::kLinkSeparatorKey);

    json.key("caliberItems");
    json.begin('[');
    for (const calc::CaliberItem& item : calc::kCaliberItems) json.value(item.text);
    json.end(']');
    json.end('}');
    return inside_a_script(json.take());
}

}  // namespace shipmark::web
