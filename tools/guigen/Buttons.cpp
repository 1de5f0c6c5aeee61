// Buttons: the sliced skins every titled button is cut from, the round icon buttons, the
// cards of the control schemes and the few buttons the game builds in code.

#include <cmath>
#include <functional>
#include <string>

#include "guigen/Catalogue.h"
#include "guigen/GuiDraw.h"
#include "guigen/Icons.h"

namespace guigen {

namespace {

// Sliced skins: the layouts stretch them with borders of 36 (the bottom 44, with the lip).
constexpr int kSkinW = 120, kSkinH = 104;

struct Skin {
  const char* name;
  Tone tone;
};
const Skin kSkins[] = {{"green", tone::green}, {"orange", tone::orange}, {"blue", tone::blue},
                       {"red", tone::red},     {"yellow", tone::yellow}, {"purple", tone::purple}};

// Round buttons with a pictogram baked in, so it sinks with the face when pressed.
constexpr int kRound = 100;
constexpr double kRoundLip = 8;

using IconFn = std::function<void(cairo_t*, double cx, double cy, double s)>;

struct RoundButton {
  const char* name;
  Tone tone;
  IconFn icon;
};

void addPair(Catalogue& gui, const std::string& name, int w, int h,
             const std::function<void(cairo_t*, bool pressed)>& draw) {
  gui.frame("gui/" + name + ".png", w, h, [draw](cairo_t* cr) { draw(cr, false); });
  gui.frame("gui/" + name + "_p.png", w, h, [draw](cairo_t* cr) { draw(cr, true); });
}

void addRoundButton(Catalogue& gui, const RoundButton& b, int size = kRound, double iconScale = 0.56) {
  addPair(gui, std::string("btn_") + b.name, size, size + int(kRoundLip),
          [b, size, iconScale](cairo_t* cr, bool pressed) {
            const Rect face = drawRoundButton(cr, size, b.tone, pressed, kRoundLip);
            b.icon(cr, face.cx(), face.cy(), face.w * iconScale);
          });
}

// A small badge with a tick, for the scheme in force.
void tickBadge(cairo_t* cr, double cx, double cy, double r) {
  paint(
      cr, [=](cairo_t* c) { cairo_arc(c, cx, cy, r, 0, 2 * M_PI); }, tone::green.face, 3);
  iconCheck(cr, cx, cy, r * 1.5);
}

}  // namespace

void addButtons(Catalogue& gui) {
  for (const Skin& skin : kSkins) {
    addPair(gui, std::string("btn_") + skin.name, kSkinW, kSkinH,
            [tone = skin.tone](cairo_t* cr, bool pressed) { drawButton(cr, kSkinW, kSkinH, tone, pressed); });
  }

  const RoundButton round[] = {
      {"pause", tone::blue, iconPause},
      {"back", tone::blue, iconBack},
      {"next", tone::blue, [](cairo_t* cr, double x, double y, double s) { iconArrow(cr, x, y, s, 0); }},
      {"previous", tone::blue,
       [](cairo_t* cr, double x, double y, double s) { iconArrow(cr, x, y, s, 180); }},
      {"up", tone::blue, [](cairo_t* cr, double x, double y, double s) { iconArrow(cr, x, y, s, 270); }},
      {"down", tone::blue, [](cairo_t* cr, double x, double y, double s) { iconArrow(cr, x, y, s, 90); }},
      {"sound", tone::blue, iconSpeaker},
      {"music", tone::blue, iconNote},
      {"close", tone::red, iconCross},
      {"ok", tone::green, iconCheck},
      {"no", tone::red, iconCross},
      {"gift", tone::purple, emblemGift},
      {"rating", tone::orange, emblemStar},
  };
  for (const RoundButton& b : round) addRoundButton(gui, b);
  // The level-up button of the upgrade rows.
  addRoundButton(gui, {"plus", tone::green, iconPlus}, 52, 0.62);

  // The head-up display's action buttons: big, round and thumb-sized.
  addRoundButton(gui, {"bite", tone::red, iconJaw}, 156, 0.62);
  addRoundButton(gui, {"jump", tone::blue, iconJump}, 132, 0.6);
  // The skill button is an empty steel socket: the skill's picture shows in it when ready,
  // the recharge ring fills round it meanwhile. No lip: the screen centres the ring on the
  // button, so the socket must sit in the middle of the picture.
  addPair(gui, "btn_skill", 124, 124, [](cairo_t* cr, bool pressed) {
    const Rect face = drawRoundButton(cr, 124, Tone{ui::steel, ui::steelDark}, pressed, 0);
    cairo_new_path(cr);
    cairo_arc(cr, face.cx(), face.cy(), face.w * 0.4, 0, 2 * M_PI);
    artgen::setColour(cr, ui::slot, 0.85);
    cairo_fill_preserve(cr);
    artgen::setColour(cr, artgen::ink::outline);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  });

  // Control schemes: a card per scheme; the one in force shows its "on" picture (the
  // layouts give it as the disabled picture: the scheme in force cannot be pressed again).
  struct Scheme {
    const char* name;
    std::function<void(cairo_t*, double cx, double cy, double s)> draw;
  };
  const Scheme schemes[] = {
      {"classic",
       [](cairo_t* cr, double cx, double cy, double s) {
         iconPad(cr, cx - s * 0.28, cy, s * 0.5);
         for (double dy : {-0.14, 0.14}) {
           paint(
               cr, [=](cairo_t* c) { cairo_arc(c, cx + s * 0.3, cy + dy * s, s * 0.11, 0, 2 * M_PI); },
               dy < 0 ? tone::red.face : tone::green.face, 2.5);
         }
       }},
      {"alternative",
       [](cairo_t* cr, double cx, double cy, double s) {
         iconPad(cr, cx - s * 0.28, cy, s * 0.5);
         iconTap(cr, cx + s * 0.3, cy + s * 0.06, s * 0.5);
       }},
      {"modern",
       [](cairo_t* cr, double cx, double cy, double s) { iconSwipe(cr, cx, cy + s * 0.04, s * 0.78); }},
  };
  constexpr int kCardW = 160, kCardH = 112;
  for (const Scheme& scheme : schemes) {
    const std::string base = std::string("btn_control_") + scheme.name;
    addPair(gui, base, kCardW, kCardH, [draw = scheme.draw](cairo_t* cr, bool pressed) {
      const Rect face = drawButton(cr, kCardW, kCardH, tone::blue, pressed, 22);
      draw(cr, face.cx(), face.cy(), face.h);
    });
    gui.frame("gui/" + base + "_on.png", kCardW, kCardH, [draw = scheme.draw](cairo_t* cr) {
      const Rect face = drawButton(cr, kCardW, kCardH, tone::green, true, 22);
      draw(cr, face.cx(), face.cy(), face.h);
      tickBadge(cr, face.x + face.w - 18, face.y + 18, 14);
    });
  }

  // Buttons the screens build in code around these pictures.
  gui.picture("gui/btn_buy_dino.png", 180, 72,
              [](cairo_t* cr) { drawButton(cr, 180, 72, tone::yellow, false, 22, 8); });
  gui.picture("gui/btn_share.png", 240, 76,
              [](cairo_t* cr) { drawButton(cr, 240, 76, tone::blue, false, 24, 8); });
  gui.picture("gui/btn_share_p.png", 240, 76,
              [](cairo_t* cr) { drawButton(cr, 240, 76, tone::blue, true, 24, 8); });
}

}  // namespace guigen
