// Platform-internal: SIGTERM, SIGINT and SIGHUP as a request to end the program. The handler only
// sets a flag and writes a byte into a pipe, so a wait on the pipe wakes up when a signal arrives.
// SIGQUIT keeps its default: it asks for a core dump of the program as it is, which ending it
// cleanly would not leave.
#pragma once

namespace plat {

// Installs the handlers (once per process).
void CatchQuitSignals();
bool QuitSignalled();
// The pipe's read end, readable once a signal arrived; -1 when there is none.
int QuitSignalFd();

}  // namespace plat
