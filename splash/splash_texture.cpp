#include <GL/gl.h>
#include <GL/glu.h>

#include "game/game.h"
#include "platform/gl_context.h"
#include "splash/jpeg_image.h"

// Decoding the picture is a good part of the start-up, and nothing shown before the first tick
// needs it: it runs on a thread of its own while the rest of the game is set up.
void CGame::StartSplashDecode() {
  m_splashDecode = std::async(std::launch::async, [] {
    auto image = std::make_shared<CJpegImage>();
    if (!image->Load("First.jpg")) image.reset();
    return image;
  });
}

void CGame::LoadSplashTexture() {
  if (!m_splashDecode.valid()) StartSplashDecode();
  // A missing or broken picture is not reported: the title quad is then drawn without one.
  const std::shared_ptr<CJpegImage> image = m_splashDecode.get();
  const bool loaded = image != nullptr;
  glGenTextures(1, &m_texSplash);
  glBindTexture(GL_TEXTURE_2D, m_texSplash);
  glEnable(GL_TEXTURE_2D);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Row 0, the top of the picture, becomes t = 0. Rows are packed; the unpack alignment is 1.
  // Without a GL context there is nothing to upload to, and GLU would crash.
  if (loaded && plat::HasCurrentContext())
    gluBuild2DMipmaps(GL_TEXTURE_2D, 3, image->Width(), image->Height(), GL_RGB, GL_UNSIGNED_BYTE,
                      image->Pixels());
}
