// A page's program has one thread, the page's own: work meant to run beside it runs when its
// result is asked for.
#include "platform/background_work.h"

namespace plat {

std::launch BackgroundLaunch() { return std::launch::deferred; }

}  // namespace plat
