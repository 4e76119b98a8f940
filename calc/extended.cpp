#include "extended.h"

#include <cmath>

#include "errors.h"

namespace calc {

namespace detail {

long double non_finite_result(long double r, long double a, long double b) {
    if (std::isnan(r)) {
        if (!std::isnan(a) && !std::isnan(b)) throw EInvalidOp();
    } else if (std::isfinite(a) && std::isfinite(b)) {
        throw EOverflow();
    }
    return r;
}

void raise_zero_divide() { throw EZeroDivide(); }

}  // namespace detail

double Extended::to_double() const {
    const double d = static_cast<double>(v_);
    if (std::isinf(d) && std::isfinite(v_)) throw EOverflow();
    return d;
}

std::int64_t Extended::round_to_int64() const {
    // Exactly the values whose nearest integer (ties to even) is in range:
    // below 2^63 the unit in the last place is 1/2 at most, and 2^63 - 1/2
    // itself rounds to the even 2^63; below -2^63 the next value is -2^63 - 1.
    if (!(v_ >= -0x1p63L && v_ < 0x1p63L - 0.5L)) throw EInvalidOp();
    return std::llrint(v_);  // the default rounding mode: to nearest, ties to even
}

}  // namespace calc
