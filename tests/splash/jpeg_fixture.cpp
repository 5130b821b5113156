/*
 * Builds small JPEG inputs in memory with libjpeg. EncodeJpeg compresses the pixels that the
 * fixture's sample function gives, WriteFile stores the bytes, and WithRepeatedLastScan pads a
 * progressive file with extra copies of its final scan.
 */
#include "tests/splash/jpeg_fixture.h"

#include <fstream>

std::vector<uint8_t> EncodeJpeg(const JpegFixture& fixture) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // libjpeg grows this buffer itself; the bytes are copied out before the compressor is destroyed,
  // and the caller then frees the buffer.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(fixture.width);
  cinfo.image_height = static_cast<JDIMENSION>(fixture.height);
  cinfo.input_components = fixture.components;
  cinfo.in_color_space = fixture.inSpace;
  jpeg_set_defaults(&cinfo);
  jpeg_set_colorspace(&cinfo, fixture.fileSpace);
  // Runs after jpeg_set_colorspace, which sets the sampling factors again; factor 1 everywhere
  // turns chroma subsampling off.
  for (int c = 0; c < cinfo.num_components; ++c)
    cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
  jpeg_set_quality(&cinfo, 100, TRUE);
  if (fixture.progressive) jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  // libjpeg accepts a marker only between jpeg_start_compress and the first scanline.
  if (fixture.commentSize > 0) {
    std::vector<JOCTET> comment(fixture.commentSize, 'c');
    jpeg_write_marker(&cinfo, JPEG_COM, comment.data(), static_cast<unsigned>(comment.size()));
  }
  // Each call to sample must give exactly `components` values, since each pixel fills that many
  // samples of the row (16 x 3 = 48 by default).
  std::vector<JSAMPLE> row(static_cast<size_t>(fixture.width * fixture.components));
  while (cinfo.next_scanline < cinfo.image_height) {
    for (int x = 0; x < fixture.width; ++x) {
      std::vector<uint8_t> s = fixture.sample(x, static_cast<int>(cinfo.next_scanline));
      std::copy(s.begin(), s.end(), row.begin() + x * fixture.components);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::vector<uint8_t> bytes(buffer, buffer + size);
  jpeg_destroy_compress(&cinfo);
  free(buffer);
  return bytes;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> WithRepeatedLastScan(std::vector<uint8_t> bytes, int times) {
  size_t lastScan = 0;
  // The scan keeps the last FF DA pair it finds, so lastScan ends up at the start of the final
  // scan.
  for (size_t i = 0; i + 1 < bytes.size(); ++i)
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xDA) lastScan = i;  // SOS
  // The last two bytes are taken as the EOI marker; copies go in before it, so the file still ends
  // with EOI.
  const size_t end = bytes.size() - 2;                            // EOI
  const std::vector<uint8_t> scan(bytes.begin() + lastScan, bytes.begin() + end);
  for (int k = 0; k < times; ++k) bytes.insert(bytes.begin() + end, scan.begin(), scan.end());
  return bytes;
}
