// Ctrl+C (and a polite kill): the work stops at the next whole row instead
// of dying in the middle of one. Nothing else of the process is touched.
#pragma once

namespace shipmark {

// Installs the handlers for SIGINT and SIGTERM. A blocked read is then
// interrupted (no automatic restart), and the reading takes it as a stop.
// A second signal ends the process at once, as if no handler were there
// (the output may be stuck in a pipe nobody reads). A signal the process was
// started with ignored (a background job of a script) stays ignored.
void catch_stop_signals();

// Whether a stop was asked for, and by which signal (0: none).
bool stop_requested();
int stop_signal();

// Ends the process at once as the stop signal does by default (status 130
// for SIGINT, 143 for SIGTERM): for a stop that cannot finish its row.
[[noreturn]] void end_as_stopped();

}  // namespace shipmark
