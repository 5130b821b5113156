// A page gets no signals: it ends when the browser closes it, which the page itself handles.
#include "platform/quit_signal.h"

namespace plat {

void CatchQuitSignals() {}

bool QuitSignalled() { return false; }

int QuitSignalFd() { return -1; }

}  // namespace plat
