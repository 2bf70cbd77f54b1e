// Image loading: PNG through libpng, JPEG through libjpeg, told apart by their first
// bytes; the decoded strip is cut into cells and shared by every load of the same layout.
#include "images.h"
#include "load_error.h"
#include "platform.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <jpeglib.h>
#include <map>
#include <png.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace images {
namespace {

// 64 << 20 is 64 MiB. Files are refused above it, both by their reported size and by the bytes
// actually read.
constexpr size_t kMaxFileBytes = 64u << 20;
constexpr int kMaxJpegScans = 1000;  // a progressive file can hold endless empty scans

// Loads are shared per file and layout: the game reloads a kind strip at every creation
// and recycle of an entity, and this keeps memory and time flat.
using LoadKey = std::tuple<std::string, int, int, int, int>;
// Only grows, so a handle stays valid once given; 0 is never a handle and reports failure.
std::vector<Image> table;  // handle = index + 1
// Only successful loads are entered, so a failed load is tried from scratch on every call.
std::map<LoadKey, int> loaded;

bool ReadWholeFile(const std::string& name, std::vector<unsigned char>* data, std::string* why) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    *why = FileFault(errno);
    return false;
  }
  struct stat info;
  // If fstat fails the read loop is skipped, and the fault text comes from fstat's errno.
  bool ok = ::fstat(fd, &info) == 0;
  if (ok && static_cast<uint64_t>(info.st_size) > kMaxFileBytes) {
    *why = "file too large";
    ::close(fd);
    return false;
  }
  data->clear();
  unsigned char chunk[65536];
  while (ok) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    data->insert(data->end(), chunk, chunk + n);
    // Checked while reading too, since the size fstat reported may not match what the read
    // returns.
    if (data->size() > kMaxFileBytes) {
      *why = "file too large";
      ::close(fd);
      return false;
    }
  }
  if (!ok) *why = FileFault(errno);
  ::close(fd);
  return ok;
}

bool SizeAllowed(uint32_t width, uint32_t height, std::string* why) {
  // Each side must lie in 1 to kMaxSide; a 0 x 16 image yields "image size 0 x 16 is outside 1 x 1
  // to ..." with the limits.
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
    *why = "image size " + std::to_string(width) + " x " + std::to_string(height) +
           " is outside 1 x 1 to " + std::to_string(kMaxSide) + " x " + std::to_string(kMaxSide);
    return false;
  }
  return true;
}

// Without an alpha channel, pure black is the mask colour.
uint32_t Pixel(unsigned r, unsigned g, unsigned b, unsigned a, bool has_alpha) {
  // Without alpha, (0,0,0) becomes 0x00000000, transparent, while (1,0,0) becomes 0xFF010000,
  // opaque. With alpha, the given a is kept.
  const uint32_t rgb = (r << 16) | (g << 8) | b;
  if (!has_alpha) a = rgb == 0 ? 0 : 255;
  return (static_cast<uint32_t>(a) << 24) | rgb;
}

struct PngSource {
  const unsigned char* data;
  size_t size;
  size_t offset;
  // Empty until PngError stores the message that ends decoding; DecodePng treats an empty message
  // as success.
  char error[200];
};

void PngRead(png_structp png, png_bytep out, png_size_t length) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  // Compares the bytes left against length instead of adding offset and length, so the test cannot
  // wrap.
  if (source->size - source->offset < length) png_error(png, "file is truncated");
  std::memcpy(out, source->data + source->offset, length);
  source->offset += length;
}

void PngError(png_structp png, png_const_charp message) {
  auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
  std::snprintf(source->error, sizeof source->error, "%s", message);
  // Returns control to the setjmp in DecodePng; the stored message marks the failure.
  png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

// Plain C inside: libpng leaves by longjmp, which must skip no destructor.
bool DecodePng(const std::vector<unsigned char>& data, Picture* picture, std::string* why) {
  PngSource source{data.data(), data.size(), 0, ""};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, PngError, PngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    *why = "out of memory";
    return false;
  }
  // Volatile because they change after setjmp and are read after a possible longjmp, where
  // non-volatile locals would hold indeterminate values.
  unsigned char* volatile rgba = nullptr;
  png_bytep* volatile rows = nullptr;
  volatile bool has_alpha = false;
  volatile uint32_t width = 0, height = 0;
  volatile bool too_large = false;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_set_read_fn(png, &source, PngRead);
    // Caps any single chunk's allocation at 8 MiB.
    png_set_chunk_malloc_max(png, 8u << 20);
    png_read_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
      // Marks that the size check, not bad data, raised the error, so the message reports the size
      // instead of "bad PNG data: size".
      too_large = true;
      png_error(png, "size");
    }
    const int type = png_get_color_type(png, info);
    // Decided before the transforms: an alpha colour type or a tRNS chunk counts as alpha;
    // otherwise Pixel masks pure black.
    has_alpha = (type & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    // These steps turn every PNG form into 8-bit RGBA, with 0xFF filler for opaque types, and let
    // png_read_image assemble interlaced passes.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // After the transforms each row must be exactly width * 4 bytes, the size the buffers below
    // assume.
    if (png_get_rowbytes(png, info) != size_t{width} * 4) png_error(png, "unexpected pixel layout");
    rgba = static_cast<unsigned char*>(std::malloc(size_t{width} * height * 4));
    rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
    if (!rgba || !rows) png_error(png, "out of memory");
    for (uint32_t y = 0; y < height; ++y) rows[y] = rgba + size_t{y} * width * 4;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
  }
  // rows is freed here on both paths; rgba is kept until its pixels are copied out.
  png_destroy_read_struct(&png, &info, nullptr);
  std::free(rows);
  const bool ok = source.error[0] == '\0';
  if (ok) {
    picture->width = static_cast<int>(width);
    picture->height = static_cast<int>(height);
    picture->pixels.resize(size_t{width} * height);
    for (size_t i = 0; i < picture->pixels.size(); ++i) {
      const unsigned char* p = rgba + i * 4;
      picture->pixels[i] = Pixel(p[0], p[1], p[2], p[3], has_alpha);
    }
  } else if (too_large) {
    SizeAllowed(width, height, why);
  } else {
    *why = std::string("bad PNG data: ") + source.error;
  }
  std::free(rgba);
  return ok;
}

// manager comes first so cinfo->err, which points at it, can be cast back to JpegErrors to reach
// jump and error.
struct JpegErrors {
  jpeg_error_mgr manager;
  jpeg_progress_mgr progress;
  jmp_buf jump;
  char error[JMSG_LENGTH_MAX];
};

// Replaces libjpeg's default exit: the message goes into error and control jumps back to the
// setjmp in DecodeJpeg.
void JpegExit(j_common_ptr cinfo) {
  auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
  cinfo->err->format_message(cinfo, errors->error);
  std::longjmp(errors->jump, 1);
}

// A warning means corrupt or missing data, which libjpeg would paper over with grey.
void JpegMessage(j_common_ptr cinfo, int level) {
  // Negative levels are warnings, so any warning aborts the decode like an error.
  if (level < 0) JpegExit(cinfo);
}

void JpegProgress(j_common_ptr cinfo) {
  auto* decoder = reinterpret_cast<j_decompress_ptr>(cinfo);
  // Called by libjpeg as it decodes; stops a file once its scan number passes kMaxJpegScans.
  if (decoder->input_scan_number > kMaxJpegScans) {
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    std::snprintf(errors->error, sizeof errors->error, "too many scans");
    std::longjmp(errors->jump, 1);
  }
}

bool DecodeJpeg(const std::vector<unsigned char>& data, Picture* picture, std::string* why) {
  jpeg_decompress_struct cinfo;
  JpegErrors errors;
  // Cleared first because an empty message is how success is judged afterwards.
  errors.error[0] = '\0';
  cinfo.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = JpegExit;
  errors.manager.emit_message = JpegMessage;
  errors.progress.progress_monitor = JpegProgress;
  unsigned char* volatile rgb = nullptr;
  volatile bool too_large = false;
  volatile uint32_t width = 0, height = 0;
  jpeg_create_decompress(&cinfo);
  if (setjmp(errors.jump) == 0) {
    cinfo.progress = &errors.progress;
    // Caps libjpeg's own memory use at 512 MiB.
    cinfo.mem->max_memory_to_use = 512L << 20;
    jpeg_mem_src(&cinfo, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&cinfo, TRUE);
    width = cinfo.image_width;
    height = cinfo.image_height;
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
      too_large = true;
      // Jumps without error text; too_large alone marks this failure and picks the size message.
      std::longjmp(errors.jump, 1);
    }
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    // JCS_RGB asks for three-channel output; anything else would not fit the width * 3 buffer.
    if (cinfo.output_components != 3 || cinfo.output_width != width ||
        cinfo.output_height != height) {
      std::snprintf(errors.error, sizeof errors.error, "unexpected pixel layout");
      std::longjmp(errors.jump, 1);
    }
    rgb = static_cast<unsigned char*>(std::malloc(size_t{width} * height * 3));
    if (!rgb) {
      std::snprintf(errors.error, sizeof errors.error, "out of memory");
      std::longjmp(errors.jump, 1);
    }
    // One scanline per call, each written to its own row; output_scanline counts the lines read.
    while (cinfo.output_scanline < height) {
      JSAMPROW row = rgb + size_t{cinfo.output_scanline} * width * 3;
      jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
  }
  jpeg_destroy_decompress(&cinfo);
  // too_large is tested separately because its jump leaves error empty.
  const bool ok = !too_large && errors.error[0] == '\0';
  if (ok) {
    picture->width = static_cast<int>(width);
    picture->height = static_cast<int>(height);
    picture->pixels.resize(size_t{width} * height);
    for (size_t i = 0; i < picture->pixels.size(); ++i) {
      const unsigned char* p = rgb + i * 3;
      // JPEG has no alpha, so pure black pixels become transparent through Pixel.
      picture->pixels[i] = Pixel(p[0], p[1], p[2], 255, false);
    }
  } else if (too_large) {
    SizeAllowed(width, height, why);
  } else {
    *why = std::string("bad JPEG data: ") + errors.error;
  }
  std::free(rgb);
  return ok;
}

// Cells are numbered left to right, then top to bottom; leftovers belong to none.
bool Cut(const Picture& picture, int cell_width, int cell_height, int first, int count,
         Image* image, std::string* why) {
  // Leftover columns and rows are dropped: a 100 x 70 picture in 32 x 32 cells has 3 across and 2
  // rows, so 6 whole cells.
  const int across = picture.width / cell_width;
  const int64_t whole = int64_t{across} * (picture.height / cell_height);
  // 64-bit so neither the product nor first + count can overflow; with 6 cells, first 2 and count
  // 5 need 7 and fail.
  if (whole < int64_t{first} + count) {
    *why = "holds " + std::to_string(whole) + " whole cells of " + std::to_string(cell_width) +
           " x " + std::to_string(cell_height) + ", needs " +
           std::to_string(int64_t{first} + count);
    return false;
  }
  image->cell_width = cell_width;
  image->cell_height = cell_height;
  image->cell_count = count;
  image->pixels.resize(size_t(count) * cell_width * cell_height);
  uint32_t* out = image->pixels.data();
  for (int cell = first; cell < first + count; ++cell) {
    // Cell 4 of 3 across sits at row 1, column 1: its top-left pixel is 32 * 100 + 32 into a
    // 100-wide picture.
    const uint32_t* origin = picture.pixels.data() +
                             size_t(cell / across) * cell_height * picture.width +
                             size_t(cell % across) * cell_width;
    for (int y = 0; y < cell_height; ++y, out += cell_width) {
      std::memcpy(out, origin + size_t(y) * picture.width, sizeof(uint32_t) * cell_width);
    }
  }
  return true;
}

// cell_width 0 stands for the whole picture as one cell.
int Load(const std::string& file, int cell_width, int cell_height, int first, int count) {
  // Built from the arguments as given, so a whole-picture load is cached under cell_width 0.
  const LoadKey key{file, cell_width, cell_height, first, count};
  if (auto found = loaded.find(key); found != loaded.end()) return found->second;
  std::string why;
  std::vector<unsigned char> data;
  Picture picture;
  Image image;
  // Decode runs only if the read worked; why holds the first failing step's reason.
  bool ok = ReadWholeFile(file, &data, &why) && Decode(data, &picture, &why);
  if (ok && cell_width == 0) {
    cell_width = picture.width;
    cell_height = picture.height;
  }
  // For a whole-picture load, one cell exists, so first + count must not exceed 1.
  ok = ok && Cut(picture, cell_width, cell_height, first, count, &image, &why);
  if (!ok) {
    // Records the reason and returns 0 without caching the failure.
    SetLoadError(file, why);
    return 0;
  }
  image.file = file;
  table.push_back(std::move(image));
  const int handle = static_cast<int>(table.size());
  loaded.emplace(key, handle);
  return handle;
}

}  // namespace

bool Decode(const std::vector<unsigned char>& data, Picture* picture, std::string* why) {
  static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The eight-byte PNG signature selects libpng; the JPEG start-of-image marker followed by 0xFF
  // selects libjpeg; shorter data matches neither.
  if (data.size() >= 8 && std::memcmp(data.data(), kPng, 8) == 0) {
    return DecodePng(data, picture, why);
  }
  if (data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) {
    return DecodeJpeg(data, picture, why);
  }
  *why = "not a PNG or JPEG image";
  return false;
}

const Image* Find(int handle) {
  // 0, negative or unissued handles give nullptr.
  if (handle < 1 || handle > static_cast<int>(table.size())) return nullptr;
  return &table[handle - 1];
}

}  // namespace images

// Every flags value means the default: masked and filtered.
int LoadImage(const std::string& file, int) { return images::Load(file, 0, 0, 0, 1); }

int LoadAnimImage(const std::string& file, int cellwidth, int cellheight, int firstcell,
                  int cellcount, int) {
  // Rejecting non-positive sizes keeps cell_width 0 for LoadImage's whole-picture meaning and
  // keeps Cut from dividing by zero.
  if (cellwidth <= 0 || cellheight <= 0 || firstcell < 0 || cellcount <= 0) {
    SetLoadError(file, "no cells of " + std::to_string(cellwidth) + " x " +
                           std::to_string(cellheight) + " from cell " + std::to_string(firstcell) +
                           ", count " + std::to_string(cellcount));
    return 0;
  }
  return images::Load(file, cellwidth, cellheight, firstcell, cellcount);
}
