// Vectors, 4 x 4 matrices and axis-aligned boxes, on caller-owned storage. Angles are radians.
// A Matrix4 is column-major (m[4c + r]), the layout glMultMatrixf takes; its first three floats
// are the image of the x axis, which the hero and the enemies use as their heading.
#pragma once

struct Vector3 {
  float x, y, z;
};

struct Matrix4 {
  float m[16];
};

struct Box {
  float minX, minY, minZ;
  float maxX, maxY, maxZ;
};

// out = a x b; out must not be a or b, since the components are written one after the other.
void VecCross(Vector3* out, const Vector3* a, const Vector3* b);
void VecScale(Vector3* v, double s);
void VecScaled(Vector3* out, const Vector3* v, double s);  // out may be v
void VecAdd(Vector3* out, const Vector3* a, const Vector3* b);  // out may be a or b
void VecSub(Vector3* out, const Vector3* a, const Vector3* b);  // out may be a or b
double VecLength(const Vector3* v);
// Scales v to unit length; a vector shorter than 1e-7 (or NaN) is left as it is.
void VecNormalize(Vector3* v);

void MatIdentity(Matrix4* m);
// Rewrites the rotation block with Rx(a) * Ry(b) * Rz(c), each row scaled by the old diagonal.
void MatRotate(Matrix4* m, double a, double b, double c);
// out = m * p: applying out applies p first, then m. out must not be p or m.
void MatMultiply(Matrix4* out, const Matrix4* p, const Matrix4* m);

// 1 when the boxes overlap strictly on all three axes; touching boxes do not overlap.
int BoxOverlap(const Box* a, const Box* b);

// count RGB pixels into luminance-alpha pairs: luminance 255, alpha the low byte of
// trunc(-(r + g + b) * 0.33333334f), which is 256 - mean for non-black pixels and 0 for black.
void RgbToAlpha(int count, const unsigned char* rgb, unsigned char* out);
