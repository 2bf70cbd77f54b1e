// The parked car: a small round hatchback seen from the side, front to the right.
#include "assets.h"

namespace assetgen {

namespace {

void Wheel(Canvas& car, float cx, float cy) {
  Canvas tyre(91, 50);
  FillEllipse(tyre, cx, cy, 8.5f, 8.5f, Opaque(0x26242a));
  Outline(tyre, kInk);
  Blit(car, tyre, 0, 0);
  FillEllipse(car, cx, cy, 4.5f, 4.5f, Opaque(0xb8bcc4));
  FillEllipse(car, cx, cy, 1.8f, 1.8f, Opaque(0x6a6e78));
}

}  // namespace

Canvas Car() {
  Canvas car(91, 50);
  const Rgba paint = Opaque(0x3c9ad8), shade = Opaque(0x2a70a8), glass = Opaque(0xa8dcf0);
  Canvas body(91, 50);
  // Roof and bonnet in one outline, the round nose to the right.
  FillPolygon(body, {4,  38, 3,  26, 8,  22, 20, 20, 30, 5,  40, 3,
                     62, 3,  70, 6,  80, 18, 86, 21, 89, 27, 89, 38},
              paint);
  Outline(body, kInk);
  Blit(car, body, 0, 0);
  FillRect(car, 4, 33, 85, 5, shade);
  // Windows with the door pillar between them.
  FillPolygon(car, {24, 20, 32, 7, 46, 6, 46, 20}, glass);
  FillPolygon(car, {49, 20, 49, 6, 62, 6, 68, 9, 76, 20}, glass);
  FillPolygon(car, {28, 18, 33, 9, 36, 9, 31, 18}, Opaque(0xe4f6fc));
  DrawLine(car, 47, 6, 47, 34, kInk);
  DrawLine(car, 24, 21, 24, 34, kInk);
  DrawLine(car, 23, 21, 77, 21, kInk);
  FillRect(car, 39, 24, 4, 1, kInk);
  FillRect(car, 63, 24, 4, 1, kInk);
  // Lights and bumpers.
  FillRect(car, 84, 24, 4, 4, Opaque(0xfff0a0));
  FillRect(car, 4, 25, 3, 4, Opaque(0xe03030));
  FillRect(car, 2, 36, 10, 3, Opaque(0x4a4c54));
  FillRect(car, 80, 36, 10, 3, Opaque(0x4a4c54));
  // Arches cut out of the body, then the wheels in them.
  FillEllipse(car, 22, 40, 10.5f, 10, kInk);
  FillEllipse(car, 70, 40, 10.5f, 10, kInk);
  Wheel(car, 22, 40);
  Wheel(car, 70, 40);
  TintClear(car, kInk);
  return car;
}

}  // namespace assetgen
