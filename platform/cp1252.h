// Windows-1252, the 8-bit code page the game stores and draws text in.
#pragma once

#include <string>

namespace plat {

// The Unicode code point of a Windows-1252 byte; 0 for the five bytes the code page leaves unused.
char32_t Cp1252ToUnicode(unsigned char byte);
// UTF-8 text as Windows-1252; characters the code page cannot hold are left out.
std::string Utf8ToCp1252(const std::string& utf8);
// Windows-1252 bytes as UTF-8.
std::string Cp1252ToUtf8(const std::string& text);

}  // namespace plat
