#include "splash/jpeg_image.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include <jpeglib.h>

#include "splash/image_stream.h"
#include "splash/jpeg_source.h"

namespace {

char g_szLastError[JMSG_LENGTH_MAX];

void SetLastError(const char* text) {
  std::snprintf(g_szLastError, sizeof g_szLastError, "%s", text);
}

struct RecoveringErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf recovery;
};

// Replaces the library's exit(): keeps the message and returns to the decode's recovery point.
[[noreturn]] void ExitToRecovery(j_common_ptr cinfo) {
  cinfo->err->format_message(cinfo, g_szLastError);
  std::longjmp(reinterpret_cast<RecoveringErrorManager*>(cinfo->err)->recovery, 1);
}

// Each scan of a progressive picture is decoded over the whole picture: a file of thousands of
// tiny repeated scans would keep the game busy for minutes. Real pictures have about ten.
constexpr int kMaxScans = 100;

void LimitScans(j_common_ptr cinfo) {
  if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number <= kMaxScans) return;
  SetLastError("The picture has too many scans.");
  std::longjmp(reinterpret_cast<RecoveringErrorManager*>(cinfo->err)->recovery, 1);
}

uint8_t CmykChannel(int ink, int black) { return static_cast<uint8_t>(std::max(0, ink + black - 255)); }

}  // namespace

const char* CJpegImage::LastError() { return g_szLastError; }

bool CJpegImage::Load(const char* fileName) {
  CImageStream stream(fileName);
  if (!stream.OpenRead()) return false;
  bool ok = Decode(&stream);
  stream.Close();
  return ok;
}

// The library's fatal errors come back here by longjmp, so this frame and every frame between it
// and the library hold no object with a destructor.
bool CJpegImage::Decode(CImageStream* stream) {
  m_pPixels.reset();
  m_nWidth = 0;
  m_nHeight = 0;
  g_szLastError[0] = '\0';

  jpeg_decompress_struct cinfo;
  RecoveringErrorManager err;
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = ExitToRecovery;  // warnings keep the standard handling
  if (setjmp(err.recovery)) {
    jpeg_destroy_decompress(&cinfo);
    m_pPixels.reset();
    m_nWidth = 0;
    m_nHeight = 0;
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_progress_mgr progress{};
  progress.progress_monitor = LimitScans;
  cinfo.progress = &progress;
  AttachImageStream(&cinfo, stream);
  jpeg_read_header(&cinfo, TRUE);
  if (int64_t{cinfo.image_width} * cinfo.image_height > kMaxPixels) {
    SetLastError("The picture is too large.");
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_start_decompress(&cinfo);
  m_nWidth = static_cast<int>(cinfo.output_width);
  m_nHeight = static_cast<int>(cinfo.output_height);

  const size_t width = cinfo.output_width;
  JSAMPARRAY row = cinfo.mem->alloc_sarray(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                           cinfo.output_width * cinfo.output_components, 1);
  m_pPixels.reset(new (std::nothrow) uint8_t[width * cinfo.output_height * 3]);
  if (!m_pPixels) {
    SetLastError("The picture could not be loaded because of insufficient memory.");
    jpeg_destroy_decompress(&cinfo);
    m_nWidth = 0;
    m_nHeight = 0;
    return false;
  }

  uint8_t* out = m_pPixels.get();
  const J_COLOR_SPACE space = cinfo.out_color_space;
  const bool known = space == JCS_RGB || space == JCS_CMYK || space == JCS_GRAYSCALE;
  // Any other colour space reads no rows, which finishing reports as a fatal error.
  while (known && cinfo.output_scanline < cinfo.output_height) {
    jpeg_read_scanlines(&cinfo, row, 1);
    const JSAMPLE* in = row[0];
    if (space == JCS_RGB) {
      std::memcpy(out, in, width * 3);
    } else {
      for (size_t x = 0; x < width; ++x) {
        uint8_t* rgb = out + 3 * x;
        if (space == JCS_CMYK) {
          const JSAMPLE* cmyk = in + 4 * x;
          rgb[0] = CmykChannel(cmyk[0], cmyk[3]);
          rgb[1] = CmykChannel(cmyk[1], cmyk[3]);
          rgb[2] = CmykChannel(cmyk[2], cmyk[3]);
        } else {
          rgb[0] = rgb[1] = rgb[2] = in[x];
        }
      }
    }
    out += width * 3;
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}
