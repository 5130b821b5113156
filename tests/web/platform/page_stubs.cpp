// What the test pages leave out of the platform: its start (the pages have no SDL), and the
// system's fonts (their dialogs size themselves by their templates).
#include "platform/font_face.h"
#include "platform/startup.h"

namespace plat {

bool IsRunning() { return true; }

bool FontFace::Load(const std::string&, bool) { return false; }
FontFace::~FontFace() = default;
void FontFace::SetPixelSize(int) {}
int FontFace::TextWidth(const std::string&) { return 0; }

}  // namespace plat
