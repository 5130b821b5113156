// The program's icon, drawn at build time (tools/icon): on the windows of both programs and in the
// About box. Platform-internal.
#pragma once

struct SDL_Window;
struct SDL_Renderer;

namespace plat {

struct ProgramIcon {
  int size;                    // pixels across and down
  const unsigned char* rgba;   // 8-bit RGBA, straight alpha, rows top first
};

extern const ProgramIcon kProgramIconSmall;  // 32 x 32
extern const ProgramIcon kProgramIconLarge;  // 64 x 64

// Gives `window` the icon the desktop shows in its title bar and task list.
void SetProgramIcon(SDL_Window* window);
// Draws the icon scaled into the rectangle, blended over what is there.
void DrawProgramIcon(SDL_Renderer* renderer, int x, int y, int width, int height);

}  // namespace plat
