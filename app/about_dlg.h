// The About box.
#pragma once

#include "platform/dialogs.h"

// The box as RunAboutBox shows it.
plat::DialogTemplate AboutBox();
void RunAboutBox();
