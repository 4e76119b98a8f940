/*
 * Wraps a mode so that whatever failure it throws becomes a message on err and a status. The inner
 * function runs the mode and catches; the outer one then checks whether the messages themselves
 * got out.
 */
#include "cli/failures.h"

#include "formats/input_error.h"
#include "cli/status.h"
#include "cli/writing/output_error.h"

namespace shipmark {

namespace {

int run_mode(std::ostream& out, std::ostream& err, const std::function<int()>& mode) {
    try {
        const int status = mode();
        flush_output(out);
        return status;
    } catch (const formats::InputError& e) {
        // Both failures are reported when the flush fails too, and kCannotWrite then replaces
        // kBadInput.
        int status = kBadInput;
        try {
            flush_output(out);  // the rows before the failure stay written
        } catch (const OutputError& o) {
            err << "shipmark-rate: cannot write the output: " << o.reason << '\n';
            status = kCannotWrite;
        }
        err << "shipmark-rate: " << e.message << '\n';
        return status;
    } catch (const OutputError& e) {
        err << "shipmark-rate: cannot write the output: " << e.reason << '\n';
        return kCannotWrite;
    }
}

}  // namespace

int report_failures(std::ostream& out, std::ostream& err, const std::function<int()>& mode) {
    const int status = run_mode(out, err, mode);
    err.flush();
    // Any other status already tells of a failure and is kept.
    return status == kAllRated && !err.good() ? kCannotWrite : status;
}

}  // namespace shipmark
