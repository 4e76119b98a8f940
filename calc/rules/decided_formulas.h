// Every formula the double path decides, and the margin it decides with:
// one table, which the rules take their margins from and a test works out
// again in exact rational arithmetic. Internal to the rules.
#pragma once

#include <array>
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

#include "calc/rules/error_bound.h"
#include "calc/rules/formulas.h"

namespace calc::formulas {

using DecidedFormulas = std::tuple<HullPercentage, Speed1Percentage, Speed2Percentage, ManoeuvrePercentage,
                                   HoldPercentage, GunsPercentage, SpeedMark, ManoeuvreMark, HullMark, HoldMark,
                                   CrewMark, GunsMark, CrewMaxPercentage, CrewOneThird, CrewTwoThirds,
                                   CrewOptimumRising, CrewOptimumFalling, CrewMinLowestShare, CrewMinHighestShare,
                                   CrewMinPercentage>;

template <class Formula, class List = DecidedFormulas>
inline constexpr bool kDecided = false;
template <class Formula, class... Listed>
inline constexpr bool kDecided<Formula, std::tuple<Listed...>> = (std::is_same_v<Formula, Listed> || ...);

// A formula's inputs, in the order it takes them: a single-input
// percentage's range, the counts of hundredths a mark reads, or the
// formula's own.
template <class Formula>
constexpr auto domain_of() {
    if constexpr (requires { Formula::domain; }) {
        return Formula::domain;
    } else if constexpr (requires { Formula::lowest; }) {
        return std::array<Domain, 1>{{{Formula::lowest, Formula::highest}}};
    } else {
        std::array<Domain, Formula::kInputs> domain{};
        for (Domain& input : domain) input = {kLeastMarkPercentage, kGreatestMarkPercentage};
        return domain;
    }
}

// The formula evaluated on bound values of one format (Bits, B<53> or
// B<64>) over its whole domain: how far its result can lie from the exact one.
template <class Bits, class Formula>
constexpr Bits evaluated() {
    constexpr auto domain = domain_of<Formula>();
    return [&]<std::size_t... i>(std::index_sequence<i...>) {
        return Formula::of((domain[i].exact ? Bits::exact_input(domain[i].lowest, domain[i].highest)
                                            : Bits::input(domain[i].lowest, domain[i].highest))...);
    }(std::make_index_sequence<domain.size()>());
}

template <class Formula>
constexpr Decision decision_of() {
    if constexpr (requires { Formula::kDecision; }) return Formula::kDecision;
    else return Decision::hundredths;
}

// The margin a formula's result is decided with, over its domain: for
// hundredths, decision_margin's; for a whole number, the double result's
// bound and the bound of the extended one converted to double (RoundTo
// divides by 1 exactly); for a sign, the two results' bounds.
template <template <int> class B, class Formula>
constexpr auto decided_margin() {
    static_assert(kDecided<Formula>, "a formula the double path decides stands in the table");
    const B<53> in_double = evaluated<B<53>, Formula>();
    const B<64> in_extended = evaluated<B<64>, Formula>();
    if constexpr (decision_of<Formula>() == Decision::hundredths) return decision_margin<B>(in_double, in_extended);
    else if constexpr (decision_of<Formula>() == Decision::whole) return in_double.err + in_extended.template converted<53>().err;
    else return in_double.err + in_extended.err;
}

}  // namespace calc::formulas
