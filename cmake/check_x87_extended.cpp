// Run at configure time on the target: exits 0 only when long double is the
// 80-bit extended format and run-time arithmetic rounds it to 64 bits (some
// platforms start the x87 at 53-bit precision).
#include <cstdint>
#include <cstring>
#include <limits>

int main() {
    if (std::numeric_limits<long double>::digits != 64 || std::numeric_limits<long double>::max_exponent != 16384)
        return 1;
    volatile long double one = 1, three = 3;
    volatile long double tiny = 1.0L / 9223372036854775808.0L;  // 2^-63
    if (one + tiny == one) return 2;
    const long double third = one / three;
    std::uint64_t significand;
    std::memcpy(&significand, (const void*)&third, sizeof significand);
    return significand == 0xAAAAAAAAAAAAAAABu ? 0 : 3;
}
