// A picture decoded from a JPEG file into packed RGB rows, top row first.
#pragma once

#include <cstdint>
#include <memory>

class CImageStream;

class CJpegImage {
 public:
  // Larger pictures are refused before anything is decoded: the title picture needs nothing
  // near this, and a damaged header must not make the decoder allocate or run for ages.
  static constexpr int64_t kMaxPixels = int64_t{1} << 24;

  CJpegImage() = default;
  CJpegImage(const CJpegImage&) = delete;
  CJpegImage& operator=(const CJpegImage&) = delete;
  virtual ~CJpegImage() = default;

  // False when the file can't be opened (the picture is kept) or can't be decoded (the picture
  // is emptied; LastError() says why). Grayscale pictures come out as RGB like the others.
  bool Load(const char* fileName);

  int Width() const { return m_nWidth; }
  int Height() const { return m_nHeight; }
  // width x height x 3 bytes (red, green, blue) after a successful load, else null.
  const uint8_t* Pixels() const { return m_pPixels.get(); }

  // The library's message for the last failed decode; empty after a successful one.
  static const char* LastError();

 private:
  bool Decode(CImageStream* stream);

  int m_nWidth = 0;
  int m_nHeight = 0;
  std::unique_ptr<uint8_t[]> m_pPixels;
};
