/*
 * Free functions over Vector3, Matrix4 and Box that read caller storage, write caller storage and
 * keep no state of their own, so they may be called in any order. Products and sums are worked in
 * double and rounded to float once per component.
 */
#include "game/math3d.h"

#include <cmath>

void VecCross(Vector3* out, const Vector3* a, const Vector3* b) {
  out->x = a->y * b->z - a->z * b->y;
  out->y = a->z * b->x - a->x * b->z;
  out->z = a->x * b->y - a->y * b->x;
}

void VecScale(Vector3* v, double s) { VecScaled(v, v, s); }

// Each component reads only its own input component before it is written, which is why out may be
// v.
void VecScaled(Vector3* out, const Vector3* v, double s) {
  out->x = static_cast<float>(v->x * s);
  out->y = static_cast<float>(v->y * s);
  out->z = static_cast<float>(v->z * s);
}

void VecAdd(Vector3* out, const Vector3* a, const Vector3* b) {
  out->x = a->x + b->x;
  out->y = a->y + b->y;
  out->z = a->z + b->z;
}

void VecSub(Vector3* out, const Vector3* a, const Vector3* b) {
  out->x = a->x - b->x;
  out->y = a->y - b->y;
  out->z = a->z - b->z;
}

double VecLength(const Vector3* v) {
  // The squares are summed in double, so large float components cannot overflow before the root.
  return std::sqrt(double(v->x) * v->x + double(v->y) * v->y + double(v->z) * v->z);
}

void VecNormalize(Vector3* v) {
  double length = VecLength(v);
  // !(length >= 1e-7) also catches NaN.
  double divisor = !(length >= 1e-7) ? 1.0 : length;
  // Example: (3, 4, 0) has length 5 and becomes (0.6, 0.8, 0); below the threshold the divisor 1
  // leaves v unchanged.
  VecScale(v, 1.0 / divisor);
}

void MatIdentity(Matrix4* m) {
  // i % 5 == 0 picks 0, 5, 10 and 15, the diagonal.
  for (int i = 0; i < 16; ++i) m->m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

void MatRotate(Matrix4* m, double a, double b, double c) {
  // The old diagonal is read first because r[0], r[5] and r[10] are overwritten below; entries 3,
  // 7, 11 and 12 to 15 keep their values.
  const double s0 = m->m[0], s1 = m->m[5], s2 = m->m[10];
  const double ca = std::cos(a), sa = std::sin(a);
  const double cb = std::cos(b), sb = std::sin(b);
  const double cc = std::cos(c), sc = std::sin(c);
  float* r = m->m;
  r[0] = static_cast<float>(s0 * cb * cc);
  r[1] = static_cast<float>(s1 * (sa * sb * cc + ca * sc));
  r[2] = static_cast<float>(s2 * (sa * sc - ca * sb * cc));
  r[4] = static_cast<float>(-s0 * cb * sc);
  r[5] = static_cast<float>(s1 * (ca * cc - sa * sb * sc));
  r[6] = static_cast<float>(s2 * (ca * sb * sc + sa * cc));
  r[8] = static_cast<float>(s0 * sb);
  r[9] = static_cast<float>(-s1 * sa * cb);
  r[10] = static_cast<float>(s2 * ca * cb);
}

void MatMultiply(Matrix4* out, const Matrix4* p, const Matrix4* m) {
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      double sum = 0.0;
      // Column i of out is m applied to column i of p.
      for (int k = 0; k < 4; ++k) sum += double(m->m[4 * k + j]) * p->m[4 * i + k];
      out->m[4 * i + j] = static_cast<float>(sum);
    }
  }
}

static bool AxisOverlap(float aMin, float aMax, float bMin, float bMax) {
  float ca = (aMin + aMax) / 2, cb = (bMin + bMax) / 2;
  float ha = (aMax - aMin) / 2, hb = (bMax - bMin) / 2;
  // Touching is not overlap: [0, 1] and [1, 2] have centres 1 apart and half-widths summing to 1.
  return std::fabs(ca - cb) < ha + hb;
}

int BoxOverlap(const Box* a, const Box* b) {
  return AxisOverlap(a->minX, a->maxX, b->minX, b->maxX) &&
         AxisOverlap(a->minY, a->maxY, b->minY, b->maxY) &&
         AxisOverlap(a->minZ, a->maxZ, b->minZ, b->maxZ);
}

void RgbToAlpha(int count, const unsigned char* rgb, unsigned char* out) {
  for (int i = 0; i < count; ++i) {
    int sum = rgb[3 * i] + rgb[3 * i + 1] + rgb[3 * i + 2];
    out[2 * i] = 255;
    // Example: sum 300 gives trunc(-100.0) = -100, whose low byte is 156; sum 0 gives 0.
    out[2 * i + 1] = static_cast<unsigned char>(static_cast<int>(-sum * 0.33333334f) & 0xFF);
  }
}
