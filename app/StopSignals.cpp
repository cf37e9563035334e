/*
 * Turns SIGTERM and SIGINT into a flag the run can poll: the constructor installs a handler that
 * only stores the signal's number, and the destructor puts the saved handlers back.
 */
#include "app/StopSignals.h"

#include <csignal>

namespace WeldRun {
namespace {

// A handler may write this type while the code it interrupted reads it.
volatile std::sig_atomic_t gReceived = 0;
struct sigaction gOldTerm{};
struct sigaction gOldInt{};

void OnStopSignal(int signal) { gReceived = signal; }

} // namespace

StopSignals::StopSignals() {
    gReceived = 0;
    struct sigaction action{};
    action.sa_handler = &OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART; // a save's write is not cut short
    ::sigaction(SIGTERM, &action, &gOldTerm);
    ::sigaction(SIGINT, &action, &gOldInt);
}

StopSignals::~StopSignals() {
    ::sigaction(SIGTERM, &gOldTerm, nullptr);
    ::sigaction(SIGINT, &gOldInt, nullptr);
}

int StopSignals::Received() const { return gReceived; }

const char* SignalName(int signal) {
    switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    default: return "a signal";
    }
}

} // namespace WeldRun
