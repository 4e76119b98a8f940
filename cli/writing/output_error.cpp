#include "cli/writing/output_error.h"

#include "formats/platform/stream_failure.h"

namespace shipmark {

void check_output(std::ostream& out) {
    if (!out.good()) throw OutputError{platform::failure_of(out, "the output stream failed")};
}

void flush_output(std::ostream& out) {
    if (out.good()) out.flush();
    check_output(out);
}

}  // namespace shipmark
