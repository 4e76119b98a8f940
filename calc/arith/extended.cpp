/*
 * Turns the faults that Extended's operators and conversions detect into C++ exceptions.
 */
#include "calc/arith/extended.h"

#include <cmath>

#include "calc/arith/errors.h"

namespace calc {

namespace detail {

#if !SHIPMARK_SOFT_EXTENDED
long double non_finite_result(long double r, long double a, long double b) {
    if (std::isnan(r)) {
        if (!std::isnan(a) && !std::isnan(b)) throw EInvalidOp();
    } else if (std::isfinite(a) && std::isfinite(b)) {
        // operator/ has already raised for a finite non-zero value over zero, so this infinity is
        // an overflow.
        throw EOverflow();
    }
    return r;
}
#endif

void raise_zero_divide() { throw EZeroDivide(); }
void raise_invalid_op() { throw EInvalidOp(); }
void raise_overflow() { throw EOverflow(); }

}  // namespace detail

}  // namespace calc
