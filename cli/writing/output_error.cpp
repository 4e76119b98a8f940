#include "writing/output_error.h"

#include "stream_failure.h"

namespace shipmark {

void check_output(std::ostream& out) {
    if (!out.good()) throw OutputError{failure_of(out, "the output stream failed")};
}

void flush_output(std::ostream& out) {
    if (out.good()) out.flush();
    check_output(out);
}

}  // namespace shipmark
