// Forward error bounds for the formulas (formulas.h), worked out by
// evaluating the same formula on Bound values at build time. Internal to the
// rules.
//
// A Bound follows one quantity of an evaluation in a binary format with a
// `bits`-bit significand (unit u = 2^-bits): the exact quantity, over the
// whole domain the inputs range over, lies in [lo, hi], and the computed
// one within err of it. Each operation rounds to nearest, so with x^ = x + ex,
// y^ = y + ey (|ex| <= Ex, |ey| <= Ey) the computed result r = fl(x^ o y^)
// has |r - x o y| <= P + u (|x o y| + P) + 2^-1074, where P bounds
// |x^ o y^ - x o y|:
//   x + y, x - y:  P = Ex + Ey
//   x * y:         P = |x| Ey + |y| Ex + Ex Ey
//   x / y:         P = (Ex + |x / y| Ey) / (|y| - Ey),  0 outside [y - Ey, y + Ey]
// (the last term covers underflow, in either format). The code works these
// in double, each step's err enlarged by a relative 2^-40 and each interval
// widened by a relative 2^-50, so that rounding them cannot make them too
// small; a test works the same steps in exact rational arithmetic and checks
// that every bound here is at least the exact one.
#pragma once

#include <cstdint>
#include <utility>

#include "calc/rules/formulas.h"

namespace calc::formulas {

template <int bits>
struct Bound {
    static constexpr double unit = [] {
        double u = 1;
        for (int i = 0; i < bits; ++i) u /= 2;
        return u;
    }();
    double lo = 0, hi = 0, err = 0;

    constexpr double magnitude() const { return max(abs(lo), abs(hi)); }

    // An input that lies in [lowest, highest], read as the nearest value of
    // the format (or, for a percentage's count, divided by 100 and rounded once).
    static constexpr Bound input(Ratio lowest, Ratio highest) {
        const Bound b{widened_down(quotient(lowest)), widened_up(quotient(highest)), 0};
        return {b.lo, b.hi, enlarged(unit * b.magnitude())};
    }
    // An input in [lowest, highest] that both formats hold exactly (a whole
    // number the rules have rounded to).
    static constexpr Bound exact_input(Ratio lowest, Ratio highest) {
        return {widened_down(quotient(lowest)), widened_up(quotient(highest)), 0};
    }
    // The constant num/den as the format holds it: exact where den is a power
    // of two and num fits the significand, otherwise within u of it.
    template <std::int64_t num, std::int64_t den>
    static constexpr Bound constant() {
        const Bound b{widened_down(quotient({num, den})), widened_up(quotient({num, den})), 0};
        const bool exact = (den & (den - 1)) == 0 && (bits >= 63 || (num < 0 ? -num : num) <= (std::int64_t{1} << (bits - 1)));
        return {b.lo, b.hi, exact ? 0 : enlarged(unit * b.magnitude())};
    }

    friend constexpr Bound operator+(Bound x, Bound y) { return rounded({x.lo + y.lo, x.hi + y.hi, 0}, x.err + y.err); }
    friend constexpr Bound operator-(Bound x, Bound y) { return rounded({x.lo - y.hi, x.hi - y.lo, 0}, x.err + y.err); }
    friend constexpr Bound operator*(Bound x, Bound y) {
        const double p[] = {x.lo * y.lo, x.lo * y.hi, x.hi * y.lo, x.hi * y.hi};
        return rounded({min4(p), max4(p), 0}, x.magnitude() * y.err + y.magnitude() * x.err + x.err * y.err);
    }
    friend constexpr Bound operator/(Bound x, Bound y) {
        // Only by a divisor away from zero, its computed value too.
        const double least = y.lo > 0 ? y.lo : -y.hi;
        if (!(y.lo > 0 || y.hi < 0) || !(least > y.err)) throw "a divisor may be zero";
        const double p[] = {x.lo / y.lo, x.lo / y.hi, x.hi / y.lo, x.hi / y.hi};
        Bound z{min4(p), max4(p), 0};
        z.lo = widened_down(z.lo);
        z.hi = widened_up(z.hi);
        return rounded(z, (x.err + z.magnitude() * y.err) / (least - y.err));
    }

    // The same quantity in another format, as a conversion gives it: exact
    // into a wider one, rounded into a narrower one.
    template <int to_bits>
    constexpr Bound<to_bits> converted() const {
        const Bound<to_bits> moved{lo, hi, err};
        if constexpr (to_bits >= bits) return moved;
        else return Bound<to_bits>::rounded(moved, err);
    }

    // z's interval with the error P before rounding: the rounding added.
    static constexpr Bound rounded(Bound z, double before) {
        z.lo = widened_down(z.lo);
        z.hi = widened_up(z.hi);
        z.err = enlarged(before + unit * (z.magnitude() + before)) + 0x1p-1000;
        return z;
    }

    static constexpr double abs(double x) { return x < 0 ? -x : x; }
    static constexpr double max(double a, double b) { return a > b ? a : b; }
    static constexpr double min4(const double (&p)[4]) {
        double m = p[0];
        for (double v : p) m = v < m ? v : m;
        return m;
    }
    static constexpr double max4(const double (&p)[4]) {
        double m = p[0];
        for (double v : p) m = v > m ? v : m;
        return m;
    }
    static constexpr double quotient(Ratio r) { return static_cast<double>(r.num) / static_cast<double>(r.den); }
    static constexpr double enlarged(double e) { return e * (1 + 0x1p-40); }
    static constexpr double widened_down(double x) { return x - abs(x) * 0x1p-50; }
    static constexpr double widened_up(double x) { return x + abs(x) * 0x1p-50; }
};

template <int bits>
struct NumberTraits<Bound<bits>> {
    template <std::int64_t num, std::int64_t den>
    static constexpr Bound<bits> constant() {
        return Bound<bits>::template constant<num, den>();
    }
};

using DoubleBound = Bound<53>;
using ExtendedBound = Bound<64>;

// How far each path's count of hundredths can lie from the exact one, 100
// times the formula's exact value:
//  - the double path's: the formula in double, times 100;
//  - the shown one: the formula in extended, converted to double, divided in
//    extended by the double nearest to 0.01 (RoundTo's steps up to its count).
// A count decided by the double path is the shown one's wherever its
// distance to the nearest half-integer exceeds the sum (decided_count). B is
// a family of bound types, B<53> for double and B<64> for extended: Bound
// here, exact rationals in the test that checks these.
template <template <int> class B>
constexpr auto decision_margin(B<53> in_double, B<64> in_extended) {
    const B<53> double_count = in_double * B<53>::template constant<100, 1>();
    const B<53> shown = in_extended.template converted<53>();
    const B<64> hundredth = B<53>::template constant<1, 100>().template converted<64>();
    const B<64> shown_count = shown.template converted<64>() / hundredth;
    return double_count.err + shown_count.err;
}

// The marks' percentages as the double path takes them: counts of
// hundredths within +-100000 (every percentage and caliber factor the rules
// write is), read as count / 100 rounded once.
inline constexpr std::int64_t kGreatestMarkCount = 100000;
inline constexpr Ratio kLeastMarkPercentage{-kGreatestMarkCount, 100}, kGreatestMarkPercentage{kGreatestMarkCount, 100};

}  // namespace calc::formulas
