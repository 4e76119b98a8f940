// What writing raises once the output has failed: main turns it into a
// message and status 3. Nothing more is written after a failure.
#pragma once

#include <ostream>
#include <string>

namespace shipmark {

struct OutputError {
    std::string reason;  // e.g. "No space left on device"
};

// Raises OutputError once out has failed.
void check_output(std::ostream& out);
// Flushes out and checks it.
void flush_output(std::ostream& out);

}  // namespace shipmark
