// Baseline JPEG output through libjpeg with a fixed quality and DCT method.
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "writers.h"

namespace assetgen {

void WriteJpeg(const std::string& path, const Canvas& image, int quality) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) Die("cannot write " + path);
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, file);
  cinfo.image_width = image.width;
  cinfo.image_height = image.height;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // jpeg_set_defaults reads in_color_space, so the colour fields must be set before it, and the
  // quality must come after it or the defaults would replace it.
  jpeg_set_defaults(&cinfo);
  // TRUE keeps the quantization tables within baseline JPEG's 8-bit limit.
  jpeg_set_quality(&cinfo, quality, TRUE);
  // The integer DCT is named outright, so the output does not depend on floating-point behaviour.
  cinfo.dct_method = JDCT_ISLOW;
  jpeg_start_compress(&cinfo, TRUE);
  // One scanline buffer of three bytes a pixel, refilled for each row from top to bottom; the
  // alpha of every pixel is dropped.
  std::vector<JSAMPLE> row(size_t(image.width) * 3);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const Rgba& p = image.At(x, y);
      row[3 * x] = p.r, row[3 * x + 1] = p.g, row[3 * x + 2] = p.b;
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  // fclose is checked because buffered bytes are only flushed there.
  if (std::fclose(file) != 0) Die("cannot finish " + path);
}

}  // namespace assetgen
