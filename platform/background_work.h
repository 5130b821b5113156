// Platform: how work that may run beside the game's own thread starts.
#pragma once

#include <future>

namespace plat {

// std::launch::async where the program may start threads. Where it may not (the browser's page),
// deferred: the work then runs on the game's thread when its result is first asked for.
std::launch BackgroundLaunch();

}  // namespace plat
