// Bakes a model's skin: every texel that a triangle covers in texture space is painted from the
// surface point it shows (part, position, normal), and the gaps between parts are filled from their
// edges so that filtering and mipmaps do not pull in a foreign colour.
#pragma once

#include <functional>

#include "geometry.h"
#include "image.h"

struct SurfacePoint {
  int part;
  Vec3 pos;
  Vec3 normal;
  float s, t;  // place on the part's own surface, as the model laid it out
};

using Painter = std::function<Rgb(const SurfacePoint&)>;

// tAtBottom: texture coordinate t = 0 is the picture's bottom row (else its top row).
Image Bake(const Model& model, int size, bool tAtBottom, const Painter& paint);

// Light baked into the skins, since the game draws its models unlit: mostly from above and in
// front, with a soft floor so that undersides stay readable. Returns a brightness factor.
float BakedLight(Vec3 normal);
