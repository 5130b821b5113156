/*
 * Paints a model's skin by rasterising each triangle in texture space. Bake maps the (u, v) of
 * each index triple to texel coordinates and scans the triangle's bounding box. Texels whose
 * barycentric weights pass the test get the Painter's colour for the interpolated surface point
 * and are marked covered. Dilate then grows the painted area outward into uncovered texels for
 * size / 8 passes. BakedLight is a separate helper that turns a unit normal into a brightness
 * factor.
 */
#include "bake.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// Fills the texels no triangle covered, ring by ring, from the average of covered neighbours.
void Dilate(Image& image, std::vector<char>& covered, int passes) {
  // Each pass reads only the coverage from before the pass and marks new texels in `next`. A texel
  // filled in a pass therefore does not feed its neighbours until the next pass, which grows the
  // area one ring at a time. Texels with no covered neighbour keep their colour.
  for (int pass = 0; pass < passes; ++pass) {
    std::vector<char> next = covered;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        if (covered[x + y * image.width]) continue;
        Rgb sum{0, 0, 0};
        int count = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height) continue;
            if (!covered[nx + ny * image.width]) continue;
            sum = sum + image.At(nx, ny);
            ++count;
          }
        }
        if (count) {
          image.At(x, y) = sum * (1.0f / count);
          next[x + y * image.width] = 1;
        }
      }
    }
    covered.swap(next);
  }
}

}  // namespace

// The factor runs from 0.42 for a normal pointing straight down up to about 1.07 for one facing
// the light. A normal straight up gives 0.42 + 0.5 × 0.869 + 0.16 ≈ 1.01.
float BakedLight(Vec3 normal) {
  const Vec3 light = Normalized({0.45f, 0.35f, 1.0f});
  float diffuse = std::max(0.0f, Dot(normal, light));
  float sky = 0.5f + 0.5f * normal.z;  // undersides a little darker still
  return 0.42f + 0.5f * diffuse + 0.16f * sky;
}

Image Bake(const Model& model, int size, bool tAtBottom, const Painter& paint) {
  Image image(size, size);
  std::vector<char> covered(size * size, 0);
  // Texel centre (x, y) as texture coordinates, and back.
  auto toTexel = [&](float u, float v) {
    float row = tAtBottom ? (1 - v) * size : v * size;
    return std::pair<float, float>{u * size - 0.5f, row - 0.5f};
  };
  // The loop reads the indices three at a time; leftover indices that do not make a full triple
  // are ignored.
  for (size_t i = 0; i + 2 < model.indices.size(); i += 3) {
    const ModelVertex* tri[3] = {&model.vertices[model.indices[i]],
                                 &model.vertices[model.indices[i + 1]],
                                 &model.vertices[model.indices[i + 2]]};
    float px[3], py[3];
    for (int k = 0; k < 3; ++k) std::tie(px[k], py[k]) = toTexel(tri[k]->u, tri[k]->v);
    // The value is twice the signed area; its sign follows the winding. Dividing by it makes the
    // weights positive inside the triangle for either winding.
    float area = (px[1] - px[0]) * (py[2] - py[0]) - (px[2] - px[0]) * (py[1] - py[0]);
    // Triangles with almost no area in texture space are skipped, since the weights below divide
    // by the area.
    if (std::fabs(area) < 1e-9f) continue;
    // The bounding box is clamped to the image.
    int xMin = std::max(0, static_cast<int>(std::floor(std::min({px[0], px[1], px[2]}))));
    int xMax = std::min(size - 1, static_cast<int>(std::ceil(std::max({px[0], px[1], px[2]}))));
    int yMin = std::max(0, static_cast<int>(std::floor(std::min({py[0], py[1], py[2]}))));
    int yMax = std::min(size - 1, static_cast<int>(std::ceil(std::max({py[0], py[1], py[2]}))));
    for (int y = yMin; y <= yMax; ++y) {
      for (int x = xMin; x <= xMax; ++x) {
        // Barycentric weights of the texel centre; a little slack closes the cracks between triangles.
        float w0 = ((px[1] - x) * (py[2] - y) - (px[2] - x) * (py[1] - y)) / area;
        float w1 = ((px[2] - x) * (py[0] - y) - (px[0] - x) * (py[2] - y)) / area;
        float w2 = 1 - w0 - w1;
        const float slack = -0.02f;
        // The small negative slack also paints texels just outside the edges, so a texel on a
        // shared edge is painted by both neighbours. The triangle drawn later wins.
        if (w0 < slack || w1 < slack || w2 < slack) continue;
        // The part comes from the first vertex only, so the whole triangle is painted as one part.
        // The interpolated normal is renormalised.
        SurfacePoint point{tri[0]->part,
                           tri[0]->pos * w0 + tri[1]->pos * w1 + tri[2]->pos * w2,
                           Normalized(tri[0]->normal * w0 + tri[1]->normal * w1 + tri[2]->normal * w2),
                           tri[0]->s * w0 + tri[1]->s * w1 + tri[2]->s * w2,
                           tri[0]->t * w0 + tri[1]->t * w1 + tri[2]->t * w2};
        image.At(x, y) = paint(point);
        covered[x + y * size] = 1;
      }
    }
  }
  // Texels that are more than size / 8 rings from any painted texel stay at the Image's black
  // fill.
  Dilate(image, covered, size / 8);
  return image;
}
