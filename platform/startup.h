// Starting and stopping the platform: video, events, timers, game controllers, quit signals.
#pragma once

#include <string>

namespace plat {

// False with a reason when there is no display to show the program on.
bool Startup(std::string& error);
void Shutdown();
bool IsRunning();

}  // namespace plat
