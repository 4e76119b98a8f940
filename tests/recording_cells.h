// In-memory cells that also log every write, to check the order of writes.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "calc/rules/cells.h"

// One write: the cell's control name ("cbo_kal" for the selected index) and
// what was written ("<cleared>" for a cleared edit).
struct Write {
    std::string cell;
    std::string text;
    bool operator==(const Write&) const = default;
};

inline void PrintTo(const Write& w, std::ostream* os) { *os << w.cell << " <- \"" << w.text << "\""; }

class RecordingCells : public calc::MemoryCells {
public:
    explicit RecordingCells(char separator = '.') : MemoryCells(separator) {}
    void set_text(calc::Cell label, std::string_view text) override {
        writes.push_back({std::string(calc::cell_name(label)), std::string(text)});
        MemoryCells::set_text(label, text);
    }
    void clear_edit(calc::Cell edit) override {
        writes.push_back({std::string(calc::cell_name(edit)), "<cleared>"});
        MemoryCells::clear_edit(edit);
    }
    void set_item_index(int index) override {
        writes.push_back({"cbo_kal", std::to_string(index)});
        MemoryCells::set_item_index(index);
    }
    // The texts written to one cell, in order.
    std::vector<std::string> written_to(calc::Cell cell) const {
        std::vector<std::string> texts;
        for (const auto& w : writes)
            if (w.cell == calc::cell_name(cell)) texts.push_back(w.text);
        return texts;
    }
    std::vector<Write> writes;
};
