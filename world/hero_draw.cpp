#include <GL/gl.h>

#include <cstdlib>
#include <vector>

#include "platform/dialogs.h"
#include "world/dib_picture.h"
#include "world/hero.h"
#include "world/mesh.h"
#include "world/texture_upload.h"

namespace {

constexpr float kBobHeight = 0.04f;
constexpr int kBobTurn = 5;  // the bob turns back once it passes this many steps from 0
constexpr float kShadowHalf = 0.25f;
constexpr float kShadowZ = 0.1f;
// No mipmaps are sampled, and the wrap stays GL's default; GL_TEXTURE_2D is already on.
constexpr TextureSampling kHeroSampling{false, 0, GL_LINEAR};

// A picture that can't be read is reported, and its texture stays 0: the hero is drawn without it.
bool ReadPicture(const char* fileName, DibPicture* picture) {
  if (LoadDibPicture(fileName, picture)) return true;
  plat::MessageBox("Can't load image", "Hero");
  return false;
}

// Upper body toward +y near the bob's middle, upright further out, toward -y at its ends.
const Mesh& PoseFor(int bob) {
  const int distance = std::abs(bob);
  if (distance <= 1) return HeroMesh[0];
  if (distance <= 3) return HeroMesh[1];
  return HeroMesh[2];
}

}  // namespace

int CHero::LoadTextures() {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glEnable(GL_TEXTURE_2D);
  DibPicture shadow;
  if (ReadPicture("Shadow.bmp", &shadow)) {
    // Luminance 255 everywhere; the picture's darkness becomes the opacity, black is transparent.
    std::vector<unsigned char> pairs(2 * static_cast<size_t>(shadow.width) * shadow.height);
    RgbToAlpha(shadow.width * shadow.height, shadow.rgb.data(), pairs.data());
    MakeTexture(kHeroSampling, {2, GL_LUMINANCE_ALPHA, shadow.width, shadow.height, pairs.data()},
                &m_texShadow);
  }
  DibPicture skin;
  if (ReadPicture("Hero.bmp", &skin))
    MakeTexture(kHeroSampling, {3, GL_RGB, skin.width, skin.height, skin.rgb.data()}, &m_texHero);
  return 1;
}

void CHero::Draw() {
  ClampToBoard();
  UpdateBaseZ();
  glDisable(GL_LIGHTING);
  glEnable(GL_TEXTURE_2D);
  glPushMatrix();
  if (m_bJumping == 1) {
    // The bob stands still in the air.
    AdvanceJump();
    glTranslatef(m_vPos.x, m_vPos.y, m_vPos.z);
  } else {
    // Only the drawn model bobs; the stored height stays at rest.
    m_vPos.z = m_fBaseZ;
    glTranslatef(m_vPos.x, m_vPos.y, m_fBaseZ + g_nBob * kBobHeight);
    if (std::abs(g_nBob) > kBobTurn) g_nBobStep = -g_nBobStep;
    g_nBob += g_nBobStep;
  }
  glBindTexture(GL_TEXTURE_2D, m_texHero);
  glMultMatrixf(m_orient.m);
  DrawMesh(PoseFor(g_nBob));
  glPopMatrix();

  // A soft blob flat under the hero, not turned with it: dark grey, its opacity the texture's.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glAlphaFunc(GL_GREATER, 0.0001f);
  glEnable(GL_ALPHA_TEST);
  glPushMatrix();
  glTranslatef(m_vPos.x, m_vPos.y, 0.0f);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glDisable(GL_LIGHTING);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, m_texShadow);
  glColor4f(0.1f, 0.1f, 0.1f, 0.99f);
  static const GLfloat kCorners[4][4] = {{0, 0, kShadowHalf, kShadowHalf},
                                         {1, 0, kShadowHalf, -kShadowHalf},
                                         {1, 1, -kShadowHalf, -kShadowHalf},
                                         {0, 1, -kShadowHalf, kShadowHalf}};
  glBegin(GL_QUADS);
  for (const auto& corner : kCorners) {
    glTexCoord2f(corner[0], corner[1]);
    glVertex3f(corner[2], corner[3], kShadowZ);
  }
  glEnd();
  glPopMatrix();
  glDisable(GL_BLEND);
  glDisable(GL_ALPHA_TEST);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
}
