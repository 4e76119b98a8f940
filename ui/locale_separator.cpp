#include "ui/locale_separator.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>

#include "calc/text/decimal_separator.h"

namespace shipmark::ui {

char locale_decimal_separator() {
    // A private locale object: the process-wide C locale stays untouched.
    char separator = '.';
    if (locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr))) {
        const char* point = nl_langinfo_l(RADIXCHAR, loc);
        if (point != nullptr && std::strlen(point) == 1 && calc::usable_decimal_separator(point[0]))
            separator = point[0];
        freelocale(loc);
    }
    return separator;
}

}  // namespace shipmark::ui
