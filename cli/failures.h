// How the modes' failures become messages and exit statuses.
#pragma once

#include <functional>
#include <ostream>

namespace shipmark {

// Runs one mode of the tool to its end and returns its status; a read
// failure (formats::InputError) is reported once on err with kBadInput, a failed write
// (OutputError) with kCannotWrite. What was written before stays written.
// Messages that cannot be written (err full or closed) make a status that
// would be kAllRated kCannotWrite: a run is never reported as clean when
// what it had to say was lost.
int report_failures(std::ostream& out, std::ostream& err, const std::function<int()>& mode);

}  // namespace shipmark
