#include "cli/stop_request.h"

#include <csignal>

namespace shipmark {

namespace {
// Written by the signal handler only: the one place a handler may write.
volatile std::sig_atomic_t g_stop_signal = 0;

extern "C" void note_stop(int signal) { g_stop_signal = signal; }
}  // namespace

void catch_stop_signals() {
    struct sigaction action {};
    action.sa_handler = note_stop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a read in progress returns EINTR
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool stop_requested() { return g_stop_signal != 0; }
int stop_signal() { return g_stop_signal; }

}  // namespace shipmark
