/*
 * Converts between Windows-1252 bytes and UTF-8 by way of Unicode code points: bytes 0x80 to 0x9F
 * go through a 32-entry table, and every other byte equals its code point. Decoding builds each
 * code point from a lead byte and its continuation bytes, then ByteForCodePoint maps it back, and
 * code points with no byte are dropped. Encoding skips the table's zero entries.
 */
#include "platform/cp1252.h"

namespace plat {
namespace {

// 0x80 to 0x9F; the rest of the code page equals Latin-1.
const char32_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int ByteForCodePoint(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (int i = 0; i < 32; ++i) {
    if (kHighControls[i] == cp && cp != 0) return 0x80 + i;
  }
  return -1;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    // The largest code point Cp1252ToUnicode can give is 0x2122, so three bytes always suffice.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

char32_t Cp1252ToUnicode(unsigned char byte) {
  return (byte >= 0x80 && byte < 0xA0) ? kHighControls[byte - 0x80] : byte;
}

std::string Utf8ToCp1252(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char lead = static_cast<unsigned char>(utf8[i]);
    // A stray continuation byte (10xxxxxx) or an invalid lead gives length 0 and is skipped.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > utf8.size()) {  // malformed: skip the byte
      ++i;
      continue;
    }
    // For length 2, 0x7F >> 2 = 0x1F keeps five bits: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += length;
    int byte = ByteForCodePoint(cp);
    if (byte >= 0) out += static_cast<char>(byte);
  }
  return out;
}

std::string Cp1252ToUtf8(const std::string& text) {
  std::string out;
  for (unsigned char byte : text) {
    char32_t cp = Cp1252ToUnicode(byte);
    if (cp != 0) AppendUtf8(out, cp);
  }
  return out;
}

}  // namespace plat
