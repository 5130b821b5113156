/*
 * The desktop build always starts background work on a thread of its own.
 */
#include "platform/background_work.h"

namespace plat {

std::launch BackgroundLaunch() { return std::launch::async; }

}  // namespace plat
