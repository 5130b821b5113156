/*
 * Writes the icon as one SVG document, using the shapes, colours and light constants from
 * icon_shapes.h. The defs come first: the rounded tile as a clip path, and gradients for the
 * bevel, shadow, sphere shading, rays and glow. Inside the clipped group go the planks, seams,
 * bevel bands, walls and shadow. Outside it go the bomb, its cap, the fuse, the spark's glow,
 * rays, flame and core. Later elements paint over earlier ones. The text is gathered in a string
 * stream and written in one go.
 */
#include "svg_writer.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "icon_shapes.h"

using namespace icon;

namespace {

// Each channel is scaled, clamped to 0..255 and rounded before formatting; a channel of 100 at
// scale 1.55 becomes 155, written as "9b".
std::string Hex(Rgb c, float scale = 1.0f) {
  auto part = [scale](int v) {
    return static_cast<unsigned>(std::lround(std::fmin(255.0f, std::fmax(0.0f, v * scale))));
  };
  char text[32];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", part(c.r), part(c.g), part(c.b));
  return text;
}

// Rect holds two corners, and SVG wants a corner plus a size, so width and height are the
// differences.
std::string RectXml(const Rect& r, const std::string& fill) {
  std::ostringstream out;
  out << "<rect x=\"" << r.x0 << "\" y=\"" << r.y0 << "\" width=\"" << r.x1 - r.x0 << "\" height=\""
      << r.y1 - r.y0 << "\" fill=\"" << fill << "\"/>\n";
  return out.str();
}

// The "x,y" pairs that SVG point lists and path data use, in the stream's default formatting.
std::string Point(float x, float y) {
  std::ostringstream out;
  out << x << "," << y;
  return out.str();
}

}  // namespace

bool WriteSvg(const char* path) {
  std::ostringstream svg;
  // The picture shows at 256 × 256 pixels, while the viewBox maps kUnits of drawing space onto it,
  // so every coordinate below is in drawing units.
  const float tileW = kTile.x1 - kTile.x0, tileH = kTile.y1 - kTile.y0;
  svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 "
      << kUnits << " " << kUnits << "\">\n<defs>\n"
      << "<clipPath id=\"tile\"><rect x=\"" << kTile.x0 << "\" y=\"" << kTile.y0 << "\" width=\""
      << tileW << "\" height=\"" << tileH << "\" rx=\"" << kTileRadius << "\"/></clipPath>\n"
      // The bevel: lit along the top left, shaded along the bottom right.
      << "<linearGradient id=\"bevel\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\">"
      << "<stop offset=\"0.5\" stop-color=\"" << Hex(kPlank, 1 + kBevelLight) << "\"/>"
      << "<stop offset=\"0.5\" stop-color=\"" << Hex(kPlank, 1 + kBevelShade) << "\"/>"
      << "</linearGradient>\n"
      << "<radialGradient id=\"shadow\"><stop offset=\"0\" stop-opacity=\"" << kShadowAlpha
      << "\"/><stop offset=\"0.7\" stop-opacity=\"" << kShadowAlpha * 0.51f
      << "\"/><stop offset=\"1\" stop-opacity=\"0\"/></radialGradient>\n"
      // The sphere's light: brightest where its normal meets the light, darkest on the far side.
      << "<radialGradient id=\"bomb\" fx=\"" << 0.5f + kLightX * 0.5f << "\" fy=\""
      << 0.5f + kLightY * 0.5f << "\" r=\"0.62\">"
      << "<stop offset=\"0\" stop-color=\"#e6e8ee\"/>"
      << "<stop offset=\"0.12\" stop-color=\"" << Hex(kBombBody, 1.55f) << "\"/>"
      << "<stop offset=\"1\" stop-color=\"" << Hex(kBombBody, 0.45f) << "\"/></radialGradient>\n"
      // The rays fade from the spark outwards.
      << "<radialGradient id=\"rays\" gradientUnits=\"userSpaceOnUse\" cx=\"" << kSparkX << "\" cy=\""
      << kSparkY << "\" r=\"" << kRayLength << "\"><stop offset=\"0\" stop-color=\"" << Hex(kRay)
      << "\" stop-opacity=\"" << kRayAlpha << "\"/><stop offset=\"1\" stop-color=\"" << Hex(kRay)
      << "\" stop-opacity=\"0\"/></radialGradient>\n"
      << "<radialGradient id=\"glow\"><stop offset=\"0\" stop-color=\"" << Hex(kGlow)
      << "\" stop-opacity=\"" << kGlowAlpha << "\"/><stop offset=\"1\" stop-color=\"" << Hex(kGlow)
      << "\" stop-opacity=\"0\"/></radialGradient>\n"
      << "</defs>\n<g clip-path=\"url(#tile)\">\n"
      << RectXml(kTile, Hex(kPlank));
  // Seams start at every multiple of kPlankPitch from 0 up to kUnits and are kSeam tall. The clip
  // trims them to the rounded tile.
  for (float y = 0; y < kUnits; y += kPlankPitch) {
    svg << RectXml({kTile.x0, y, kTile.x1, y + kSeam}, Hex(kPlank, 1 + kSeamShade));
  }
  // The bevel fades inwards from the tile's edge: three bands, each fainter than the last.
  constexpr int kBands = 3;
  // Each band is centred `inset` from the edge, so its stroke of width `band` covers [k·band,
  // (k+1)·band]. The corner radius shrinks by the same inset to stay concentric. With three bands,
  // the opacities are about 0.83, 0.5 and 0.17.
  const float band = kBevel / kBands;
  for (int k = 0; k < kBands; ++k) {
    const float inset = (k + 0.5f) * band;
    svg << "<rect x=\"" << kTile.x0 + inset << "\" y=\"" << kTile.y0 + inset << "\" width=\""
        << tileW - 2 * inset << "\" height=\"" << tileH - 2 * inset << "\" rx=\"" << kTileRadius - inset
        << "\" fill=\"none\" stroke=\"url(#bevel)\" stroke-width=\"" << band << "\" stroke-opacity=\""
        << 1 - (k + 0.5f) / kBands << "\"/>\n";
  }
  // Each wall gets a dark bar and post, then lit strips kWallEdge wide along the post's left side
  // and the bar's top. On the first wall, that strip stops where the post begins.
  for (int i = 0; i < 2; ++i) {
    const Rect &bar = kWallBars[i], &post = kWallPosts[i];
    svg << RectXml(bar, Hex(kWallDark)) << RectXml(post, Hex(kWallDark))
        << RectXml({post.x0, post.y0, post.x0 + kWallEdge, post.y1}, Hex(kWallLit))
        << RectXml({bar.x0, bar.y0, i == 0 ? post.x0 : bar.x1, bar.y0 + kWallEdge}, Hex(kWallLit));
  }
  // The shadow is the last element inside the clipped group. The bomb and everything after it are
  // drawn unclipped.
  svg << "<ellipse cx=\"" << kShadowX << "\" cy=\"" << kShadowY << "\" rx=\"" << kShadowRadiusX
      << "\" ry=\"" << kShadowRadiusY << "\" fill=\"url(#shadow)\"/>\n</g>\n"
      << "<circle cx=\"" << kBombX << "\" cy=\"" << kBombY << "\" r=\"" << kBombRadius
      << "\" fill=\"url(#bomb)\"/>\n";
  // The cap's two halves meet on the line through its centre across the light.
  const float r = kCapRadius, h = kCapRadius / 2;
  // The cap is a diamond with corners r away along the axes. Its halves share the edge from (x +
  // h, y - h) to (x - h, y + h). The lit half holds the left and top corners.
  svg << "<polygon points=\"" << Point(kCapX - r, kCapY) << " " << Point(kCapX, kCapY - r) << " "
      << Point(kCapX + h, kCapY - h) << " " << Point(kCapX - h, kCapY + h) << "\" fill=\""
      << Hex(kCapLit) << "\"/>\n"
      << "<polygon points=\"" << Point(kCapX + h, kCapY - h) << " " << Point(kCapX + r, kCapY) << " "
      << Point(kCapX, kCapY + r) << " " << Point(kCapX - h, kCapY + h) << "\" fill=\""
      << Hex(kCapDark) << "\"/>\n";
  std::ostringstream fuse;
  // The fuse is one cubic Bézier through kFuse's four points.
  fuse << "M" << Point(kFuse[0][0], kFuse[0][1]) << " C" << Point(kFuse[1][0], kFuse[1][1]) << " "
       << Point(kFuse[2][0], kFuse[2][1]) << " " << Point(kFuse[3][0], kFuse[3][1]);
  // The cord is stroked first and the core over it. Each stroke is twice the given width, so those
  // widths act as half-widths.
  for (const auto& [width, colour] : {std::pair{kFuseCord, kFuseCordColour}, {kFuseCore, kFuseCoreColour}}) {
    svg << "<path d=\"" << fuse.str() << "\" fill=\"none\" stroke=\"" << Hex(colour)
        << "\" stroke-width=\"" << 2 * width << "\" stroke-linecap=\"round\"/>\n";
  }
  svg << "<circle cx=\"" << kSparkX << "\" cy=\"" << kSparkY << "\" r=\"" << kGlowRadius
      << "\" fill=\"url(#glow)\"/>\n";
  // Eight rays, along the angles where sin 4θ is zero.
  for (int k = 0; k < 8; ++k) {
    const double angle = k * M_PI / 4;
    // The rays gradient uses user-space units centred on the spark. A horizontal or vertical line
    // has a zero-width bounding box, on which a bounding-box gradient would not draw.
    svg << "<line x1=\"" << kSparkX << "\" y1=\"" << kSparkY << "\" x2=\""
        << kSparkX + kRayLength * std::cos(angle) << "\" y2=\"" << kSparkY + kRayLength * std::sin(angle)
        << "\" stroke=\"url(#rays)\" stroke-width=\"" << kRayWidth * kRayLength / 3 << "\"/>\n";
  }
  // Flame and core are drawn last, so they lie over the rays and glow.
  svg << "<circle cx=\"" << kSparkX << "\" cy=\"" << kSparkY << "\" r=\"" << kFlameRadius
      << "\" fill=\"" << Hex(kFlame) << "\"/>\n"
      << "<circle cx=\"" << kSparkX << "\" cy=\"" << kSparkY << "\" r=\"" << kCoreRadius
      << "\" fill=\"" << Hex(kCore) << "\"/>\n</svg>\n";
  std::ofstream out(path, std::ios::binary);
  out << svg.str();
  return bool(out);
}
