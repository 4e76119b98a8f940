// The decimal separator shared by StrToFloat and FloatToStr.
#include <langinfo.h>
#include <locale.h>

#include <cstring>

#include "number_text.h"

namespace calc {

namespace {
char g_decimal_separator = '.';
}

char decimal_separator() { return g_decimal_separator; }

bool usable_decimal_separator(char separator) {
    return !(separator >= '0' && separator <= '9') && separator != '+' && separator != '-' && separator != 'e' &&
           separator != 'E' && separator != ' ';
}

void set_decimal_separator(char separator) { g_decimal_separator = separator; }

char read_decimal_separator() {
    // A private locale object: the process-wide C locale stays untouched.
    char separator = '.';
    if (locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr))) {
        const char* point = nl_langinfo_l(RADIXCHAR, loc);
        if (point != nullptr && std::strlen(point) == 1 && usable_decimal_separator(point[0])) separator = point[0];
        freelocale(loc);
    }
    g_decimal_separator = separator;
    return separator;
}

}  // namespace calc
