// What reading raises when the input cannot be read on: main turns it into
// a message and status 2. A failed read is never taken for the end.
#pragma once

#include <string>

namespace shipmark::formats {

struct InputError {
    std::string message;  // e.g. "cannot read ships.csv: Is a directory; read up to line 1 (0 bytes)"
};

}  // namespace shipmark::formats
