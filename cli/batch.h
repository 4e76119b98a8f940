// Batch rating: a CSV file of ships in, one rated ship a row out.
#pragma once

#include <istream>
#include <ostream>

namespace shipmark {

enum class OutputFormat { csv, json };

// Rates every row of the CSV on in. The output holds each row's own columns,
// then the percentages, the marks and the total. A row that cannot be rated
// is reported on err as "row N (line L): ..." and left out. Returns 0 when all
// rows were rated, 1 when a row was left out, 2 when the header lacks an input
// column (nothing is rated then).
int run_batch(std::istream& in, std::ostream& out, std::ostream& err, OutputFormat format, char separator);

}  // namespace shipmark
