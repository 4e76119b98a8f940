// The stored description of the one window: its own properties and its 39
// components with their geometry, looks, captions and tab positions. The
// window is built from this table alone.
#pragma once

#include <array>
#include <string_view>

namespace shipmark::ui {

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

struct ComponentSpec {
    std::string_view name;
    Kind kind;
    bool in_group;  // parent GroupBox1 (otherwise Form1)
    int left, top, width, height;
    Look look;
    std::string_view caption;
    int tab_position;  // -1: takes no focus
};

struct FormSpec {
    std::string_view caption = "ship mark calculator";
    int left = 260, top = 108;
    int client_width = 303, client_height = 333;
    int font_pixels = 11;        // "MS Sans Serif" 8 point at 96 pixels per inch
    int group_font_pixels = 13;  // 10 point
};

inline constexpr FormSpec kForm{};

// Colours (red, green, blue).
struct Rgb {
    int r, g, b;
};
inline constexpr Rgb kSkyBlue{166, 202, 240};  // the form's own colour, hidden under the picture
inline constexpr Rgb kNavy{0, 0, 128};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kYellow{255, 255, 0};
inline constexpr Rgb kLime{0, 255, 0};

// In creation order: later graphic components are drawn above earlier ones;
// edits, the list, the button and the group box above every graphic one.
inline constexpr std::array<ComponentSpec, 39> kComponents = {{
    {"Image1", Kind::Image, false, 0, 0, 303, 333, Look::Background, "", -1},
    {"lbl_kor_prcntage", Kind::Label, false, 120, 72, 3, 13, Look::Percentage, "", -1},
    {"lbl_frdwnd_prcntage", Kind::Label, false, 120, 120, 3, 13, Look::Percentage, "", -1},
    {"lbl_man_prcntage", Kind::Label, false, 120, 168, 3, 13, Look::Percentage, "", -1},
    {"lbl_tr_prcntage", Kind::Label, false, 120, 216, 3, 13, Look::Percentage, "", -1},
    {"lbl_ek_min_prcntage", Kind::Label, false, 256, 72, 3, 13, Look::Percentage, "", -1},
    {"lbl_or_prcntage", Kind::Label, false, 256, 120, 3, 13, Look::Percentage, "", -1},
    {"lbl_kal_prcntage", Kind::Label, false, 263, 168, 3, 13, Look::Percentage, "", -1},
    {"lbl_bdwnd_prcntage", Kind::Label, false, 256, 216, 3, 13, Look::Percentage, "", -1},
    {"lbl_ek_opt_prcntage", Kind::Label, false, 216, 40, 3, 13, Look::Percentage, "", -1},
    {"lbl_ek_max_prcntage", Kind::Label, false, 256, 40, 3, 13, Look::Percentage, "", -1},
    {"Label1", Kind::Label, false, 126, 40, 8, 13, Look::Heading, "%", -1},
    {"txt_frdwnd", Kind::Edit, false, 72, 112, 40, 21, Look::Edit, "", 1},
    {"txt_bdwnd", Kind::Edit, false, 216, 208, 33, 21, Look::Edit, "", 9},
    {"txt_man", Kind::Edit, false, 72, 160, 40, 21, Look::Edit, "", 2},
    {"txt_kor", Kind::Edit, false, 72, 64, 40, 21, Look::Edit, "", 0},
    {"txt_tr", Kind::Edit, false, 72, 208, 40, 21, Look::Edit, "", 3},
    {"txt_ek_min", Kind::Edit, false, 216, 64, 33, 21, Look::Edit, "", 6},
    {"txt_ek_opt", Kind::Edit, false, 216, 18, 33, 21, Look::Edit, "", 4},
    {"txt_ek_max", Kind::Edit, false, 256, 18, 33, 21, Look::Edit, "", 5},
    {"cbo_kal", Kind::ComboBox, false, 216, 160, 41, 21, Look::List, "", 8},
    {"txt_or", Kind::Edit, false, 216, 112, 33, 21, Look::Edit, "", 7},
    {"btn_clear_all", Kind::Button, false, 2, 315, 57, 17, Look::Button, "Clear all", 10},
    {"GroupBox1", Kind::GroupBox, false, 0, 248, 302, 65, Look::Group, "Marks", 11},
    {"lbl_overall_mark", Kind::Label, true, 256, 40, 8, 13, Look::Total, "0", -1},
    {"Label9", Kind::Label, true, 258, 16, 15, 13, Look::HeaderBold, "All", -1},
    {"Label7", Kind::Label, true, 216, 15, 8, 13, Look::Header, "O", -1},
    {"lbl_or_mark", Kind::Label, true, 216, 40, 6, 13, Look::Mark, "0", -1},
    {"lbl_ek_mark", Kind::Label, true, 176, 40, 6, 13, Look::Mark, "0", -1},
    {"Label6", Kind::Label, true, 176, 15, 7, 13, Look::Header, "E", -1},
    {"Label5", Kind::Label, true, 136, 15, 7, 13, Look::Header, "T", -1},
    {"lbl_tr_mark", Kind::Label, true, 136, 40, 6, 13, Look::Mark, "0", -1},
    {"lbl_kor_mark", Kind::Label, true, 96, 40, 6, 13, Look::Mark, "0", -1},
    {"Label4", Kind::Label, true, 96, 15, 7, 13, Look::Header, "K", -1},
    {"Label3", Kind::Label, true, 56, 15, 9, 13, Look::Header, "M", -1},
    {"lbl_man_mark", Kind::Label, true, 56, 40, 6, 13, Look::Mark, "0", -1},
    {"lbl_sk_mark", Kind::Label, true, 16, 40, 6, 13, Look::Mark, "0", -1},
    {"Label2", Kind::Label, true, 16, 15, 7, 13, Look::Header, "C", -1},
    {"Bevel1", Kind::Bevel, true, 0, 32, 337, 9, Look::Line, "", -1},
}};

// What each input and result stands for, for screen readers and tooltips
// (the window itself shows pictograms, not words).
struct Description {
    std::string_view name;
    std::string_view text;
};
inline constexpr std::array<Description, 27> kDescriptions = {{
    {"txt_kor", "hull"},
    {"txt_frdwnd", "first speed value"},
    {"txt_bdwnd", "second speed value"},
    {"txt_man", "manoeuvrability"},
    {"txt_tr", "hold"},
    {"txt_ek_opt", "optimal crew"},
    {"txt_ek_max", "maximum crew"},
    {"txt_ek_min", "minimum crew"},
    {"txt_or", "guns"},
    {"cbo_kal", "gun caliber"},
    {"lbl_kor_prcntage", "hull percentage"},
    {"lbl_frdwnd_prcntage", "first speed percentage"},
    {"lbl_bdwnd_prcntage", "second speed percentage"},
    {"lbl_man_prcntage", "manoeuvrability percentage"},
    {"lbl_tr_prcntage", "hold percentage"},
    {"lbl_ek_opt_prcntage", "optimal crew percentage"},
    {"lbl_ek_max_prcntage", "maximum crew percentage"},
    {"lbl_ek_min_prcntage", "minimum crew percentage"},
    {"lbl_or_prcntage", "guns percentage"},
    {"lbl_kal_prcntage", "caliber factor"},
    {"lbl_sk_mark", "speed mark"},
    {"lbl_man_mark", "manoeuvrability mark"},
    {"lbl_kor_mark", "hull mark"},
    {"lbl_tr_mark", "hold mark"},
    {"lbl_ek_mark", "crew mark"},
    {"lbl_or_mark", "guns mark"},
    {"lbl_overall_mark", "total"},
}};

}  // namespace shipmark::ui
