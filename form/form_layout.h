// The stored description of the one window: its own properties and its 39
// components with their geometry, looks and captions, in creation order. The
// window is built from this table alone; what the cells are (names, start
// texts, meanings, Marks headings) and the tab order come from the
// calculation library. Plain data, no toolkit: the web page is laid out from
// the same table.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calc/rules/cells.h"
#include "calc/rules/tab_order.h"

namespace shipmark::form {

enum class Kind { Image, Label, Edit, ComboBox, Button, GroupBox, Bevel };

// The looks the components share.
enum class Look {
    Background,  // the background picture
    Percentage,  // transparent, yellow 8 point, sized to its text
    Heading,     // transparent, yellow 8 point, with a caption
    Edit,        // navy, white 8 point text, sunken border
    List,        // drop-down list without typing, navy, white 8 point text
    Button,      // standard push button
    Group,       // navy group box, lime 10 point caption
    Mark,        // transparent, lime 8 point
    Header,      // opaque on the group's navy, lime 8 point
    HeaderBold,  // as Header, bold
    Total,       // opaque on the group's navy, lime 8 point bold
    Line,        // a single bevelled line along the top edge
};

struct ComponentRow {
    std::string_view name;
    Kind kind;
    bool in_group;  // parent GroupBox1 (otherwise Form1)
    int left, top, width, height;
    Look look;
    std::string_view caption = {};              // the components that are no cell and show a fixed text
    std::optional<calc::Cell> heads = std::nullopt;  // a Marks header: the mark whose column it heads
};

struct FormProperties {
    std::string_view application = "shipmark";  // the program's name: the title of its message boxes
    std::string_view name = "Form1";
    std::string_view caption = "ship mark calculator";
    int left = 260, top = 108;
    int client_width = 303, client_height = 333;
    int font_pixels = 11;        // "MS Sans Serif" 8 point at 96 pixels per inch
    int group_font_pixels = 13;  // 10 point
    int list_item_height = 13;   // the caliber list's items
};

inline constexpr FormProperties kForm{};

// Colours (red, green, blue).
struct Rgb {
    int r, g, b;
};
inline constexpr Rgb kSkyBlue{166, 202, 240};  // the form's own colour, hidden under the picture
inline constexpr Rgb kNavy{0, 0, 128};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kYellow{255, 255, 0};
inline constexpr Rgb kLime{0, 255, 0};

// What a look means in colours and type. No text colour: the system's
// default (the button). No background: transparent, the picture shows.
struct LookStyle {
    std::optional<Rgb> text;
    std::optional<Rgb> background;
    int font_pixels;
    bool bold;
    bool sunken_border;  // the standard sunken border of edits (and the list)
};

using calc::Cell;

// In creation order: later graphic components are drawn above earlier ones;
// edits, the list, the button and the group box above every graphic one.
inline constexpr std::array<ComponentRow, 39> kComponents = {{
    {"Image1", Kind::Image, false, 0, 0, 303, 333, Look::Background},
    {"lbl_kor_prcntage", Kind::Label, false, 120, 72, 3, 13, Look::Percentage},
    {"lbl_frdwnd_prcntage", Kind::Label, false, 120, 120, 3, 13, Look::Percentage},
    {"lbl_man_prcntage", Kind::Label, false, 120, 168, 3, 13, Look::Percentage},
    {"lbl_tr_prcntage", Kind::Label, false, 120, 216, 3, 13, Look::Percentage},
    {"lbl_ek_min_prcntage", Kind::Label, false, 256, 72, 3, 13, Look::Percentage},
    {"lbl_or_prcntage", Kind::Label, false, 256, 120, 3, 13, Look::Percentage},
    {"lbl_kal_prcntage", Kind::Label, false, 263, 168, 3, 13, Look::Percentage},
    {"lbl_bdwnd_prcntage", Kind::Label, false, 256, 216, 3, 13, Look::Percentage},
    {"lbl_ek_opt_prcntage", Kind::Label, false, 216, 40, 3, 13, Look::Percentage},
    {"lbl_ek_max_prcntage", Kind::Label, false, 256, 40, 3, 13, Look::Percentage},
    {"Label1", Kind::Label, false, 126, 40, 8, 13, Look::Heading, "%"},
    {"txt_frdwnd", Kind::Edit, false, 72, 112, 40, 21, Look::Edit},
    {"txt_bdwnd", Kind::Edit, false, 216, 208, 33, 21, Look::Edit},
    {"txt_man", Kind::Edit, false, 72, 160, 40, 21, Look::Edit},
    {"txt_kor", Kind::Edit, false, 72, 64, 40, 21, Look::Edit},
    {"txt_tr", Kind::Edit, false, 72, 208, 40, 21, Look::Edit},
    {"txt_ek_min", Kind::Edit, false, 216, 64, 33, 21, Look::Edit},
    {"txt_ek_opt", Kind::Edit, false, 216, 18, 33, 21, Look::Edit},
    {"txt_ek_max", Kind::Edit, false, 256, 18, 33, 21, Look::Edit},
    {"cbo_kal", Kind::ComboBox, false, 216, 160, 41, 21, Look::List},
    {"txt_or", Kind::Edit, false, 216, 112, 33, 21, Look::Edit},
    {"btn_clear_all", Kind::Button, false, 2, 315, 57, 17, Look::Button, "Clear all"},
    {"GroupBox1", Kind::GroupBox, false, 0, 248, 302, 65, Look::Group, "Marks"},
    {"lbl_overall_mark", Kind::Label, true, 256, 40, 8, 13, Look::Total},
    {"Label9", Kind::Label, true, 258, 16, 15, 13, Look::HeaderBold, {}, Cell::lbl_overall_mark},
    {"Label7", Kind::Label, true, 216, 15, 8, 13, Look::Header, {}, Cell::lbl_or_mark},
    {"lbl_or_mark", Kind::Label, true, 216, 40, 6, 13, Look::Mark},
    {"lbl_ek_mark", Kind::Label, true, 176, 40, 6, 13, Look::Mark},
    {"Label6", Kind::Label, true, 176, 15, 7, 13, Look::Header, {}, Cell::lbl_ek_mark},
    {"Label5", Kind::Label, true, 136, 15, 7, 13, Look::Header, {}, Cell::lbl_tr_mark},
    {"lbl_tr_mark", Kind::Label, true, 136, 40, 6, 13, Look::Mark},
    {"lbl_kor_mark", Kind::Label, true, 96, 40, 6, 13, Look::Mark},
    {"Label4", Kind::Label, true, 96, 15, 7, 13, Look::Header, {}, Cell::lbl_kor_mark},
    {"Label3", Kind::Label, true, 56, 15, 9, 13, Look::Header, {}, Cell::lbl_man_mark},
    {"lbl_man_mark", Kind::Label, true, 56, 40, 6, 13, Look::Mark},
    {"lbl_sk_mark", Kind::Label, true, 16, 40, 6, 13, Look::Mark},
    {"Label2", Kind::Label, true, 16, 15, 7, 13, Look::Header, {}, Cell::lbl_sk_mark},
    {"Bevel1", Kind::Bevel, true, 0, 32, 337, 9, Look::Line},
}};

// Every cell has its row, with the kind its cell needs (an edit for an input,
// a label for any other), as do the caliber list and the Clear all button;
// every mark and the total have a header heading them; no name is used twice.
constexpr bool every_cell_has_its_row() {
    int rows_of[calc::kCellCount] = {};
    int headers_of[calc::kCellCount] = {};
    int lists = 0, buttons = 0;
    for (const ComponentRow& row : kComponents) {
        if (const auto cell = calc::cell_from_name(row.name)) {
            if ((row.kind == Kind::Edit) != calc::is_edit(*cell)) return false;
            if (row.kind != Kind::Edit && row.kind != Kind::Label) return false;
            ++rows_of[static_cast<int>(*cell)];
        }
        if (row.heads) ++headers_of[static_cast<int>(*row.heads)];
        if (row.kind == Kind::ComboBox) lists += row.name == calc::kCaliberListName;
        if (row.kind == Kind::Button) buttons += row.name == calc::kClearAllButtonName;
    }
    for (int i = 0; i < calc::kCellCount; ++i) {
        if (rows_of[i] != 1) return false;
        const auto kind = calc::kCells[i].kind;
        const bool headed = kind == calc::CellKind::mark || kind == calc::CellKind::overall;
        if (headers_of[i] != (headed ? 1 : 0)) return false;
    }
    for (std::size_t i = 0; i < kComponents.size(); ++i)
        for (std::size_t j = i + 1; j < kComponents.size(); ++j)
            if (kComponents[i].name == kComponents[j].name) return false;
    return lists == 1 && buttons == 1;
}
static_assert(every_cell_has_its_row());

constexpr LookStyle style_of(Look look) {
    const int small = kForm.font_pixels;
    switch (look) {
        case Look::Background: return {std::nullopt, std::nullopt, small, false, false};
        case Look::Percentage:
        case Look::Heading: return {kYellow, std::nullopt, small, false, false};
        case Look::Edit:
        case Look::List: return {kWhite, kNavy, small, false, true};
        case Look::Button: return {std::nullopt, std::nullopt, small, false, false};
        case Look::Group: return {kLime, kNavy, kForm.group_font_pixels, false, false};
        case Look::Mark: return {kLime, std::nullopt, small, false, false};
        case Look::Header: return {kLime, kNavy, small, false, false};
        case Look::HeaderBold:
        case Look::Total: return {kLime, kNavy, small, true, false};
        case Look::Line: return {std::nullopt, std::nullopt, small, false, false};
    }
    return {std::nullopt, std::nullopt, small, false, false};
}

// What a component tells a screen reader (and shows as its tooltip): an
// input is named by what it stands for and described by its percentage cell
// with the text that cell shows ("hull, 900, hull percentage 2.6"); results
// and Marks headers are described by what they stand for; decorations are
// hidden from readers.
struct Telling {
    std::string_view name;                         // empty: the component's own text names it
    std::string_view description;                  // a fixed description
    std::optional<calc::Cell> percentage = std::nullopt;  // described by this cell's meaning and text
    bool hidden = false;
    std::string_view heading = {};  // a mark or the total: its Marks heading, said after the description
};

constexpr Telling telling_of(const ComponentRow& row) {
    if (row.kind == Kind::Image || row.kind == Kind::Bevel) return {{}, {}, std::nullopt, true};
    if (const auto cell = calc::cell_from_name(row.name)) {
        const calc::CellFacts& facts = calc::facts(*cell);
        if (calc::is_edit(*cell)) return {facts.meaning, {}, facts.percentage};
        return {{}, facts.meaning, std::nullopt, false, facts.heading};
    }
    if (row.name == calc::kCaliberListName) return {calc::kCaliberListMeaning, {}, calc::kCaliberFactor};
    if (row.heads) return {{}, calc::facts(*row.heads).meaning};
    return {};
}

// The text a component shows at start: a cell's start text, a Marks
// header's heading, or its own caption.
constexpr std::string_view start_caption(const ComponentRow& row) {
    if (const auto cell = calc::cell_from_name(row.name)) return calc::start_text(*cell);
    if (row.heads) return calc::facts(*row.heads).heading;
    return row.caption;
}

// The most an input holds: far above any number's text, and small enough
// that every key stays instant. A longer text (a paste, a drop, a link's
// value) is refused whole, the input left as it was, never cut.
inline constexpr int kMaxInputCharacters = 64 * 1024;

// What leaving an input tells a screen reader, politely: the input's
// percentage by its meaning and text, then the total ("hull percentage 2.6,
// total 0.78"); an empty percentage is said as "empty".
inline std::string announcement(calc::Cell percentage, std::string_view shown, std::string_view total) {
    std::string text(calc::facts(percentage).meaning);
    text += ' ';
    text += shown.empty() ? std::string_view("empty") : shown;
    text += ", total ";
    text += total;
    return text;
}

}  // namespace shipmark::form
