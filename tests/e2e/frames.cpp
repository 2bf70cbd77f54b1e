// e2e-frames: compares screenshots of the real window with frames the headless back end
// wrote, over a rectangle of the stage, colour by colour (alpha is not compared).
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The pixels are packed three bytes each, row after row, with no padding, so pixel (x, y) starts
// at (y * width + x) * 3.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
};

struct Region {
  int x = 0, y = 0, width = 0, height = 0;
};

bool Load(const std::string& file, Picture* picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, file.c_str()) == 0) {
    std::fprintf(stderr, "e2e-frames: %s: %s\n", file.c_str(), image.message);
    return false;
  }
  // The format has to be set between begin and finish. That way PNG_IMAGE_SIZE sizes the buffer
  // for RGB, and the finish call converts to it whatever the file holds.
  image.format = PNG_FORMAT_RGB;
  picture->width = static_cast<int>(image.width);
  picture->height = static_cast<int>(image.height);
  picture->rgb.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 lets libpng use the packed width * 3. On failure the picture may already
  // hold a size and a buffer and should not be used.
  if (png_image_finish_read(&image, nullptr, picture->rgb.data(), 0, nullptr) == 0) {
    std::fprintf(stderr, "e2e-frames: %s: %s\n", file.c_str(), image.message);
    return false;
  }
  return true;
}

// Rejects empty or negative regions as well as overhanging ones. In a picture 640 wide, x 600 with
// width 40 fits, but width 41 does not.
bool Inside(const Picture& picture, const Region& r) {
  return r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.x + r.width <= picture.width &&
         r.y + r.height <= picture.height;
}

bool Same(const Picture& a, const Picture& b, int x, int y) {
  // Pixel (2, 1) in a picture 640 wide starts at byte (640 + 2) * 3 = 1926. The size_t cast keeps
  // large pictures from overflowing int.
  const unsigned char* pa = &a.rgb[(static_cast<size_t>(y) * a.width + x) * 3];
  const unsigned char* pb = &b.rgb[(static_cast<size_t>(y) * b.width + x) * 3];
  return pa[0] == pb[0] && pa[1] == pb[1] && pa[2] == pb[2];
}

// Pixels of the region that differ, or -1 when either picture does not hold the region.
long Differing(const Picture& a, const Picture& b, const Region& r) {
  if (!Inside(a, r) || !Inside(b, r)) return -1;
  long count = 0;
  for (int y = r.y; y < r.y + r.height; ++y)
    for (int x = r.x; x < r.x + r.width; ++x) count += Same(a, b, x, y) ? 0 : 1;
  return count;
}

// The smallest rectangle holding every differing pixel of the region; width 0 when none.
Region Bounds(const Picture& a, const Picture& b, const Region& r) {
  // Each bound starts at the opposite edge, so the first differing pixel sets all four. Right and
  // bottom are exclusive, so a lone difference at (5, 7) gives 5 7 1 1.
  int left = r.x + r.width, top = r.y + r.height, right = r.x, bottom = r.y;
  for (int y = r.y; y < r.y + r.height; ++y) {
    for (int x = r.x; x < r.x + r.width; ++x) {
      if (Same(a, b, x, y)) continue;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x + 1);
      bottom = std::max(bottom, y + 1);
    }
  }
  // With no differences, right stays at r.x and left at r.x + r.width, so the result is the
  // all-zero region.
  if (right <= left) return Region{};
  return Region{left, top, right - left, bottom - top};
}

// Each of the four fields must be a whole decimal number, so "12a" or an empty argument is
// refused. Negative values get through here, and Inside refuses them later.
bool ParseRegion(char** args, Region* r) {
  int* fields[] = {&r->x, &r->y, &r->width, &r->height};
  for (int i = 0; i < 4; ++i) {
    char* end = nullptr;
    *fields[i] = static_cast<int>(std::strtol(args[i], &end, 10));
    if (end == args[i] || *end != '\0') return false;
  }
  return true;
}

int Usage() {
  std::fprintf(
      stderr,
      "usage: e2e-frames find SHOT X Y W H REF...  (prints the first REF that matches, or\n"
      "                                             the nearest, and the pixels that differ)\n"
      "       e2e-frames diff A B X Y W H          (prints the differing pixels)\n"
      "       e2e-frames bounds A B X Y W H        (prints X Y W H around them)\n");
  // Returns 2, the same code used for unreadable files and bad regions.
  return 2;
}

// Prints the first reference that matches and 0, exit 0; else the nearest one and how many
// pixels differ there, exit 1.
int Find(const std::string& shot_file, const Region& region, int count, char** refs) {
  Picture shot;
  if (!Load(shot_file, &shot)) return 2;
  // The value -1 means nothing has been compared yet. The loop stops at the first exact match, so
  // later references are never loaded.
  long nearest = -1;
  std::string nearest_file;
  for (int i = 0; i < count && nearest != 0; ++i) {
    Picture ref;
    // A reference that cannot be read ends the whole run with 2 instead of being skipped.
    if (!Load(refs[i], &ref)) return 2;
    const long differing = Differing(shot, ref, region);
    if (differing < 0) {
      std::fprintf(stderr, "e2e-frames: the region lies outside %s or %s\n", shot_file.c_str(),
                   refs[i]);
      return 2;
    }
    // On a tie the earlier reference is kept.
    if (nearest < 0 || differing < nearest) {
      nearest = differing;
      nearest_file = refs[i];
    }
  }
  std::printf("%s %ld\n", nearest_file.c_str(), nearest);
  return nearest == 0 ? 0 : 1;
}

// Prints the count of differing pixels, or with `bounds` the rectangle around them.
int Compare(const std::string& a_file, const std::string& b_file, const Region& region,
            bool bounds) {
  Picture a, b;
  if (!Load(a_file, &a) || !Load(b_file, &b)) return 2;
  if (!Inside(a, region) || !Inside(b, region)) {
    std::fprintf(stderr, "e2e-frames: the region lies outside %s or %s\n", a_file.c_str(),
                 b_file.c_str());
    return 2;
  }
  if (bounds) {
    const Region r = Bounds(a, b, region);
    std::printf("%d %d %d %d\n", r.x, r.y, r.width, r.height);
  } else {
    std::printf("%ld\n", Differing(a, b, region));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Region region;
  const std::string command = argc > 1 ? argv[1] : "";
  // The find command needs at least one reference after the program name, the command, SHOT and
  // four region numbers, hence argc >= 8 and argc - 7 references.
  if (command == "find" && argc >= 8 && ParseRegion(argv + 3, &region))
    return Find(argv[2], region, argc - 7, argv + 7);
  // The diff and bounds commands take exactly two pictures and a region. The region is checked in
  // Compare before Bounds or Differing runs, so the -1 from Differing never reaches the output.
  if ((command == "diff" || command == "bounds") && argc == 8 && ParseRegion(argv + 4, &region))
    return Compare(argv[2], argv[3], region, command == "bounds");
  return Usage();
}
