// Platform-internal: the desktop's event source.
#pragma once

#include <memory>

#include "platform/event_source.h"

namespace plat {
std::unique_ptr<EventSource> MakeSdlEventSource();
}
