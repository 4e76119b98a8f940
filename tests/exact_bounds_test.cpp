// The double path's margins worked out again in exact rational arithmetic,
// from the same table of formulas the rules decide with: every margin the
// rules use is at least the exact bound of the same steps (and no looser
// than the rounding of its own arithmetic explains), and every evaluation
// of a formula, in double and in extended, lies within its bound of the
// exact value. A changed constant, operation or order in a formula, or a
// changed step of the bounds' arithmetic, fails here.
#include <gtest/gtest.h>

#include <gmpxx.h>

#include <cstdint>
#include <random>
#include <string>
#include <tuple>
#include <typeinfo>

#include "calc/arith/extended.h"
#include "calc/rules/decided_formulas.h"
#include "calc/rules/double_path.h"
#include "calc/text/number_text.h"

namespace {

// An exact rational with plain value operators (gmpxx's expression templates
// must not outlive the values they name, which an auto return type allows).
struct Q {
    mpq_class v;
    Q() = default;
    Q(mpq_class x) : v(std::move(x)) { v.canonicalize(); }  // NOLINT: a value, like the mpq it holds
    friend Q operator+(const Q& a, const Q& b) { return mpq_class(a.v + b.v); }
    friend Q operator-(const Q& a, const Q& b) { return mpq_class(a.v - b.v); }
    friend Q operator*(const Q& a, const Q& b) { return mpq_class(a.v * b.v); }
    friend Q operator/(const Q& a, const Q& b) { return mpq_class(a.v / b.v); }
    friend bool operator<(const Q& a, const Q& b) { return a.v < b.v; }
    friend bool operator>(const Q& a, const Q& b) { return a.v > b.v; }
};

Q ratio(calc::formulas::Ratio r) { return mpq_class(mpz_class(static_cast<long>(r.num)), mpz_class(static_cast<long>(r.den))); }
Q abs(const Q& x) { return mpq_class(::abs(x.v)); }
Q max(const Q& a, const Q& b) { return a < b ? b : a; }
Q power_of_two(int e) {
    mpz_class p(1);
    p <<= static_cast<unsigned>(e < 0 ? -e : e);
    return e < 0 ? Q(mpq_class(mpz_class(1), p)) : Q(mpq_class(p));
}
Q exact(double x) { return mpq_class(x); }
Q exact(calc::Extended x) {
    if (x.is_zero()) return mpq_class(0);
    const int e = x.binary_exponent();
    const Q magnitude = Q(mpq_class(mpz_class(std::to_string(x.raw_significand())))) * power_of_two(e - 63);
    return x.is_negative() ? Q(mpq_class(0)) - magnitude : magnitude;
}

// The steps of calc::formulas::Bound in exact arithmetic, nothing enlarged
// or widened: the least bound those steps prove.
template <int bits>
struct ExactBound {
    Q lo, hi, err;

    static Q unit() { return power_of_two(-bits); }
    Q magnitude() const { return max(abs(lo), abs(hi)); }

    static ExactBound input(calc::formulas::Ratio lowest, calc::formulas::Ratio highest) {
        ExactBound b{ratio(lowest), ratio(highest), Q(mpq_class(0))};
        b.err = unit() * b.magnitude();
        return b;
    }
    static ExactBound exact_input(calc::formulas::Ratio lowest, calc::formulas::Ratio highest) {
        return {ratio(lowest), ratio(highest), Q(mpq_class(0))};
    }
    // Exact where the reduced fraction's denominator is a power of two and
    // its numerator fits the significand.
    template <std::int64_t num, std::int64_t den>
    static ExactBound constant() {
        const Q c = ratio({num, den});
        const mpz_class d = c.v.get_den(), n = ::abs(c.v.get_num());
        const bool exact = (d & (d - 1)) == 0 && n < power_of_two(bits).v.get_num();
        return {c, c, exact ? Q(mpq_class(0)) : unit() * abs(c)};
    }

    friend ExactBound operator+(const ExactBound& x, const ExactBound& y) {
        return rounded({x.lo + y.lo, x.hi + y.hi, {}}, x.err + y.err);
    }
    friend ExactBound operator-(const ExactBound& x, const ExactBound& y) {
        return rounded({x.lo - y.hi, x.hi - y.lo, {}}, x.err + y.err);
    }
    friend ExactBound operator*(const ExactBound& x, const ExactBound& y) {
        const Q p[] = {x.lo * y.lo, x.lo * y.hi, x.hi * y.lo, x.hi * y.hi};
        return rounded(hull(p), x.magnitude() * y.err + y.magnitude() * x.err + x.err * y.err);
    }
    friend ExactBound operator/(const ExactBound& x, const ExactBound& y) {
        const Q zero(mpq_class(0));
        const Q least = y.lo > zero ? y.lo : zero - y.hi;
        EXPECT_TRUE((y.lo > zero || y.hi < zero) && least > y.err) << "a divisor may be zero";
        const Q p[] = {x.lo / y.lo, x.lo / y.hi, x.hi / y.lo, x.hi / y.hi};
        const ExactBound z = hull(p);
        return rounded(z, (x.err + z.magnitude() * y.err) / (least - y.err));
    }
    template <int to_bits>
    ExactBound<to_bits> converted() const {
        const ExactBound<to_bits> moved{lo, hi, err};
        if constexpr (to_bits >= bits) return moved;
        else return ExactBound<to_bits>::rounded(moved, err);
    }
    // The rounding of a result within before of the exact one; the last
    // term covers underflow in either format.
    static ExactBound rounded(ExactBound z, const Q& before) {
        z.err = before + unit() * (z.magnitude() + before) + power_of_two(-1074);
        return z;
    }
    static ExactBound hull(const Q (&p)[4]) {
        ExactBound z{p[0], p[0], {}};
        for (const Q& v : p) {
            if (v < z.lo) z.lo = v;
            if (v > z.hi) z.hi = v;
        }
        return z;
    }
};

}  // namespace

namespace calc::formulas {
template <int bits>
struct NumberTraits<ExactBound<bits>> {
    template <std::int64_t num, std::int64_t den>
    static ExactBound<bits> constant() {
        return ExactBound<bits>::template constant<num, den>();
    }
};
// The formulas' exact values.
template <>
struct NumberTraits<Q> {
    template <std::int64_t num, std::int64_t den>
    static Q constant() {
        return ratio({num, den});
    }
};
}  // namespace calc::formulas

namespace {

using calc::formulas::Bound;
using calc::formulas::DecidedFormulas;

template <class Each>
void for_each_formula(Each each) {
    [&]<class... Formula>(std::tuple<Formula...>*) { (each.template operator()<Formula>(), ...); }(
        static_cast<DecidedFormulas*>(nullptr));
}

TEST(ExactBounds, EveryMarginIsAtLeastTheExactBoundOfItsSteps) {
    for_each_formula([]<class Formula>() {
        const double margin = calc::formulas::decided_margin<Bound, Formula>();
        const Q least = calc::formulas::decided_margin<ExactBound, Formula>();
        EXPECT_FALSE(exact(margin) < least) << typeid(Formula).name() << ": " << margin << " < " << least.v.get_d();
        // No looser than the relative 2^-40 per step the arithmetic adds,
        // and the absolute 2^-1000.
        EXPECT_FALSE(exact(margin) > least * exact(1 + 0x1p-30) + exact(0x1p-990))
            << typeid(Formula).name() << ": " << margin << " > " << least.v.get_d();
        EXPECT_LT(margin, 1e-6) << typeid(Formula).name();
    });
}

// An input of the domain as the rules see it: a decimal text, read as the
// nearest double and the nearest extended value (StrToFloat's guarantee for
// the 19 digits and small exponents these have), or a whole number.
struct Drawn {
    std::string text;
    Q value;
};
Drawn draw(const calc::formulas::Domain& domain, std::mt19937_64& rng) {
    const int places = domain.exact ? 0 : static_cast<int>(rng() % 7);
    mpz_class scale(1);
    for (int i = 0; i < places; ++i) scale *= 10;
    // The whole numbers of hundredths, thousandths, ... within the domain.
    const Q lowest = ratio(domain.lowest) * Q(mpq_class(scale)), highest = ratio(domain.highest) * Q(mpq_class(scale));
    mpz_class lo, hi;
    mpz_cdiv_q(lo.get_mpz_t(), lowest.v.get_num_mpz_t(), lowest.v.get_den_mpz_t());
    mpz_fdiv_q(hi.get_mpz_t(), highest.v.get_num_mpz_t(), highest.v.get_den_mpz_t());
    const mpz_class span = hi - lo + 1;
    const mpz_class k = lo + mpz_class(std::to_string(rng() % span.get_ui()));
    const Q value = mpq_class(k, scale);
    std::string digits = mpz_class(::abs(k)).get_str();
    while (static_cast<int>(digits.size()) <= places) digits = "0" + digits;
    std::string text = (k < 0 ? "-" : "") + digits.substr(0, digits.size() - places);
    if (places > 0) text += "." + digits.substr(digits.size() - places);
    return {text, value};
}

TEST(ExactBounds, EveryEvaluationLiesWithinItsBounds) {
    std::mt19937_64 rng(3839);
    for_each_formula([&]<class Formula>() {
        constexpr auto domain = calc::formulas::domain_of<Formula>();
        const Q in_double = calc::formulas::evaluated<ExactBound<53>, Formula>().err;
        const Q in_extended = calc::formulas::evaluated<ExactBound<64>, Formula>().err;
        for (int sample = 0; sample < 20000; ++sample) {
            std::array<Drawn, domain.size()> inputs;
            for (std::size_t i = 0; i < domain.size(); ++i) inputs[i] = draw(domain[i], rng);
            auto apply = [&](auto read) {
                return [&]<std::size_t... i>(std::index_sequence<i...>) {
                    return Formula::of(read(inputs[i])...);
                }(std::make_index_sequence<domain.size()>());
            };
            const Q value = apply([](const Drawn& d) { return d.value; });
            const calc::Extended e = apply(
                [](const Drawn& d) { return calc::StrToFloat(d.text, '.'); });
            std::string shown;
            for (const Drawn& d : inputs) shown += " " + d.text;
            EXPECT_FALSE(abs(exact(e) - value) > in_extended) << typeid(Formula).name() << shown;
            if (calc::kDoublePathAvailable) {
                const double d = apply(
                    [](const Drawn& d) { return std::strtod(d.text.c_str(), nullptr); });
                EXPECT_FALSE(abs(exact(d) - value) > in_double) << typeid(Formula).name() << shown;
            }
            if (HasFailure()) return;
        }
    });
}

}  // namespace
