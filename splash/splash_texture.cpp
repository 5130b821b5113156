#include <GL/gl.h>

#include "game/game.h"
#include "platform/background_work.h"
#include "splash/jpeg_image.h"
#include "world/texture_upload.h"

// Decoding the picture is a good part of the start-up, and nothing shown before the first tick
// needs it: it runs on a thread of its own, where there are threads, while the rest of the game
// is set up.
void CGame::StartSplashDecode() {
  m_splashDecode = std::async(plat::BackgroundLaunch(), [] {
    auto image = std::make_shared<CJpegImage>();
    if (!image->Load("First.jpg")) image.reset();
    return image;
  });
}

void CGame::LoadSplashTexture() {
  if (!m_splashDecode.valid()) StartSplashDecode();
  // A missing or broken picture is not reported: the title quad is then drawn without one.
  const std::shared_ptr<CJpegImage> image = m_splashDecode.get();
  const TexturePixels pixels = image ? TexturePixels{3, GL_RGB, image->Width(), image->Height(),
                                                    image->Pixels()}
                                     : TexturePixels{3, GL_RGB, 0, 0, nullptr};
  // Row 0, the top of the picture, becomes t = 0.
  MakeTexture({true, GL_CLAMP, GL_LINEAR_MIPMAP_LINEAR}, pixels, &m_texSplash);
}
