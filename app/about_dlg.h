// The About box.
#pragma once

void RunAboutBox();
