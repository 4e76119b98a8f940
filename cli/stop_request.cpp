#include "cli/stop_request.h"

#include <unistd.h>

#include <csignal>
#include <initializer_list>

namespace shipmark {

namespace {
// Written by the signal handler only: the one place a handler may write.
volatile std::sig_atomic_t g_stop_signal = 0;

extern "C" void note_stop(int signal) {
    if (g_stop_signal != 0) {
        // Asked twice: the default action, now (sigaction and raise are
        // safe in a handler).
        struct sigaction fallback {};
        fallback.sa_handler = SIG_DFL;
        sigemptyset(&fallback.sa_mask);
        sigaction(signal, &fallback, nullptr);
        raise(signal);
        return;
    }
    g_stop_signal = signal;
}
}  // namespace

void catch_stop_signals() {
    struct sigaction action {};
    action.sa_handler = note_stop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a read in progress returns EINTR
    for (const int signal : {SIGINT, SIGTERM}) {
        struct sigaction inherited {};
        if (sigaction(signal, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) continue;
        sigaction(signal, &action, nullptr);
    }
}

bool stop_requested() { return g_stop_signal != 0; }

void end_as_stopped() {
    const int signal = g_stop_signal != 0 ? static_cast<int>(g_stop_signal) : SIGTERM;
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    _exit(128 + signal);  // not reached
}
int stop_signal() { return g_stop_signal; }

}  // namespace shipmark
