// A small software renderer for the title picture: perspective camera, depth buffer, textured
// triangles with perspective-correct texture coordinates and distance fog.
#pragma once

#include <vector>

#include "geometry.h"
#include "image.h"

struct Camera {
  Vec3 eye, target;
  float fovY;  // vertical field of view, radians; z is up
};

class Raster {
 public:
  // Starts from the background picture, which is also what distant things fade into.
  explicit Raster(const Image& background);

  void SetCamera(const Camera& camera);
  // Colour fades into the background from `start` to `end` units away from the eye.
  void SetFog(float start, float end);

  // The picture position of a world point; false when it lies behind the camera.
  bool Project(Vec3 point, float& x, float& y) const;

  // A textured triangle in world coordinates; texture coordinates repeat, v = 0 at the top row.
  struct Corner {
    Vec3 pos;
    float u, v;
  };
  void DrawTriangle(const Corner corners[3], const Image& texture);

  // A model turned by `yaw` about z, then moved to `at`. tAtBottom as for the baker; uvScale
  // multiplies its texture coordinates (the landscape's repeat).
  void DrawModel(const Model& model, const Image& texture, bool tAtBottom, Vec3 at, float yaw,
                 float uvScale = 1);

  Image& Picture() { return colour_; }

 private:
  struct Projected {
    float x, y, invW, uOverW, vOverW, distance;
  };
  void Fill(const Projected& a, const Projected& b, const Projected& c, const Image& texture);

  Image background_, colour_;
  std::vector<float> depth_;
  Vec3 eye_{}, forward_{}, right_{}, up_{};
  float focal_ = 1;
  float fogStart_ = 1e9f, fogEnd_ = 2e9f;
};

// Averages blocks of factor x factor pixels: the supersampled picture down to its final size.
Image Downsample(const Image& image, int factor);
