#include "calc/advice/advice.h"

#include <algorithm>
#include <exception>
#include <tuple>

#include "calc/advice/decimal_math.h"
#include "calc/rules/crew_parts.h"
#include "calc/rules/input_ranges.h"
#include "calc/rules/tab_order.h"
#include "calc/text/number_text.h"

namespace calc::advice {

std::string_view kind_name(ChangeKind kind) {
    switch (kind) {
        case ChangeKind::ship: return "ship";
        case ChangeKind::up: return "up";
        case ChangeKind::down: return "down";
        case ChangeKind::best: return "best";
        case ChangeKind::caliber: return "caliber";
        case ChangeKind::target: return "target";
    }
    return "";
}

namespace {

constexpr int kMaxDecimals = 2;
constexpr std::size_t kMaxCurvePoints = 400;
constexpr bool kIsCrew[kEditCount] = {false, false, false, false, true, true, true, false, false};

std::string_view meaning(Cell edit) { return facts(edit).meaning; }

// Below every total: what a rating that raised counts as.
const DecimalDigits kLowest{true, "1", 100000};

DecimalDigits total_of(const std::string& text, char separator) {
    // A total is always a number text; one that is not (never written by the
    // rules) counts as the lowest.
    std::optional<DecimalDigits> total = ExactDecimal(text, separator);
    return total ? *total : kLowest;
}

struct Total {
    DecimalDigits value;
    std::string text;
};

// Rates ships on cells of its own, one at a time.
class Rater {
public:
    explicit Rater(char separator) : cells_(separator) {}

    Variant rate(ChangeKind kind, std::optional<Cell> edit, std::string words, const ShipInputs& ship) {
        Variant variant;
        variant.kind = kind;
        variant.edit = edit;
        variant.words = std::move(words);
        variant.ship = ship;
        variant.rated = rate_cells(ship);
        for (int c = 0; c < kCellCount; ++c) variant.shown[c] = std::string(cells_.shown(static_cast<Cell>(c)));
        return variant;
    }

    // Only the total, for searching.
    Total total(const ShipInputs& ship) {
        const bool rated = rate_cells(ship);
        std::string text(cells_.shown(Cell::lbl_overall_mark));
        return {rated ? total_of(text, ship.separator) : kLowest, std::move(text)};
    }

private:
    bool rate_cells(const ShipInputs& ship) {
        try {
            rate_ship(cells_, ship.view());
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
    MemoryCells cells_;
};

// A run of grid values over which the total, the other inputs fixed, does
// not fall (rising), does not rise (falling), or stays the same (level).
enum class Slope { rising, falling, level };
struct Piece {
    std::int64_t from, to;
    Slope slope;
};

// An interval of grid values, both included.
struct Span {
    std::int64_t from, to;
};

// One input's values on its grid, rated with the others fixed.
class InputSearch {
public:
    InputSearch(Rater& rater, const ShipInputs& ship, Cell edit)
        : rater_(rater), ship_(ship), edit_(edit), grid_(grid_of(edit, ship.edits[static_cast<int>(edit)], ship.separator)) {
        const std::string& typed = ship.edits[static_cast<int>(edit)];
        Extended value;
        const InputRange& range = input_range(edit);
        if (TryStrToFloat(typed, ship.separator, value) && value >= range.lowest && value <= range.highest)
            today_ = nearest_step(*ExactDecimal(typed, ship.separator), 10, grid_.decimals);
        low_ = grid_.lowest;
        high_ = grid_.highest;
        find_pieces();
    }

    const Grid& grid() const { return grid_; }
    std::optional<std::int64_t> today() const { return today_; }
    std::string text_at(std::int64_t steps) const { return steps_text(steps, grid_.decimals, ship_.separator); }
    ShipInputs ship_at(std::int64_t steps) const {
        ShipInputs ship = ship_;
        ship.edits[static_cast<int>(edit_)] = text_at(steps);
        return ship;
    }
    const DecimalDigits& total_at(std::int64_t steps) { return known_total(steps).value; }
    const std::string& total_text_at(std::int64_t steps) { return known_total(steps).text; }

    // The best value, or nullopt where the gate allows none: of the values
    // with the highest total, the nearest to today's.
    std::optional<std::int64_t> best() {
        std::optional<DecimalDigits> top;
        for (const Piece& piece : pieces_) {
            const DecimalDigits& total = total_at(piece.slope == Slope::falling ? piece.from : piece.to);
            if (!top || compare(total, *top) > 0) top = total;
        }
        if (!top) return std::nullopt;
        return reaching(*top);
    }

    // The value nearest today's whose total reaches target, or nullopt.
    std::optional<std::int64_t> reaching(const DecimalDigits& target) {
        std::optional<std::int64_t> nearest;
        const std::int64_t centre = today_.value_or(low_);
        auto distance = [centre](std::int64_t s) { return s > centre ? s - centre : centre - s; };
        for (const Piece& piece : pieces_) {
            const std::optional<Span> span = reaching_in(piece, target);
            if (!span) continue;
            const std::int64_t candidate = std::clamp(centre, span->from, span->to);
            if (!nearest || distance(candidate) < distance(*nearest) ||
                (distance(candidate) == distance(*nearest) && candidate < *nearest))
                nearest = candidate;
        }
        return nearest;
    }

    // At most kMaxCurvePoints grid values spread evenly over the range,
    // with the ones given.
    std::vector<std::int64_t> curve_steps(std::initializer_list<std::optional<std::int64_t>> also) const {
        std::vector<std::int64_t> steps;
        const std::int64_t n = high_ - low_ + 1;
        if (n <= static_cast<std::int64_t>(kMaxCurvePoints)) {
            for (std::int64_t s = low_; s <= high_; ++s) steps.push_back(s);
        } else {
            const auto last = static_cast<std::int64_t>(kMaxCurvePoints) - 1;
            for (std::int64_t i = 0; i <= last; ++i) steps.push_back(low_ + (i * (n - 1) + last / 2) / last);
        }
        for (const auto& s : also)
            if (s) steps.push_back(*s);
        std::sort(steps.begin(), steps.end());
        steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
        return steps;
    }

    std::int64_t lowest() const { return low_; }
    std::int64_t highest() const { return high_; }

private:
    const Total& known_total(std::int64_t steps) {
        auto found = std::lower_bound(totals_.begin(), totals_.end(), steps,
                                      [](const auto& known, std::int64_t s) { return known.first < s; });
        if (found != totals_.end() && found->first == steps) return found->second;
        return totals_.insert(found, {steps, rater_.total(ship_at(steps))})->second;
    }

    // The grid value as StrToFloat reads its text: both are the extended
    // value nearest to steps / 10^decimals (a text of at most 19 digits,
    // one correctly rounded division).
    Extended value_at(std::int64_t steps) const {
        static constexpr int kPowers[] = {1, 10, 100};
        return Extended::from_int64(steps) / Extended(kPowers[grid_.decimals]);
    }

    // The pieces of the range. Every input but the crew's is one rising
    // piece (see the header). A crew input's range is cut where the gate
    // or the crew rule's formula changes; within a piece:
    // - the maximum: its percentage rises (as the hold's does: it rises by
    //   more than 1.4e-5 a step of 0.01 up to 1563); the minimum's share
    //   falls, so its percentage rises (or stays 0 where it is not rated);
    //   the optimum's, with the thirds unchanged, stays: rising;
    // - the optimum: below the upper third its percentage rises, from it it
    //   falls, the others stay;
    // - the minimum: where it is rated its percentage falls, elsewhere it
    //   is 0; the others stay.
    // The crew mark, ((opt / 4 / 100 + min / 4 / 100) + 1) * (max * 0.2),
    // moves with each of them: its first factor exceeds 0.75 (the optimum's
    // percentage exceeds -100) and max's is not negative.
    void find_pieces() {
        const int index = static_cast<int>(edit_);
        if (!kIsCrew[index]) {
            pieces_.push_back({low_, high_, Slope::rising});
            return;
        }
        Extended fixed_min, fixed_opt, fixed_max;
        const auto read = [&](Cell cell, Extended& value) {
            return cell == edit_ || TryStrToFloat(ship_.edits[static_cast<int>(cell)], ship_.separator, value);
        };
        if (!read(Cell::txt_ek_min, fixed_min) || !read(Cell::txt_ek_opt, fixed_opt) || !read(Cell::txt_ek_max, fixed_max))
            return;
        // Each value's piece: where the gate stops it, -1.
        std::optional<std::pair<std::int64_t, Slope>> current;
        std::int64_t key_of_current = 0, from = 0;
        auto close = [&](std::int64_t to) {
            if (current) pieces_.push_back({from, to, current->second});
            current.reset();
        };
        for (std::int64_t s = low_; s <= high_; ++s) {
            Extended min = fixed_min, opt = fixed_opt, max = fixed_max;
            const Extended v = value_at(s);
            (edit_ == Cell::txt_ek_min ? min : edit_ == Cell::txt_ek_opt ? opt : max) = v;
            std::int64_t key = -1;
            Slope slope = Slope::rising;
            if (crew_maximum_passes(max) && crew_order_passes(min, opt, max)) {
                const CrewThirds thirds = crew_thirds(max);
                const bool min_rated = crew_min_rated(min, max);
                if (edit_ == Cell::txt_ek_max) {
                    // The thirds are whole numbers below 1564.
                    key = (static_cast<std::int64_t>(thirds.one.to_double()) * 2048 +
                           static_cast<std::int64_t>(thirds.two.to_double())) * 2 + min_rated;
                } else if (edit_ == Cell::txt_ek_opt) {
                    key = opt >= thirds.two;
                    slope = key ? Slope::falling : Slope::rising;
                } else {
                    key = min_rated;
                    slope = min_rated ? Slope::falling : Slope::level;
                }
            }
            if (current && key == key_of_current) continue;
            close(s - 1);
            if (key >= 0) {
                current = std::pair{s, slope};
                key_of_current = key;
                from = s;
            }
        }
        close(high_);
    }

    // The values of a piece whose total reaches target, or nullopt: a piece
    // that does not fall reaches it from its first value that does.
    std::optional<Span> reaching_in(const Piece& piece, const DecimalDigits& target) {
        const auto reaches = [&](std::int64_t s) { return compare(total_at(s), target) >= 0; };
        switch (piece.slope) {
            case Slope::level:
                if (!reaches(piece.from)) return std::nullopt;
                return Span{piece.from, piece.to};
            case Slope::rising: {
                if (!reaches(piece.to)) return std::nullopt;
                std::int64_t lo = piece.from, hi = piece.to;
                while (lo < hi) {
                    const std::int64_t mid = lo + (hi - lo) / 2;
                    if (reaches(mid)) hi = mid;
                    else lo = mid + 1;
                }
                return Span{lo, piece.to};
            }
            case Slope::falling: {
                if (!reaches(piece.from)) return std::nullopt;
                std::int64_t lo = piece.from, hi = piece.to;
                while (lo < hi) {
                    const std::int64_t mid = hi - (hi - lo) / 2;
                    if (reaches(mid)) lo = mid;
                    else hi = mid - 1;
                }
                return Span{piece.from, lo};
            }
        }
        return std::nullopt;
    }

    Rater& rater_;
    const ShipInputs& ship_;
    Cell edit_;
    Grid grid_;
    std::optional<std::int64_t> today_;
    std::int64_t low_, high_;
    std::vector<Piece> pieces_;
    std::vector<std::pair<std::int64_t, Total>> totals_;  // by steps
};

std::string typed_or_empty(const std::string& typed) { return typed.empty() ? "(empty)" : typed; }

std::string caliber_text(const std::optional<int>& caliber) {
    return caliber ? std::string(kCaliberItems[static_cast<std::size_t>(*caliber)].text) : "(none)";
}

}  // namespace

Grid grid_of(Cell edit, std::string_view typed, char separator) {
    const InputRange& range = input_range(edit);
    const DecimalDigits lowest = *ExactDecimal(range.lowest_text, '.'), highest = *ExactDecimal(range.highest_text, '.');
    std::int64_t decimals = std::max(decimals_needed(lowest), decimals_needed(highest));
    if (const std::optional<DecimalDigits> value = ExactDecimal(typed, separator))
        decimals = std::max(decimals, decimals_needed(*value));
    Grid grid;
    grid.decimals = static_cast<int>(std::min<std::int64_t>(decimals, kMaxDecimals));
    grid.lowest = *nearest_step(lowest, 10, grid.decimals);
    grid.highest = *nearest_step(highest, 10, grid.decimals);
    return grid;
}

Advice advise(const ShipTexts& given, std::string_view target_text) {
    checked_decimal_separator(given.separator);
    ShipInputs ship(given.separator);
    for (int e = 0; e < kEditCount; ++e) ship.edits[e] = std::string(given.edits[e]);
    ship.caliber = given.caliber;
    const char separator = ship.separator;

    Advice advice;
    Rater rater(separator);
    advice.ship = rater.rate(ChangeKind::ship, std::nullopt, "the ship as given", ship);
    advice.ship.total_change = "0";
    const DecimalDigits today_total = total_of(advice.ship.total(), separator);
    std::optional<DecimalDigits> target = target_text.empty() ? std::nullopt : ExactDecimal(target_text, separator);
    if (target && compare(today_total, *target) >= 0) {
        advice.targets.push_back({std::nullopt, std::nullopt, "the ship already reaches " + std::string(target_text)});
        target.reset();
    }

    auto add_change = [&](ChangeKind kind, std::optional<Cell> edit, std::string words, const ShipInputs& changed) {
        Variant variant = rater.rate(kind, edit, std::move(words), changed);
        variant.total_change = signed_text(difference(total_of(variant.total(), separator), today_total), separator);
        return variant;
    };

    for (const FocusStop& stop : kTabOrder) {
        if (stop.kind == FocusStop::clear_all_button) continue;
        if (stop.kind == FocusStop::caliber_list) {
            Curve curve;
            std::optional<int> best;
            DecimalDigits best_total;
            std::optional<int> reaching;
            for (int item = 0; item < kItemCount; ++item) {
                ShipInputs changed = ship;
                changed.caliber = item;
                const std::string words =
                    "caliber " + caliber_text(ship.caliber) + " to " + std::string(kCaliberItems[item].text);
                Variant variant = add_change(ChangeKind::caliber, std::nullopt, words, changed);
                const DecimalDigits total = total_of(variant.total(), separator);
                curve.points.push_back({std::string(kCaliberItems[item].text), variant.total()});
                if (!best || compare(total, best_total) > 0 ||
                    (compare(total, best_total) == 0 && ship.caliber == item)) {
                    best = item;
                    best_total = total;
                }
                if (target && compare(total, *target) >= 0 &&
                    (!reaching || (ship.caliber && std::abs(item - *ship.caliber) < std::abs(*reaching - *ship.caliber))))
                    reaching = item;
                if (ship.caliber != item) advice.changes.push_back(std::move(variant));
            }
            curve.today = ship.caliber.value_or(-1);
            curve.best = best.value_or(-1);
            advice.curves.push_back(std::move(curve));
            if (target) {
                TargetAnswer answer;
                if (!reaching) {
                    answer.words = "no caliber alone reaches " + std::string(target_text);
                } else {
                    ShipInputs changed = ship;
                    changed.caliber = reaching;
                    answer.words = "caliber " + caliber_text(ship.caliber) + " to " +
                                   std::string(kCaliberItems[*reaching].text) + " reaches " + std::string(target_text);
                    answer.variant = add_change(ChangeKind::target, std::nullopt, answer.words, changed);
                }
                advice.targets.push_back(std::move(answer));
            }
            continue;
        }

        const Cell edit = stop.cell;
        const std::string& typed = ship.edits[static_cast<int>(edit)];
        InputSearch search(rater, ship, edit);
        const std::string name(meaning(edit));

        // Up and down by a tenth, kept in range, where today's value is a number in range.
        if (search.today()) {
            const DecimalDigits value = *ExactDecimal(typed, separator);
            for (const auto& [kind, tenths, sign] : {std::tuple{ChangeKind::up, 11, "+"}, std::tuple{ChangeKind::down, 9, "-"}}) {
                const std::int64_t steps =
                    std::clamp(nearest_step(value, tenths, search.grid().decimals).value_or(search.highest()),
                               search.lowest(), search.highest());
                const std::string text = search.text_at(steps);
                if (compare(*ExactDecimal(text, separator), value) == 0) continue;  // at its bound already
                advice.changes.push_back(add_change(kind, edit, name + " " + sign + "10 %: " + typed + " to " + text,
                                                    search.ship_at(steps)));
            }
        }

        const std::optional<std::int64_t> best = search.best();
        if (best) {
            const std::string text = search.text_at(*best);
            const std::optional<DecimalDigits> typed_value = ExactDecimal(typed, separator);
            if (!typed_value || compare(*typed_value, *ExactDecimal(text, separator)) != 0)
                advice.changes.push_back(add_change(ChangeKind::best, edit,
                                                    name + " at its best: " + typed_or_empty(typed) + " to " + text,
                                                    search.ship_at(*best)));
        }

        // The curve: today's value as typed, with the ship's own total.
        Curve curve;
        curve.edit = edit;
        const std::optional<std::int64_t> today = search.today();
        for (const std::int64_t s : search.curve_steps({best, today})) {
            if (best && s == *best) curve.best = static_cast<int>(curve.points.size());
            if (today && s == *today) {
                curve.today = static_cast<int>(curve.points.size());
                curve.points.push_back({typed, advice.ship.total()});
                continue;
            }
            curve.points.push_back({search.text_at(s), search.total_text_at(s)});
        }
        advice.curves.push_back(std::move(curve));

        if (target) {
            TargetAnswer answer;
            answer.edit = edit;
            if (const std::optional<std::int64_t> steps = search.reaching(*target)) {
                const std::string text = search.text_at(*steps);
                answer.words = name + " " + typed_or_empty(typed) + " to " + text + " reaches " + std::string(target_text);
                answer.variant = add_change(ChangeKind::target, edit, answer.words, search.ship_at(*steps));
            } else {
                answer.words = name + " alone cannot reach " + std::string(target_text);
            }
            advice.targets.push_back(std::move(answer));
        }
    }
    if (!target_text.empty() && !ExactDecimal(target_text, separator))
        advice.targets.push_back({std::nullopt, std::nullopt, std::string(target_text) + " is not a number"});

    std::stable_sort(advice.changes.begin(), advice.changes.end(), [&](const Variant& a, const Variant& b) {
        return compare(*ExactDecimal(a.total_change, separator), *ExactDecimal(b.total_change, separator)) > 0;
    });
    if (!advice.changes.empty() && advice.changes.front().total_change.front() == '+')
        advice.best_change = "The best single change: " + advice.changes.front().words + ", total " +
                             advice.changes.front().total_change + " to " + advice.changes.front().total() + ".";
    else
        advice.best_change = "No single change raises the total.";
    return advice;
}

}  // namespace calc::advice
