// The dialogs' text: glyph images copied in one piece give the very pixels that drawing each glyph
// point by point gave, and a name box takes any number of typed characters while rendering each
// glyph once. FreeType's glyph rendering is counted by standing in front of it.
#include <SDL.h>
#include <dlfcn.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/font_face.h"
#include "platform/glyph_images.h"
#include "platform/messages.h"
#include "platform/startup.h"
#include "platform/window_registry.h"
#include "tests/platform/virtual_input.h"

namespace {
int g_renders = 0;
}  // namespace

extern "C" FT_Error FT_Render_Glyph(FT_GlyphSlot slot, FT_Render_Mode mode) {
  using Render = FT_Error (*)(FT_GlyphSlot, FT_Render_Mode);
  static const Render real = reinterpret_cast<Render>(dlsym(RTLD_NEXT, "FT_Render_Glyph"));
  ++g_renders;
  return real(slot, mode);
}

namespace {

constexpr int kWidth = 160, kHeight = 24;

// A picture on its own software renderer, as a dialog's.
struct Canvas {
  Canvas() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  }
  ~Canvas() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  void Clear(Uint8 r, Uint8 g, Uint8 b) {
    SDL_SetRenderDrawColor(renderer, r, g, b, 255);
    SDL_RenderClear(renderer);
  }
  std::vector<uint8_t> Pixels() {
    SDL_RenderFlush(renderer);
    const auto* p = static_cast<const uint8_t*>(surface->pixels);
    return std::vector<uint8_t>(p, p + surface->pitch * surface->h);
  }
  SDL_Surface* surface;
  SDL_Renderer* renderer;
};

// Each glyph's coverage drawn as black points of that opacity: how the dialogs drew text before.
void DrawPointByPoint(plat::FontFace& face, SDL_Renderer* renderer, int x, int baseline,
                      const std::string& text, const SDL_Rect& clip) {
  SDL_RenderSetClipRect(renderer, &clip);
  plat::FontFace::Glyph glyph;
  for (unsigned char byte : text) {
    if (!face.Render(plat::Cp1252ToUnicode(byte), false, glyph)) continue;
    for (int gy = 0; gy < glyph.height; ++gy) {
      for (int gx = 0; gx < glyph.width; ++gx) {
        const unsigned char a = glyph.coverage[size_t(gy) * glyph.width + gx];
        if (!a) continue;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, a);
        SDL_RenderDrawPoint(renderer, x + glyph.left + gx, baseline - glyph.top + gy);
      }
    }
    x += glyph.advance;
  }
  SDL_RenderSetClipRect(renderer, nullptr);
}

struct PictureCase {
  const char* name;
  Uint8 r, g, b;  // the ground
  int x;          // the pen's start
  SDL_Rect clip;
};

const PictureCase kPictures[] = {
    {"on an edit box's white", 255, 255, 255, 3, {0, 0, kWidth, kHeight}},
    {"on a dialog's grey", 212, 208, 200, 3, {0, 0, kWidth, kHeight}},
    {"scrolled and clipped", 255, 255, 255, -17, {2, 2, kWidth - 40, kHeight - 4}},
};

TEST(DialogText, GlyphImagesGiveThePointByPointPicture) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  plat::FontFace face;
  ASSERT_TRUE(face.Load("Sans", false));
  face.SetPixelSize(13);
  // Overlapping glyphs, descenders, accents and Windows-1252's own letters.
  const std::string text = "Wj\xC4y fi \xC9l\xE8ve \x80 \x8A\x9F AVAWg|";
  for (const PictureCase& c : kPictures) {
    SCOPED_TRACE(c.name);
    Canvas before, after;
    before.Clear(c.r, c.g, c.b);
    after.Clear(c.r, c.g, c.b);
    DrawPointByPoint(face, before.renderer, c.x, face.Ascent() + 2, text, c.clip);
    plat::GlyphImages images(face, after.renderer);
    images.Draw(c.x, face.Ascent() + 2, text, c.clip);
    const std::vector<uint8_t> expected = before.Pixels(), drawn = after.Pixels();
    EXPECT_NE(expected, std::vector<uint8_t>(expected.size(), expected[0]));  // text was drawn
    ASSERT_EQ(drawn.size(), expected.size());
    size_t differing = 0;
    for (size_t i = 0; i < drawn.size(); ++i) differing += drawn[i] != expected[i];
    EXPECT_EQ(differing, 0u) << "bytes of the picture";
  }
}

// A name box over the main window: a long name typed in one go, then Enter.
TEST(DialogText, ANameBoxRendersEachGlyphOnceHoweverLongTheName) {
  std::string error;
  ASSERT_TRUE(plat::Startup(error)) << error;
  struct Main : plat::MessageHandler {
    void HandleMessage(const plat::Message&) override {}
  } main;
  const plat::WindowId mainId = plat::RegisterWindow(&main);
  plat::SetMainWindow(mainId);

  std::string typed;
  for (int i = 0; i < 1000; ++i) typed += static_cast<char>('a' + i * 7 % 26);
  struct Typist : plat::MessageHandler {
    const std::string* typed;
    int ticks = 0;
    int rendersTyping = -1;
    void HandleMessage(const plat::Message& msg) override {
      if (msg.kind != plat::MsgKind::Timer) return;
      ++ticks;
      if (ticks == 2) {
        g_renders = 0;
        for (char c : *typed) {
          SDL_Event event = {};
          event.type = SDL_TEXTINPUT;
          event.text.text[0] = c;
          SDL_PushEvent(&event);
        }
      }
      if (ticks == 3) {
        rendersTyping = g_renders;
        PushKey(SDLK_RETURN, true);
      }
      if (ticks == 200) PushKey(SDLK_ESCAPE, true);  // Enter was lost: leave by Cancel
    }
  } typist;
  typist.typed = &typed;
  const plat::WindowId typistId = plat::RegisterWindow(&typist);
  plat::SetTimer(typistId, 1, 40);

  plat::DialogTemplate dlg;
  dlg.caption = "Name";
  dlg.width = 150;
  dlg.height = 60;
  dlg.texts = {{7, 7, "Your name:"}};
  dlg.hasEdit = true;
  dlg.editX = 7;
  dlg.editY = 20;
  dlg.editWidth = 136;
  dlg.editHeight = 14;
  dlg.buttons = {{1, 50, 40, 50, 14, "OK"}};
  dlg.defaultButton = 1;
  dlg.cancelId = 2;
  const plat::DialogResult result = plat::RunDialog(dlg);
  plat::KillTimer(typistId, 1);
  plat::UnregisterWindow(typistId);
  plat::UnregisterWindow(mainId);

  EXPECT_EQ(result.command, 1);
  EXPECT_EQ(result.editText, typed);
  // Every glyph on show was rendered when the dialog first drew it; typing renders only letters
  // not seen before, once each.
  const std::set<char> letters(typed.begin(), typed.end());
  EXPECT_GE(typist.rendersTyping, 0);
  EXPECT_LE(typist.rendersTyping, static_cast<int>(letters.size()));
}

}  // namespace
