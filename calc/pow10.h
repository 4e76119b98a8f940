// The extended values nearest to the powers of ten that decimal scaling uses.
#pragma once

#include "extended.h"

namespace calc {
#include "pow10_table.inc"
}  // namespace calc
