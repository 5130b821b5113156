// The icon as a scalable picture: the drawing's shapes as SVG, with gradients for the light that
// the sampled pictures compute per pixel.
#pragma once

bool WriteSvg(const char* path);
