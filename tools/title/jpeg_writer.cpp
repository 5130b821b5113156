/*
 * Encodes an Image as an 8-bit RGB JPEG at the given quality using libjpeg's default settings.
 * Each row is converted through ToByte into one reused buffer and passed to libjpeg one scanline
 * at a time. Only a failed open or a failed close returns false.
 */
#include "jpeg_writer.h"

#include <cstdio>
#include <vector>

#include <jpeglib.h>

bool WriteJpeg(const std::string& path, const Image& image, int quality) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  jpeg_compress_struct cinfo;
  jpeg_error_mgr errors;
  cinfo.err = jpeg_std_error(&errors);  // a fatal error ends the tool, which fails the build
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, file);
  cinfo.image_width = static_cast<JDIMENSION>(image.width);
  cinfo.image_height = static_cast<JDIMENSION>(image.height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  // TRUE keeps the quantisation tables within baseline limits.
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<JSAMPLE> row(3 * image.width);
  // jpeg_write_scanlines advances next_scanline, so this loop ends after image.height rows.
  while (cinfo.next_scanline < cinfo.image_height) {
    for (int x = 0; x < image.width; ++x) {
      const Rgb& p = image.At(x, static_cast<int>(cinfo.next_scanline));
      row[3 * x] = ToByte(p.r);
      row[3 * x + 1] = ToByte(p.g);
      row[3 * x + 2] = ToByte(p.b);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return std::fclose(file) == 0;
}
