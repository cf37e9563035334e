#pragma once

namespace WeldRun {

// While it lives, SIGTERM and SIGINT (a system shutdown, Ctrl+C) ask the run to end instead of
// killing it, so a headless run ends the way a closed window does: the last save reaches the disk,
// the summary and the state digest are printed, the recording is closed. The handlers before are
// put back at the end. One at a time.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that asked to stop (SIGTERM or SIGINT), or 0.
    int Received() const;
};

const char* SignalName(int signal);

} // namespace WeldRun
