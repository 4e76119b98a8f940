// The user's decimal symbol, read from the numeric locale.
#pragma once

namespace shipmark::ui {

// The decimal point of the user's numeric locale (LC_ALL, LC_NUMERIC, LANG)
// when it is exactly one byte that can serve as the separator, "." otherwise
// or when the locale cannot be read. Reads afresh at every call, keeps
// nothing, and leaves the process's own locale untouched.
char locale_decimal_separator();

}  // namespace shipmark::ui
