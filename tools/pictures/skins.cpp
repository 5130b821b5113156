/*
 * Paints texture images for the hero, enemy and bomb models by handing each model's geometry and a
 * per-point colour function to Bake. Each colour function gets a SurfacePoint (position, normal,
 * part id and surface coordinates s and t) and switches on the part id, read as that model's own
 * Part enum. It builds a base colour from stripes, noise or soft ellipse masks, then scales it by
 * BakedLight of the normal. Blob supplies those ellipse masks for the eyes, cheeks and satchel
 * emblem.
 */
#include <cmath>

#include "bake.h"
#include "models.h"
#include "noise.h"
#include "pictures.h"

namespace {

// Inside the ellipse of half-axes (a, b) around (cx, cy), with a soft edge: 1 inside, 0 outside.
float Blob(float x, float y, float cx, float cy, float a, float b) {
  // Normalised elliptic distance, 1 exactly on the ellipse: with a = 0.15, a point 0.15 right of
  // cx and level with cy gives d = 1.
  float d = std::sqrt((x - cx) * (x - cx) / (a * a) + (y - cy) * (y - cy) / (b * b));
  // Full weight up to d = 0.85, falling to none at d = 1.
  return 1 - SmoothStep(0.85f, 1.0f, d);
}

// Features are placed by the unit direction from a head centre at (0.015, 0, 0.44), not by
// position, so they follow the sphere; positive d.x is the face side.
Rgb HeroHead(const SurfacePoint& p) {
  const Rgb skin = Hex(248, 204, 164), hair = Hex(110, 62, 30);
  Vec3 d = Normalized(p.pos - Vec3{0.015f, 0, 0.44f});
  Rgb c = skin;
  // The hairline dips at the sides: at d.y = 0 hair starts above d.z = -0.45, at |d.y| = 1 above
  // -0.1.
  if (d.x < 0.25f && d.z > -0.45f + 0.35f * std::fabs(d.y)) c = hair;  // hair at back and sides
  float eyeZ = 0.12f;
  // Flipping d.y per side lets both eyes and cheeks share one set of blob centres at positive y.
  for (float side : {1.0f, -1.0f}) {
    float y = d.y * side;
    // The blob tests only (y, z), so the d.x > 0 factor keeps a mirror copy off the back of the
    // head.
    float white = Blob(y, d.z, 0.33f, eyeZ, 0.15f, 0.21f) * (d.x > 0 ? 1.0f : 0.0f);
    c = Mix(c, Hex(250, 250, 250), white);
    // White, pupil and glint are mixed in that order, so each later layer sits on top of the one
    // before.
    float pupil = Blob(y, d.z, 0.3f, eyeZ - 0.02f, 0.095f, 0.14f) * (d.x > 0 ? 1.0f : 0.0f);
    c = Mix(c, Hex(30, 40, 70), pupil);
    float glint = Blob(y, d.z, 0.27f, eyeZ + 0.04f, 0.035f, 0.045f) * (d.x > 0 ? 1.0f : 0.0f);
    c = Mix(c, Hex(255, 255, 255), glint);
    // Cheeks get at most half strength, a blush rather than solid colour.
    float cheek = Blob(y, d.z, 0.55f, -0.17f, 0.13f, 0.09f) * (d.x > 0 ? 0.5f : 0.0f);
    c = Mix(c, Hex(240, 130, 120), cheek);
  }
  // Smile curve: z = -0.3 at the middle, rising to -0.219 at |d.y| = 0.3.
  float smileZ = -0.3f + 0.9f * d.y * d.y;
  // A hard-edged band 0.035 either side of the curve, only on the front, and drawn last so it
  // covers the eyes and cheeks.
  if (d.x > 0.5f && std::fabs(d.y) < 0.3f && std::fabs(d.z - smileZ) < 0.035f) c = Hex(150, 50, 40);
  return c;
}

Rgb HeroSkinAt(const SurfacePoint& p) {
  using namespace hero;
  const Rgb jacket = Hex(46, 108, 220), trousers = Hex(34, 50, 110), red = Hex(220, 40, 35);
  const Rgb leather = Hex(140, 82, 40), white = Hex(245, 245, 240);
  // Any part id not in the switch stays magenta.
  Rgb c{1, 0, 1};
  switch (static_cast<Part>(p.part)) {
    case kHead: c = HeroHead(p); break;
    case kNose: c = Hex(244, 176, 140); break;
    case kCap: {
      // 24 sine ribs per unit of s, shading between full red and 78% red.
      float rib = 0.5f + 0.5f * std::sin(p.s * 2 * 3.14159f * 24);
      c = Mix(red, red * 0.78f, rib);
      break;
    }
    case kCapRim:
    // Rim and pompom share one fluffy white, dimmed by up to 10% by a hash of the 40-per-unit (s,
    // t) cell.
    case kPompom: c = white * (0.9f + 0.1f * Hash(int(p.s * 40), int(p.t * 40), 3)); break;
    // Six stripes per unit of t, each white for its first quarter.
    case kScarf: c = std::fmod(p.t * 6, 1.0f) < 0.25f ? white : red; break;
    case kScarfTail: {
      c = std::fmod(p.t * 5, 1.0f) < 0.22f ? white : red;
      if (p.t > 0.93f) c = white;  // fringe
      break;
    }
    case kTorso: {
      c = jacket;
      Vec3 q = p.pos;
      // Zip: a narrow strip about y = 0 on the front half.
      if (q.x > 0 && std::fabs(q.y) < 0.012f) c = Hex(230, 200, 60);  // zip
      // Two button columns at |y| = 0.055 on the front, above z 0.04.
      if (q.x > 0.08f && std::fabs(std::fabs(q.y) - 0.055f) < 0.012f && q.z > 0.04f) {
        // 14 button periods per unit of z, each lit in its middle 30%; z = 0.1 gives 0.4, inside a
        // button.
        float button = std::fmod(q.z * 14, 1.0f);
        if (button > 0.35f && button < 0.65f) c = Hex(240, 210, 70);
      }
      // The satchel's strap, across the chest from the left shoulder.
      if (std::fabs(q.y + 0.9f * (q.z - 0.17f)) < 0.028f) c = leather * 0.85f;
      break;
    }
    case kPelvis: {
      c = trousers;
      // Everything above z 0.02 is belt; the buckle check below then overrides its front middle.
      if (p.pos.z > 0.02f) c = Hex(70, 40, 25);                           // belt
      if (p.pos.z > 0.02f && p.pos.x > 0.1f && std::fabs(p.pos.y) < 0.03f) c = Hex(240, 200, 60);
      break;
    }
    case kLeg: c = trousers; break;
    // Dark sole below z -0.365, lighter leather above.
    case kBoot: c = p.pos.z < -0.365f ? Hex(40, 28, 20) : Hex(120, 66, 30); break;
    case kArm: c = p.t > 0.85f ? white : jacket; break;                   // glove cuff at the wrist
    case kHand: c = white; break;
    case kSatchel: {
      // Leather varied by at most ±8% with noise.
      c = leather * (0.92f + 0.16f * Fbm(p.s * 12, p.t * 12, 0, 3, 9));
      if (p.pos.z > 0.18f) c = c * 1.12f;  // the flap
      // The seam line is tested after the flap brightening, so it stays dark.
      if (std::fabs(p.pos.z - 0.18f) < 0.006f) c = Hex(60, 35, 18);
      // A bomb emblem on the back, where the following camera sees it.
      Vec3 d = p.pos - Vec3{-0.21f, 0, 0.2f};
      // The emblem sits on the back face only; d is the offset from its centre at (-0.21, 0, 0.2).
      if (p.pos.x < -0.18f) {
        float ball = Blob(d.y, d.z, 0, -0.005f, 0.045f, 0.045f);
        float fuse = Blob(d.y, d.z, 0.02f, 0.05f, 0.012f, 0.02f);
        // fmax joins ball and fuse into one dark shape before the spark is mixed on.
        c = Mix(c, Hex(25, 25, 30), std::fmax(ball, fuse));
        c = Mix(c, Hex(255, 200, 40), Blob(d.y, d.z, 0.03f, 0.072f, 0.014f, 0.014f));
      }
      break;
    }
  }
  // Light applies to every part, the magenta fallback included.
  return c * BakedLight(p.normal);
}

Rgb EnemySkinAt(const SurfacePoint& p) {
  using namespace enemy;
  const Rgb purple = Hex(120, 38, 150), dark = Hex(45, 10, 60), bone = Hex(236, 224, 190);
  Rgb c{1, 0, 1};
  // Light is set before the switch so the eye case can override it.
  float light = BakedLight(p.normal);
  switch (static_cast<Part>(p.part)) {
    case kBody: {
      // Direction from the body centre at z 0.22, used for the belly shading and the maw.
      Vec3 d = Normalized(p.pos - Vec3{0, 0, 0.22f});
      float spots = Fbm(p.pos.x * 14 + 5, p.pos.y * 14 + p.pos.z * 9, 0, 3, 21);
      // Dark spots where the noise rises through 0.5 to 0.62.
      c = Mix(purple, dark, SmoothStep(0.5f, 0.62f, spots));
      // Lighter belly, weighted by how far the direction points forward and down.
      c = Mix(c, Hex(190, 110, 190), SmoothStep(0.3f, 0.9f, d.x) * SmoothStep(0.0f, -0.6f, d.z));
      // A wide jagged maw under the eyes.
      float top = -0.12f + 0.35f * d.y * d.y, bottom = -0.5f + 0.5f * d.y * d.y;
      // Maw between two parabolas: at d.y = 0 from z -0.5 up to -0.12.
      if (d.x > 0.3f && std::fabs(d.y) < 0.62f && d.z < top && d.z > bottom) {
        c = Hex(110, 10, 20);
        // Triangle wave, 9 teeth per unit of d.y; at d.y = 0 the fmod gives 0.5, a full tooth in
        // the middle. The 20.5 keeps the fmod argument positive over the maw's |d.y| < 0.62.
        float tooth = 1 - 2 * std::fabs(std::fmod(d.y * 9 + 20.5f, 1.0f) - 0.5f);
        // Teeth hang up to 0.09 from the top edge and rise up to 0.06 from the bottom.
        if (d.z > top - 0.09f * tooth || d.z < bottom + 0.06f * tooth) c = bone;
      }
      break;
    }
    case kEye: {
      // The sign of y picks which of the two eyes this point belongs to.
      float side = p.pos.y > 0 ? 1.0f : -1.0f;
      Vec3 e = Normalized(p.pos - Vec3{0.152f, 0.075f * side, 0.27f});
      c = Mix(Hex(255, 120, 0), Hex(255, 240, 90), Clamp01(e.x));
      // A slit pupil, narrowing towards the top and bottom of the eye.
      if (e.x > 0.4f && std::fabs(e.y) < 0.14f - 0.1f * std::fabs(e.z)) c = Hex(120, 0, 0);
      light = 1.0f;  // they glow
      break;
    }
    case kBrow: c = dark * 0.7f; break;
    // Bone fading to dark along t, with a darker ring in the first 15% of each seventh.
    case kHorn: c = Mix(bone, Hex(70, 50, 40), p.t) * (std::fmod(p.t * 7, 1.0f) < 0.15f ? 0.8f : 1.0f); break;
    case kFang: c = bone; break;
    case kClaw: c = Hex(40, 35, 40); break;
    case kArm: c = Mix(purple, dark, 0.3f); break;
    case kSpike: c = Mix(Hex(170, 30, 60), Hex(30, 5, 20), p.t); break;
    case kTentacle: {
      c = Mix(purple, dark, 0.6f * p.t);
      // Nine dark bands along t.
      if (std::fmod(p.t * 9, 1.0f) < 0.3f) c = c * 0.75f;
      break;
    }
    case kWing: {
      c = Mix(Hex(90, 20, 90), Hex(40, 5, 45), p.t);
      // Five ribs per unit of s, each 0.12 wide.
      if (std::fabs(std::fmod(p.s * 5, 1.0f) - 0.5f) < 0.06f) c = Hex(30, 5, 30);  // ribs
      break;
    }
  }
  return c * light;
}

Rgb BombSkinAt(const SurfacePoint& p) {
  using namespace bomb;
  switch (static_cast<Part>(p.part)) {
    case kBall: {
      // h is the normalised sum of the light direction and a second fixed direction, used as a
      // half vector for the highlight.
      Vec3 h = Normalized(Normalized({-0.3f, 0.5f, 1.0f}) + Vec3{0.6f, 0.2f, 0.75f});
      // Back-facing normals give no gloss; the exponent 28 keeps the highlight small.
      float gloss = std::pow(std::fmax(0.0f, Dot(p.normal, h)), 28.0f);
      // Rim tint grows as the normal turns sideways: 0.15 at n.z = 0, none at |n.z| = 1.
      float rim = std::pow(1 - std::fabs(p.normal.z), 3.0f) * 0.15f;
      // The sum is not clamped here, so the gloss can push channels above 1.
      return Hex(34, 36, 52) * BakedLight(p.normal) + Rgb{0.9f, 0.9f, 1.0f} * gloss +
             Rgb{0.2f, 0.3f, 0.5f} * rim;
    }
    case kCap: {
      // Four grooves per unit of t, each darkened to 70%.
      float groove = std::fmod(p.t * 4, 1.0f) < 0.2f ? 0.7f : 1.0f;
      return Hex(160, 160, 170) * groove * BakedLight(p.normal);
    }
    case kFuse: {
      // Two cycles per unit of s + 8t, so the stripes wind around the fuse.
      float twist = 0.5f + 0.5f * std::sin((p.s + p.t * 8) * 2 * 3.14159f * 2);
      return Mix(Hex(210, 180, 120), Hex(140, 105, 60), twist) * BakedLight(p.normal);
    }
    // Unlit: pale at n.z = -1, orange at n.z = 1.
    case kSpark: return Mix(Hex(255, 250, 200), Hex(255, 140, 20), 0.5f - 0.5f * p.normal.z);
  }
  // Part ids outside the switch come out unlit magenta.
  return {1, 0, 1};
}

}  // namespace

// The hero model is built with argument 2, and only the hero passes true as Bake's third argument.
Image PaintHeroSkin(int size) { return Bake(hero::Build(2), size, true, HeroSkinAt); }
Image PaintEnemySkin(int size) { return Bake(enemy::Build(), size, false, EnemySkinAt); }
Image PaintBombSkin(int size) { return Bake(bomb::Build(), size, false, BombSkinAt); }
