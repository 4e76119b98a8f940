// The rules' formulas, each written once for every number type that
// evaluates it: Extended (the rules as they are shown), double (the path
// that decides most of them faster) and the error bounds' types, which
// follow the same operations in the same order to bound how far the two
// results can lie from the exact value. Internal to the rules.
#pragma once

#include <array>
#include <cstdint>

#include "calc/arith/extended.h"
#include "calc/rules/constants.h"

namespace calc::formulas {

// A rational constant as the formulas write it.
struct Ratio {
    std::int64_t num;
    std::int64_t den = 1;
};

// Where one of a formula's inputs lies when the double path evaluates it,
// and whether it is read from a text (rounded to each format) or a whole
// number both hold exactly.
struct Domain {
    Ratio lowest, highest;
    bool exact = false;
};

// What the double path decides from a formula's value: the count of
// hundredths RoundTo(v, -2) gives, the whole number RoundTo(v, 0) gives, or
// the value's sign (a comparison of the two sides it subtracts).
enum class Decision { hundredths, whole, sign };

// How each number type holds the constant num/den: the nearest value of the
// type (or the exact one where it has it).
template <class T>
struct NumberTraits;

template <>
struct NumberTraits<Extended> {
    template <std::int64_t num, std::int64_t den>
    static constexpr Extended constant() {
        namespace k = constants;
        if constexpr (den == 1) return Extended::from_int64(num);
        else if constexpr (num == 161 && den == 10) return k::k16_1;
        else if constexpr (num == 8 && den == 10) return k::k0_8;
        else if constexpr (num == 97 && den == 10) return k::k9_7;
        else if constexpr (num == 4 && den == 10) return k::k0_4;
        else if constexpr (num == 3 && den == 10) return k::k0_3;
        else if constexpr (num == 2 && den == 10) return k::k0_2;
        else if constexpr (num == 1 && den == 10) return k::k0_1;
        else if constexpr (num == 10000 && den == 1985) return k::kSpeedHullFactor;
        else if constexpr (num == 10000 && den == 2693) return k::kManoeuvreHullFactor;
        else if constexpr (num == 1 && den == 2) return k::kHalf;
        else if constexpr (num == 1 && den == 4) return k::kQuarter;
        else if constexpr (num == 1 && den == 3) return k::kOneThird;
        else if constexpr (num == 2 && den == 3) return k::kTwoThirds;
        else if constexpr (num == 7 && den == 100) return k::k0_07;
        else if constexpr (num == 567 && den == 1000) return k::k0_567;
        else if constexpr (num == 497 && den == 1000) return k::k0_497;
        else static_assert(den == 1, "no extended constant for this ratio");
    }
};

template <>
struct NumberTraits<double> {
    // The quotient of two doubles, rounded once as the compiler folds it.
    template <std::int64_t num, std::int64_t den>
    static constexpr double constant() {
        static_assert(num < (std::int64_t{1} << 53) && den < (std::int64_t{1} << 53));
        return static_cast<double>(num) / static_cast<double>(den);
    }
};

template <class T, std::int64_t num, std::int64_t den = 1>
constexpr T K() {
    return NumberTraits<T>::template constant<num, den>();
}

// ---- The single-input percentages: from 0 at the lowest accepted value to
// 100 at the highest, each evaluated left to right as bracketed.

struct HullPercentage {
    static constexpr Ratio lowest{323}, highest{22500};
    template <class T>
    static constexpr T of(T v) { return (v - K<T, 323>()) / K<T, 22177>() * K<T, 100>(); }
};
struct Speed1Percentage {
    static constexpr Ratio lowest{5}, highest{211, 10};
    template <class T>
    static constexpr T of(T v) { return (v - K<T, 5>()) / K<T, 161, 10>() * K<T, 100>(); }
};
struct Speed2Percentage {
    static constexpr Ratio lowest{8, 10}, highest{21, 2};
    template <class T>
    static constexpr T of(T v) { return (v - K<T, 8, 10>()) / K<T, 97, 10>() * K<T, 100>(); }
};
struct ManoeuvrePercentage {
    static constexpr Ratio lowest{14}, highest{81};
    template <class T>
    static constexpr T of(T v) { return (v - K<T, 14>()) / K<T, 67>() * K<T, 100>(); }
};
struct HoldPercentage {
    static constexpr Ratio lowest{300}, highest{8500};
    template <class T>
    static constexpr T of(T v) {
        const T a = (v - K<T, 300>()) / K<T, 8200>() * K<T, 100>();
        const T b = K<T, 2>() - v / K<T, 8500>();
        return b * a;
    }
};
struct GunsPercentage {
    static constexpr Ratio lowest{0}, highest{100};
    template <class T>
    static constexpr T of(T v) { return (v - K<T, 0>()) / K<T, 100>() * K<T, 100>(); }
};

// ---- The marks, from their percentages (in the order the marks read them).

struct SpeedMark {
    static constexpr int kInputs = 3;  // kor, frdwnd, bdwnd
    template <class T>
    static constexpr T of(T kor, T frdwnd, T bdwnd) {
        return ((bdwnd + frdwnd) * (((kor * K<T, 10000, 1985>()) / K<T, 100>()) * K<T, 4, 10>())) / K<T, 2>();
    }
};
struct ManoeuvreMark {
    static constexpr int kInputs = 2;  // kor, man
    template <class T>
    static constexpr T of(T kor, T man) { return man * (((kor * K<T, 10000, 2693>()) / K<T, 100>()) * K<T, 3, 10>()); }
};
// The hull and hold marks are kTenthsPerCount c / 10 hundredths exactly
// for a percentage of c hundredths: exact ties wherever c ends in 5.
struct HullMark {
    static constexpr int kInputs = 1;
    static constexpr std::int64_t kTenthsPerCount = 3;
    template <class T>
    static constexpr T of(T kor) { return kor * K<T, 3, 10>(); }
};
struct HoldMark {
    static constexpr int kInputs = 1;
    static constexpr std::int64_t kTenthsPerCount = 1;
    template <class T>
    static constexpr T of(T tr) { return tr * K<T, 1, 10>(); }
};
struct CrewMark {
    static constexpr int kInputs = 3;  // ek_max, ek_min, ek_opt
    template <class T>
    static constexpr T of(T ek_max, T ek_min, T ek_opt) {
        return ((((ek_opt * K<T, 1, 4>()) / K<T, 100>()) + ((ek_min * K<T, 1, 4>()) / K<T, 100>())) + K<T, 1>()) *
               (ek_max * K<T, 2, 10>());
    }
};
struct GunsMark {
    static constexpr int kInputs = 2;  // guns, kal
    template <class T>
    static constexpr T of(T guns, T kal) { return (kal * (guns * K<T, 1, 2>())) / K<T, 100>(); }
};

// ---- The crew rule's, each over the inputs that reach it: the maximum once
// it passed the gate, the optimum once it is rated (so at most the
// maximum), the minimum within its own range, and the maximum's thirds as
// rounded to whole numbers.

inline constexpr Domain kCrewMaximum{{35}, {1563}};
inline constexpr Domain kCrewOptimum{{35}, {1563}};
inline constexpr Domain kCrewMinimum{{5}, {363}};
inline constexpr Domain kCrewOneThird{{12}, {521}, true};    // 35 / 3 to 1563 / 3, rounded
inline constexpr Domain kCrewTwoThirds{{23}, {1042}, true};  // 70 / 3 to 3126 / 3, rounded

struct CrewMaxPercentage {
    static constexpr std::array<Domain, 1> domain{kCrewMaximum};
    template <class T>
    static constexpr T of(T max) {
        const T a = (max - K<T, 35>()) / K<T, 1528>();
        const T b = K<T, 2>() - (max / K<T, 1563>());
        return (b * a) * K<T, 100>();
    }
};
// The maximum's thirds, before they are rounded to whole numbers.
struct CrewOneThird {
    static constexpr Decision kDecision = Decision::whole;
    static constexpr std::array<Domain, 1> domain{kCrewMaximum};
    template <class T>
    static constexpr T of(T max) { return max * K<T, 1, 3>(); }
};
struct CrewTwoThirds {
    static constexpr Decision kDecision = Decision::whole;
    static constexpr std::array<Domain, 1> domain{kCrewMaximum};
    template <class T>
    static constexpr T of(T max) { return max * K<T, 2, 3>(); }
};
// The optimum below the upper third, rising towards it, and from it on, falling.
struct CrewOptimumRising {
    static constexpr std::array<Domain, 2> domain{kCrewOptimum, kCrewOneThird};
    template <class T>
    static constexpr T of(T opt, T one_third) { return ((opt - one_third) / one_third) * K<T, 100>(); }
};
struct CrewOptimumFalling {
    static constexpr std::array<Domain, 3> domain{kCrewOptimum, kCrewTwoThirds, kCrewOneThird};
    template <class T>
    static constexpr T of(T opt, T two_thirds, T one_third) {
        return (K<T, 1>() - ((opt - two_thirds) / one_third)) * K<T, 100>();
    }
};
// The minimum's share of the maximum against its two limits: the extended
// share compares with a limit as the extended difference's sign says.
template <std::int64_t num, std::int64_t den>
struct CrewMinShare {
    static constexpr Ratio share{num, den};
    static constexpr Decision kDecision = Decision::sign;
    static constexpr std::array<Domain, 2> domain{kCrewMinimum, kCrewMaximum};
    template <class T>
    static constexpr T of(T min, T max) { return (min / max) - K<T, num, den>(); }
};
using CrewMinLowestShare = CrewMinShare<7, 100>;
using CrewMinHighestShare = CrewMinShare<567, 1000>;
struct CrewMinPercentage {
    static constexpr std::array<Domain, 2> domain{kCrewMinimum, kCrewMaximum};
    template <class T>
    static constexpr T of(T min, T max) {
        const T ratio = min / max;
        return K<T, 100>() - (((ratio - K<T, 7, 100>()) * K<T, 100>()) / K<T, 497, 1000>());
    }
};

}  // namespace calc::formulas
