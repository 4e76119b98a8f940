/*
 * Plays a script of form actions on one set of cells and prints what they show. run_replay reads
 * line by line and hands each action to a single Replay, whose cells carry over from line to line,
 * so the order of the lines matters. Replay::run picks the action by its first word, and event()
 * runs the rules. Two kinds of failure part here: a BadLine ends the run with its line number,
 * while a calc::Exception from a rule becomes a JSON line and the run goes on.
 */
#include "cli/replay/replay.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "calc/arith/errors.h"
#include "calc/rules/cells.h"
#include "calc/rules/rules.h"
#include "calc/text/decimal_separator.h"
#include "formats/json_text.h"
#include "formats/unicode_encoding.h"
#include "formats/byte_reader.h"
#include "cli/status.h"
#include "cli/stop_request.h"
#include "cli/writing/output_error.h"

namespace shipmark {

namespace {

using formats::json_quoted_excerpt;

// A line that is not an action: its message, without the line number.
struct BadLine {
    std::string message;
};

bool is_blank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// Strips trailing blanks from the words of the actions other than type and
// separator, whose last word is taken as it stands.
std::string_view trim_end(std::string_view s) {
    const auto end = s.find_last_not_of(" \t");
    return end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1);
}

calc::Cell edit_named(std::string_view name) {
    const auto cell = calc::cell_from_name(name);
    if (!cell || !calc::is_edit(*cell))
        throw BadLine{name.empty() ? "missing edit name" : json_quoted_excerpt(name) + " is not one of the nine edits"};
    return *cell;
}

class Replay {
public:
    Replay(std::ostream& out, char separator) : out_(out), cells_(separator) {}

    void run(std::string_view line) {
        const auto space = line.find(' ');
        // Only a space ends the verb: without one the whole line is the verb, and a leading space
        // makes the verb empty, which matches no action.
        const std::string_view verb = line.substr(0, space);
        const std::string_view rest = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);

        if (verb == "type") {
            // CELL, then everything after the single space that follows it.
            const auto cell_end = rest.find(' ');
            const calc::Cell edit = edit_named(rest.substr(0, cell_end));
            // With no space after CELL an empty text is typed; of two spaces, the second is kept
            // as part of the text.
            cells_.type(edit, cell_end == std::string_view::npos ? std::string_view() : rest.substr(cell_end + 1));
        } else if (verb == "leave") {
            const calc::Cell edit = edit_named(trim_end(rest));
            event(calc::exit_rule(edit));
        } else if (verb == "pick") {
            const std::string_view number = trim_end(rest);
            int index = 0;
            const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), index);
            // from_chars stops at the first character that is not a digit, so "2x" reads as 2 with
            // end short of the text's end and is refused. "5" is read whole but fails the range.
            if (number.empty() || ec != std::errc() || end != number.data() + number.size() || index < calc::kNoItem ||
                index >= calc::kItemCount)
                throw BadLine{"pick takes an item number from -1 to 4, not " + json_quoted_excerpt(number)};
            cells_.set_item_index(index);
            event(calc::cbo_kalChange);
        } else if (verb == "click" && is_blank(rest)) {
            event(calc::btn_clear_allClick);
        } else if (verb == "separator") {
            // rest is not trimmed, so a comma with a blank after it has size 2 and is refused.
            if (rest.size() != 1 || !calc::usable_decimal_separator(rest[0]))
                throw BadLine{std::string("separator takes ") + calc::kDecimalSeparatorRule + ", not " +
                              json_quoted_excerpt(rest)};
            cells_.set_decimal_separator(rest[0]);
        } else if (verb == "show" && is_blank(rest)) {
            out_ << formats::cells_json_line(cells_) << '\n';
            check_output(out_);
        } else {
            // A click or show with something after it lands here too, since their branches need a
            // blank rest.
            throw BadLine{"not an action: " + json_quoted_excerpt(line)};
        }
    }

private:
    // One event, as the message loop runs it: a failure is shown, and the
    // program goes on with the cells written before it.
    void event(calc::Rule rule) {
        try {
            rule(cells_);
        } catch (const calc::Exception& e) {
            out_ << formats::error_json_line(calc::message_box_text(e.what())) << '\n';
            check_output(out_);
        }
    }

    std::ostream& out_;
    calc::MemoryCells cells_;
};

}  // namespace

int run_replay(std::istream& in, std::ostream& out, std::ostream& err, const ReplayOptions& options) {
    formats::ByteReader reader(in, options.input_name);
    const std::string_view encoding = formats::other_unicode_encoding(reader.lookahead(8));
    if (!encoding.empty()) {
        err << "line 1: the input is " << encoding << " text; save it as UTF-8 and replay that\n";
        return kBadInput;
    }
    // Left in place, the mark would join the first line's first word, which would then match no
    // action.
    reader.skip_byte_order_mark();
    Replay replay(out, options.decimal_separator);
    std::string line;
    bool too_long = false;
    long long done = 0;  // the last line run
    for (long long number = reader.line(); !stop_requested() && reader.read_line(line, options.max_line_bytes, too_long);
         number = reader.line()) {
        try {
            if (too_long)
                throw BadLine{"longer than the limit of " + std::to_string(options.max_line_bytes) +
                              " bytes (--max-record-bytes)"};
            done = number;
            if (is_blank(line) || line.front() == '#') continue;
            replay.run(line);
        } catch (const BadLine& bad) {
            // The results of earlier lines go out before the message about this one.
            flush_output(out);
            err << "line " << number << ": " << bad.message << '\n';
            return kBadInput;
        }
    }
    flush_output(out);
    // A stop ends the loop just as the end of the input does, so the two are told apart here;
    // SIGTERM, 15, gives 143.
    if (stop_requested()) {
        err << "shipmark-rate: stopped by a signal after line " << done << '\n';
        return kStoppedBySignalBase + stop_signal();
    }
    return kAllRated;
}

}  // namespace shipmark
