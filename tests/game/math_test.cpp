/*
 * Checks the 3D math helpers against worked values: vector normalization and in-place vector
 * arithmetic, the layout and multiplication order of 4x4 rotation matrices, strict box overlap,
 * and the RGB-to-alpha conversion. Most tests run a table of cases through the function under test
 * and compare each field with its expected value.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/math3d.h"

namespace {

// Zero, tiny and NaN inputs must come back unchanged, while (3,0,4), whose length is 5, becomes
// (0.6,0,0.8).
TEST(VecNormalize, LeavesTinyAndZeroVectorsAndScalesOthers) {
  struct Case {
    Vector3 in, out;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{1e-8f, 0, 0}, {1e-8f, 0, 0}},
      {{3, 0, 4}, {0.6f, 0, 0.8f}},
      {{NAN, 0, 0}, {NAN, 0, 0}},
  };
  for (const Case& c : cases) {
    Vector3 v = c.in;
    VecNormalize(&v);
    // NaN never compares equal to itself, so EXPECT_FLOAT_EQ would fail; a NaN case is checked
    // with isnan instead.
    if (std::isnan(c.out.x)) {
      EXPECT_TRUE(std::isnan(v.x));
    } else {
      EXPECT_FLOAT_EQ(v.x, c.out.x);
    }
    EXPECT_FLOAT_EQ(v.y, c.out.y);
    EXPECT_FLOAT_EQ(v.z, c.out.z);
  }
}

TEST(VectorOps, CrossAddSubScaleInPlace) {
  Vector3 x = {1, 0, 0}, y = {0, 1, 0}, out;
  VecCross(&out, &x, &y);
  EXPECT_EQ(out.x, 0);
  EXPECT_EQ(out.y, 0);
  EXPECT_EQ(out.z, 1);
  Vector3 a = {1, 2, 3}, b = {4, 5, 6};
  VecAdd(&a, &a, &b);  // out may alias an input
  EXPECT_EQ(a.z, 9);
  // b becomes a-b = (5,7,9)-(4,5,6) = (1,2,3), and scaling it by 2 then gives y = 4.
  VecSub(&b, &a, &b);
  EXPECT_EQ(b.x, 1);
  VecScaled(&b, &b, 2.0);
  EXPECT_EQ(b.y, 4);
  // out still holds the cross product (0,0,1) of the unit x and y axes, so its length is exactly
  // 1.
  EXPECT_DOUBLE_EQ(VecLength(&out), 1.0);
}

TEST(MatRotate, QuarterTurnAboutZMapsXToY) {
  Matrix4 m;
  MatIdentity(&m);
  MatRotate(&m, 0, 0, M_PI / 2);
  // The cosine entries use a tolerance because cos(pi/2) in floating point is not exactly zero.
  EXPECT_NEAR(m.m[0], 0, 1e-7);
  EXPECT_FLOAT_EQ(m.m[1], 1);
  EXPECT_FLOAT_EQ(m.m[4], -1);
  EXPECT_NEAR(m.m[5], 0, 1e-7);
  EXPECT_FLOAT_EQ(m.m[10], 1);
  EXPECT_EQ(m.m[15], 1);
}

TEST(MatRotate, ScalesRowsByTheOldDiagonalAndKeepsTheRest) {
  Matrix4 m;
  MatIdentity(&m);
  m.m[0] = 2;
  m.m[5] = 3;
  m.m[10] = 4;
  m.m[12] = 7;
  m.m[3] = 5;
  // A zero rotation must keep the diagonal values 2, 3, 4 and leave the other set entries (7 and
  // 5) untouched.
  MatRotate(&m, 0, 0, 0);
  EXPECT_EQ(m.m[0], 2);
  EXPECT_EQ(m.m[5], 3);
  EXPECT_EQ(m.m[10], 4);
  EXPECT_EQ(m.m[12], 7);
  EXPECT_EQ(m.m[3], 5);
}

TEST(MatMultiply, AppliesTheFirstArgumentFirst) {
  Matrix4 rot, id, out;
  MatIdentity(&rot);
  MatRotate(&rot, 0.3, 0.2, 1.1);
  MatIdentity(&id);
  MatMultiply(&out, &rot, &id);
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(out.m[i], rot.m[i]);
  MatMultiply(&out, &id, &rot);
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(out.m[i], rot.m[i]);
  // A translation p then a quarter turn m: the translated x axis ends up on y.
  Matrix4 p, m;
  MatIdentity(&p);
  p.m[12] = 1;  // translate by +x
  MatIdentity(&m);
  MatRotate(&m, 0, 0, M_PI / 2);
  MatMultiply(&out, &p, &m);
  EXPECT_NEAR(out.m[12], 0, 1e-6);
  // The +1 x translation, turned a quarter about z, lands at (0,1) in entries 12 and 13.
  EXPECT_NEAR(out.m[13], 1, 1e-6);
}

TEST(BoxOverlap, StrictOnEveryAxis) {
  struct Case {
    Box a, b;
    int expected;
  } cases[] = {
      {{0, 0, 0, 1, 1, 1}, {1, 0, 0, 2, 1, 1}, 0},     // touching faces
      {{0, 0, 0, 1, 1, 1}, {0.99f, 0, 0, 2, 1, 1}, 1},
      {{0, 0, 0, 1, 1, 1}, {0, 1, 0, 1, 2, 1}, 0},     // touching along y
      {{0, 0, 0, 1, 1, 1}, {0, 0, 1, 1, 1, 2}, 0},     // standing on top
      {{0, 0, 0, 1, 1, 1}, {0.2f, 0.2f, 0.2f, 0.8f, 0.8f, 0.8f}, 1},  // inside
      {{0, 0, 0, 1, 1, 1}, {5, 0, 0, 6, 1, 1}, 0},
  };
  for (const Case& c : cases) {
    // Each case is checked in both argument orders, so the test also requires the overlap to be
    // symmetric.
    EXPECT_EQ(BoxOverlap(&c.a, &c.b), c.expected);
    EXPECT_EQ(BoxOverlap(&c.b, &c.a), c.expected);
  }
}

TEST(RgbToAlpha, IsTwoFiftySixMinusTheMeanAndZeroForBlack) {
  const unsigned char rgb[] = {0, 0, 0, 255, 255, 255, 128, 128, 128, 1, 1, 1, 1, 1, 3, 127, 127, 127};
  unsigned char out[12];
  RgbToAlpha(6, rgb, out);
  // The alpha is 256 minus the integer mean, wrapped to a byte: mean 128 gives 128, sum 5 gives
  // mean 1 and alpha 255, and black gives 256, which wraps to 0.
  const int expectedAlpha[] = {0, 1, 128, 255, 255, 129};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(out[2 * i], 255) << i;
    EXPECT_EQ(out[2 * i + 1], expectedAlpha[i]) << i;
  }
}

TEST(RgbToAlpha, MatchesTheClosedFormForEverySum) {
  for (int sum = 0; sum <= 765; ++sum) {
    // The sum fills red first, then green, then blue; for example, 600 becomes (255,255,90).
    unsigned char rgb[3] = {static_cast<unsigned char>(std::min(sum, 255)),
                            static_cast<unsigned char>(std::min(std::max(sum - 255, 0), 255)),
                            static_cast<unsigned char>(std::max(sum - 510, 0))};
    unsigned char out[2];
    RgbToAlpha(1, rgb, out);
    EXPECT_EQ(out[1], (256 - sum / 3) % 256) << sum;
  }
}

}  // namespace
