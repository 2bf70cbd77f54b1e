// The 640 x 500 software frame that every drawing operation writes and a back end presents.
#pragma once

#include <cstdint>

#include "images.h"

namespace raster {

constexpr int kWidth = 640;
constexpr int kHeight = 500;

uint32_t* Frame();  // 0xAARRGGBB, row by row
float ScaleX();
float ScaleY();

// False when no pixel of the cell at (x, y), enlarged by the current scale, can show on the
// stage; true may still draw nothing (a cell too thin to hold a pixel centre).
bool TouchesStage(const images::Image& image, float x, float y);

// The general path of DrawImage, for any position and scale: filters every covered pixel.
// DrawImage takes its cache instead for whole-numbered positions; both give the same pixels.
void DrawCellFiltered(const images::Image& image, int cell, float x, float y);

}  // namespace raster
