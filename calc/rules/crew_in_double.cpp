#include "calc/rules/crew_in_double.h"

#include "calc/rules/decided_formulas.h"
#include "calc/rules/double_path.h"
#include "calc/rules/input_ranges.h"
#include "calc/text/nearest_double.h"
#include "calc/text/number_text.h"

namespace calc {

namespace {

using namespace formulas;

// The limits the gates compare with are the ranges' own (a test checks),
// whole numbers that both formats hold exactly.
constexpr double whole_limit(Ratio r) { return static_cast<double>(r.num); }

template <class Formula>
constexpr double margin() {
    constexpr double m = decided_margin<Bound, Formula>();
    static_assert(m < 1e-6);
    return m;
}

template <class Formula, class... Read>
double in_double(const Read&... read) {
    return Formula::of(read.value...);
}

// How two texts' extended values compare, each read as the extended value
// nearest to its decimal: equal where the decimals are, otherwise as their
// doubles tell (decided_order).
int order_of(const NearestDouble& a, const NearestDouble& b) {
    const bool same_decimal = a.m == b.m && a.scale == b.scale && (a.m == 0 || (a.value < 0) == (b.value < 0));
    if (same_decimal) return 0;
    return decided_order(a.value, a.exact, b.value, b.exact);
}
int order_of(const NearestDouble& a, double whole) { return decided_order(a.value, a.exact, whole, true); }

// Whether the decimals min and max, both doubles exactly and positive, have
// the ratio share: then min / max in extended is the extended value nearest
// to it, the limit itself. Products that leave 64 bits tell nothing.
bool is_share(const NearestDouble& min, const NearestDouble& max, Ratio share) {
    if (!min.exact || !max.exact || min.value <= 0 || max.value <= 0) return false;
    std::uint64_t left = min.m, right = max.m;
    bool overflowed = __builtin_mul_overflow(left, static_cast<std::uint64_t>(share.den), &left) ||
                      __builtin_mul_overflow(right, static_cast<std::uint64_t>(share.num), &right);
    for (int k = min.scale; k > max.scale; --k) overflowed = overflowed || __builtin_mul_overflow(left, std::uint64_t{10}, &left);
    for (int k = max.scale; k > min.scale; --k) overflowed = overflowed || __builtin_mul_overflow(right, std::uint64_t{10}, &right);
    return !overflowed && left == right;
}

// min / max against a share: -1, 0, 1 as the extended rule compares them,
// or kUndecided.
template <class Share>
int share_order(const NearestDouble& min, const NearestDouble& max) {
    if (is_share(min, max, Share::share)) return 0;
    const double difference = in_double<Share>(min, max);
    if (difference > margin<Share>()) return 1;
    if (difference < -margin<Share>()) return -1;
    return kUndecided;
}

template <class Formula, class... Value>
bool decided_hundredths(std::int64_t& count, Value... value) {
    return decided_count(Formula::of(value...) * 100, margin<Formula>(), count);
}

}  // namespace

bool crew_decided_in_double(const Cells& cells, CrewDecision& decision) {
    const char separator = cells.decimal_separator();
    const std::string_view min_text = cells.text(Cell::txt_ek_min), opt_text = cells.text(Cell::txt_ek_opt),
                           max_text = cells.text(Cell::txt_ek_max);
    decision = {};
    if (is_empty(min_text) || is_empty(opt_text) || is_empty(max_text)) return true;
    NearestDouble min, opt, max;
    if (!ReadNearestDouble(max_text, separator, max) || !ReadNearestDouble(opt_text, separator, opt) ||
        !ReadNearestDouble(min_text, separator, min))
        return false;

    // The gate: the maximum within its range, then min <= opt <= max.
    const int from_lowest = order_of(max, whole_limit(kCrewMaximum.lowest));
    if (from_lowest == kUndecided) return false;
    if (from_lowest < 0) return true;
    const int from_highest = order_of(max, whole_limit(kCrewMaximum.highest));
    if (from_highest == kUndecided) return false;
    if (from_highest > 0) return true;
    const int opt_from_min = order_of(opt, min);
    if (opt_from_min == kUndecided) return false;
    if (opt_from_min < 0) return true;
    const int max_from_opt = order_of(max, opt);
    if (max_from_opt == kUndecided) return false;
    if (max_from_opt < 0) return true;
    decision.passed = true;

    if (!decided_hundredths<CrewMaxPercentage>(decision.max_count, max.value)) return false;

    // The optimum, against the maximum's thirds rounded to whole numbers.
    const int opt_from_lowest = order_of(opt, whole_limit(kCrewOptimum.lowest));
    if (opt_from_lowest == kUndecided) return false;
    decision.opt_rated = opt_from_lowest >= 0;
    if (decision.opt_rated) {
        std::int64_t one = 0, two = 0;
        if (!decided_count(in_double<CrewOneThird>(max), margin<CrewOneThird>(), one) ||
            !decided_count(in_double<CrewTwoThirds>(max), margin<CrewTwoThirds>(), two))
            return false;
        const double one_third = static_cast<double>(one), two_thirds = static_cast<double>(two);
        const int from_two_thirds = order_of(opt, two_thirds);
        if (from_two_thirds == kUndecided) return false;
        if (from_two_thirds >= 0
                ? !decided_hundredths<CrewOptimumFalling>(decision.opt_count, opt.value, two_thirds, one_third)
                : !decided_hundredths<CrewOptimumRising>(decision.opt_count, opt.value, one_third))
            return false;
    }

    // The minimum: within its range, then within its shares of the maximum.
    const int min_from_lowest = order_of(min, whole_limit(kCrewMinimum.lowest));
    const int min_from_highest = order_of(min, whole_limit(kCrewMinimum.highest));
    if (min_from_lowest == kUndecided || min_from_highest == kUndecided) return false;
    decision.min_rated = min_from_lowest >= 0 && min_from_highest <= 0;
    if (decision.min_rated) {
        const int from_least_share = share_order<CrewMinLowestShare>(min, max);
        if (from_least_share == kUndecided) return false;
        decision.min_rated = from_least_share >= 0;
    }
    if (decision.min_rated) {
        const int from_greatest_share = share_order<CrewMinHighestShare>(min, max);
        if (from_greatest_share == kUndecided) return false;
        decision.min_rated = from_greatest_share <= 0;
    }
    return !decision.min_rated || decided_hundredths<CrewMinPercentage>(decision.min_count, min.value, max.value);
}

}  // namespace calc
