// PNG output through libpng with fixed compression and filter settings.
#include <png.h>

#include <cstdio>

#include "writers.h"

namespace assetgen {

void WritePng(const std::string& path, const Canvas& image) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) Die("cannot write " + path);
  // The struct is created with no custom error or warning handlers.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // Because || short-circuits, setjmp only runs when both structs exist. A later libpng error
  // jumps back here and ends the run.
  if (!png || !info || setjmp(png_jmpbuf(png))) Die("libpng failed on " + path);
  png_init_io(png, file);
  // Compression level, strategy and filters are all fixed, so the output depends only on the
  // pixels and the libraries.
  png_set_compression_level(png, 9);
  png_set_compression_strategy(png, 0);
  png_set_filter(png, 0, PNG_ALL_FILTERS);
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    // Row y starts y * width pixels into the flat, row-major pixel array. The cast needs each Rgba
    // to be four bytes in r, g, b, a order.
    auto row = reinterpret_cast<png_const_bytep>(&image.pixels[size_t(y) * image.width]);
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (std::fclose(file) != 0) Die("cannot finish " + path);
}

}  // namespace assetgen
