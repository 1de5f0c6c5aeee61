// Effects: the muzzle flashes (small for guns, large for the bazooka and the tank), the hit
// flash where an enemy projectile lands, the Acrocanthosaurus's shock wave and the sheriff's
// floating label and arrow. All centred on their canvas, the game's default anchor.

#include <cmath>
#include <string>
#include <vector>

#include "artgen/Bake.h"
#include "artgen/Content.h"
#include "artgen/Draw.h"
#include "artgen/Glow.h"
#include "artgen/StrokeFont.h"

namespace artgen {

namespace {

constexpr const char* kSheet = "objects";
constexpr const char* kPack = "objects.xml";

// A muzzle flash of `size` pixels, frame 0 the brightest.
void drawMuzzleFlash(cairo_t* cr, double size, int frame, bool heavy) {
  const double c = size / 2, k = frame == 0 ? 1.0 : (frame == 1 ? 0.8 : 0.5);
  const double r1 = c * 0.95 * k, r0 = c * 0.38 * k;
  drawGlow(cr, c, c, c * k, paint::fireHot, paint::fire, 0.8);
  paintFlat(
      cr, [&](cairo_t* p) { starPath(p, c, c, r0, r1, heavy ? 9 : 7, frame * 0.35); }, paint::fire,
      weight::detail);
  paintFlat(
      cr, [&](cairo_t* p) { starPath(p, c, c, r0 * 0.7, r1 * 0.66, heavy ? 9 : 7, frame * 0.35 + 0.2); },
      paint::fireHot);
  paintFlat(
      cr, [&](cairo_t* p) { ellipsePath(p, c, c, r0 * 0.8, r0 * 0.8); }, ink::white);
  if (heavy && frame >= 1) {
    // Smoke rolling out of a heavy shot.
    for (int i = 0; i < 5; ++i) {
      const double a = i * 2 * M_PI / 5 + 0.4, d = c * (0.45 + 0.12 * frame);
      paintShape(
          cr,
          [&](cairo_t* p) { ellipsePath(p, c + std::cos(a) * d, c + std::sin(a) * d, c * 0.22, c * 0.2); },
          hex(0xcfc8bf), weight::detail, 0.6);
    }
  }
}

// The flash where a projectile hits: a burst, a ring, sparks and a puff of smoke.
void drawHitFlash(cairo_t* cr, double size, int frame) {
  const double c = size / 2;
  const double t = frame / 4.0;
  if (frame <= 1) drawGlow(cr, c, c, c * (0.7 + 0.3 * t), paint::fireHot, paint::fire, 1 - t * 0.5);
  if (frame <= 2)
    paintFlat(
        cr, [&](cairo_t* p) { starPath(p, c, c, c * (0.25 + 0.2 * t), c * (0.6 + 0.3 * t), 8, frame * 0.3); },
        frame == 0 ? ink::white : paint::fireHot, weight::detail);
  if (frame >= 1) {
    strokeInk(
        cr, [&](cairo_t* p) { ellipsePath(p, c, c, c * (0.4 + 0.5 * t), c * (0.4 + 0.5 * t)); },
        3.0 * (1.2 - t), ink::white, 0.9 - 0.6 * t);
    for (int i = 0; i < 6; ++i) {
      const double a = i * M_PI / 3 + 0.3, d0 = c * (0.35 + 0.5 * t), d1 = d0 + c * 0.18;
      strokeInk(
          cr,
          [&](cairo_t* p) {
            cairo_move_to(p, c + std::cos(a) * d0, c + std::sin(a) * d0);
            cairo_line_to(p, c + std::cos(a) * d1, c + std::sin(a) * d1);
          },
          2.2, paint::fireHot, 1 - t * 0.7);
    }
  }
  if (frame >= 2) {
    for (int i = 0; i < 4; ++i) {
      const double a = i * M_PI / 2 + 0.8, d = c * 0.3 * t;
      paintShape(
          cr,
          [&](cairo_t* p) {
            ellipsePath(p, c + std::cos(a) * d, c + std::sin(a) * d - c * 0.1 * t, c * 0.26, c * 0.24);
          },
          hex(0x8a8290), weight::detail, 0.5);
    }
  }
}

// The shock wave: a crescent bulging to the left (the way it travels), with a lighter
// inner wave; the game anchors it at the middle of its left edge.
void drawSonic(cairo_t* cr, int w, int h) {
  auto wave = [&](double inset, double thick) {
    return [=](cairo_t* p) {
      const double cy = h / 2.0;
      cairo_move_to(p, w - 8 - inset, 6 + inset);
      cairo_curve_to(p, 6 + inset, 6 + inset, 6 + inset, h - 6 - inset, w - 8 - inset, h - 6 - inset);
      cairo_curve_to(p, 6 + inset + thick, h - 14 - inset, 6 + inset + thick, 14 + inset, w - 8 - inset,
                     6 + inset);
      cairo_close_path(p);
      (void)cy;
    };
  };
  paintFlat(cr, wave(0, 26), hex(0xbfefff), weight::small, 0.7);
  paintFlat(cr, wave(6, 14), ink::white, 0, 0.9);
  paintFlat(cr, wave(22, 10), hex(0xbfefff), weight::detail, 0.6);
}

void drawSheriffLabel(cairo_t* cr, int frame) {
  const double pulse = frame == 0 ? 0 : (frame == 1 ? 0.5 : 1.0);
  const double w = 100, h = 40;
  drawGlow(cr, w / 2, h / 2, 52, hex(0xfff3b0), paint::gold, 0.35 + 0.3 * pulse);
  paintShape(
      cr, [&](cairo_t* p) { roundRectPath(p, 5, 8, w - 10, h - 16, 8); },
      mix(hex(0xc8352f), hex(0xe8503f), pulse), weight::small);
  Lettering l;
  l.height = 12;
  l.outline = 2;
  l.weight = 0.26;
  l.fill = mix(ink::white, hex(0xfff3b0), pulse);
  drawTextCentred(cr, "SHERIFF", w / 2, 26, l);
}

void drawSheriffPointer(cairo_t* cr, int frame) {
  const double s = 1.0 + 0.08 * frame;
  cairo_translate(cr, 16, 20);
  cairo_scale(cr, s, s);
  paintShape(
      cr,
      [](cairo_t* p) {
        polyPath(p, {{-7, -16}, {7, -16}, {7, -2}, {13, -2}, {0, 14}, {-13, -2}, {-7, -2}});
      },
      hex(0xf2c23a), weight::small);
}

std::string numbered(const std::string& prefix, int i) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%s_%04d.png", prefix.c_str(), i + 1);
  return buf;
}

}  // namespace

void addEffects(Bake& bake) {
  bake.defineSheet(kSheet, false);
  bake.packUsesSheet(kPack, kSheet);
  for (int heavy = 0; heavy < 2; ++heavy) {
    const std::string name = heavy ? "bullet_flash_2" : "bullet_flash";
    const int size = heavy ? 84 : 44;
    std::vector<std::string> frames;
    for (int f = 0; f < 3; ++f) {
      frames.push_back(numbered(name, f));
      bake.addFrame(kSheet, frames.back(), size, size,
                    [f, size, heavy](cairo_t* cr) { drawMuzzleFlash(cr, size, f, heavy); });
    }
    bake.addAnimation(kPack, name, 0.04, frames);
  }
  std::vector<std::string> hit;
  for (int f = 0; f < 5; ++f) {
    hit.push_back(numbered("bullet_explode", f));
    bake.addFrame(kSheet, hit.back(), 72, 72, [f](cairo_t* cr) { drawHitFlash(cr, 72, f); });
  }
  bake.addAnimation(kPack, "bullet_explode", 0.05, hit);

  bake.addFrame(kSheet, "sonic.png", 90, 180, 0.0, 0.5, [](cairo_t* cr) { drawSonic(cr, 90, 180); });

  // The label and the arrow: their first frame is the sprite the game creates.
  const std::vector<std::string> label = {"sheriff_text.png", "sheriff_text_2.png", "sheriff_text_3.png"};
  for (int f = 0; f < 3; ++f)
    bake.addFrame(kSheet, label[size_t(f)], 100, 40, [f](cairo_t* cr) { drawSheriffLabel(cr, f); });
  bake.addAnimation(kPack, "sheriff_text", 0.15, {label[0], label[1], label[2], label[1]});
  const std::vector<std::string> arrow = {"sheriff_pointer.png", "sheriff_pointer_2.png",
                                          "sheriff_pointer_3.png"};
  for (int f = 0; f < 3; ++f)
    bake.addFrame(kSheet, arrow[size_t(f)], 40, 46, [f](cairo_t* cr) {
      cairo_translate(cr, 4, 3);  // the pulsing arrow grows; keep it off the edges
      drawSheriffPointer(cr, f);
    });
  bake.addAnimation(kPack, "sheriff_pointer", 0.12, {arrow[0], arrow[1], arrow[2], arrow[1]});
}

}  // namespace artgen
