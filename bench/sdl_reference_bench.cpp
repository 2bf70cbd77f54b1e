// Our frame drawing beside SDL's own software renderer drawing the same frame: the same
// decoded pixels, the same cells at the same places, enlarged 1.4 times with linear filtering.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <map>
#include <vector>

#include "bench_game.h"
#include "images.h"
#include "raster.h"

namespace {

struct Draw {
  int image;
  float x, y;
  int cell;
};

// Every DrawImage of one pass of the walked game at `count` entities, in the pass's order;
// the texts are left out, SDL having no font of its own.
std::vector<Draw> MakeFrame(int count) {
  const Game g = bench::Walked(count);
  std::vector<Draw> draws{{g.img_background, 0, 0, 0}};
  for (const dudes& d : EntityList) draws.push_back({d.img, d.x, d.y, d.frame});
  const auto at = [](int v) { return static_cast<float>(v); };
  draws.push_back({g.img_hero, at(g.x), at(g.y), g.frame});
  draws.push_back({g.img_clock, 0, -10, 0});
  draws.push_back({g.img_powerup, 400, -10, 0});
  draws.push_back({g.img_car, 400, 350, 0});
  draws.push_back({g.img_powerup, at(g.randx), at(g.randy), 0});
  draws.push_back({g.img_speed, at(g.randx2), at(g.randy2), 0});
  draws.push_back({g.img_receptive, at(g.receptivex), at(g.receptivey), 0});
  EntityList.clear();
  return draws;
}

// Made once per size, so both sides draw the very same frame.
const std::vector<Draw>& FrameOf(int count) {
  static std::map<int, std::vector<Draw>> frames;
  auto found = frames.find(count);
  if (found == frames.end()) found = frames.emplace(count, MakeFrame(count)).first;
  return found->second;
}

void BM_DrawFrameOurs(benchmark::State& state) {
  const std::vector<Draw>& draws = FrameOf(static_cast<int>(state.range(0)));
  SetScale(1.4f, 1.4f);
  for (auto _ : state) {
    Cls();
    for (const Draw& d : draws) DrawImage(d.image, d.x, d.y, d.cell);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(raster::Frame()[0]);
  state.counters["draws"] = static_cast<double>(draws.size());
}

// A texture per image, its cells stacked top to bottom as the image table holds them.
class SdlFrame {
 public:
  SdlFrame() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 640, 500, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
  }
  ~SdlFrame() {
    for (auto& [handle, texture] : textures_) SDL_DestroyTexture(texture);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  bool Ready() const { return renderer_ != nullptr; }

  void Copy(const Draw& d) {
    const images::Image* image = images::Find(d.image);
    SDL_Texture* texture = TextureOf(d.image, *image);
    const SDL_Rect cell{0, d.cell * image->cell_height, image->cell_width, image->cell_height};
    const SDL_FRect to{d.x, d.y, static_cast<float>(image->cell_width) * 1.4f,
                       static_cast<float>(image->cell_height) * 1.4f};
    SDL_RenderCopyF(renderer_, texture, &cell, &to);
  }
  void Clear() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  // The renderer queues its commands; this makes it draw them into the surface.
  void Finish() { SDL_RenderFlush(renderer_); }
  const void* Pixels() const { return surface_->pixels; }

 private:
  SDL_Texture* TextureOf(int handle, const images::Image& image) {
    SDL_Texture*& texture = textures_[handle];
    if (!texture) {
      const int height = image.cell_height * image.cell_count;
      texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                  image.cell_width, height);
      SDL_UpdateTexture(texture, nullptr, image.pixels.data(), image.cell_width * 4);
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    return texture;
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::map<int, SDL_Texture*> textures_;
};

void BM_DrawFrameSdlSoftware(benchmark::State& state) {
  const std::vector<Draw>& draws = FrameOf(static_cast<int>(state.range(0)));
  SdlFrame sdl;
  if (!sdl.Ready()) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  for (auto _ : state) {
    sdl.Clear();
    for (const Draw& d : draws) sdl.Copy(d);
    sdl.Finish();
  }
  benchmark::DoNotOptimize(sdl.Pixels());
  state.counters["draws"] = static_cast<double>(draws.size());
}

BENCHMARK(BM_DrawFrameOurs)->Arg(20)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawFrameSdlSoftware)->Arg(20)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
