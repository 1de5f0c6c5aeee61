// Draws the plan of level files to PNG pictures: the street, the buildings with their
// blocks, the decoration, the dinosaur's start and the spawn points, so a city can be seen
// without playing it. With --cards it bakes the city map's card of every level of a
// catalogue instead, "<folder>/<level file's name>.png" each.
//
//   levelmap <level file> <picture.png> [<level file> <picture.png> …]
//   levelmap --cards <levelinfo.plist> <folder>

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/base/Value.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Path.h"
#include "levelmap/CityCard.h"
#include "levelmap/LevelFields.h"

namespace {

using engine::Value;
using engine::ValueMap;

// Level positions count y downward from this height; the drawing code subtracts them from it to
// get y upward.
constexpr double kDesignHeight = 720;
constexpr double kScale = 0.25;  // picture pixels per map point
constexpr double kMargin = 24;

using levelfields::Point;
using levelfields::readPoint;
using levelfields::text;

struct Rgb {
  double r, g, b;
};

Rgb styleColour(const std::string& texture) {
  static const std::map<std::string, Rgb> colours = {{"brick", {0.71, 0.32, 0.23}},
                                                     {"glass", {0.37, 0.53, 0.72}},
                                                     {"concrete", {0.66, 0.64, 0.60}},
                                                     {"stucco", {0.94, 0.78, 0.40}}};
  auto found = colours.find(texture.substr(0, texture.find('_')));
  return found == colours.end() ? Rgb{0.5, 0.5, 0.5} : found->second;
}

Rgb kindColour(const std::string& kind) {
  if (kind == "human") return {0.2, 0.7, 0.3};
  if (kind == "police" || kind == "car_police" || kind == "police_helicopter") return {0.15, 0.35, 0.9};
  if (kind == "soldier" || kind == "bazooka" || kind == "jeep" || kind == "tank" || kind == "helicopter")
    return {0.35, 0.45, 0.15};
  if (kind == "rocket") return {0.9, 0.2, 0.1};
  return {0.5, 0.5, 0.5};  // cars and trucks
}

// Draws one level as a plan: the constructor takes the extent, then draw paints the street, the
// group outlines and the objects in that order, so later ones cover earlier ones. It keeps only a
// reference to the level, which must outlive it, and reads the objects, groups and bounds with
// at(), so these keys must be known to exist; main checks them first.
class Plan {
 public:
  Plan(const ValueMap& level) : level(level) {
    width = level.at("x_max").asDouble() - level.at("x_min").asDouble();
    minX = level.at("x_min").asDouble();
    top = kDesignHeight - level.at("y_min").asDouble() + 500;  // the highest the camera may see
  }

  bool draw(const std::string& file, const std::string& title) {
    const int w = static_cast<int>(width * kScale + 2 * kMargin);
    // The extra 40 pixels make room for the title. With y_min at 0, top is 1220 points, and the
    // height is 305 + 48 + 40 = 393.
    const int h = static_cast<int>(top * kScale + 2 * kMargin + 40);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr = cairo_create(surface);
    // Both sizes are set before any drawing, because py and label measure from them.
    pictureHeight = h;
    pictureWidth = w;
    // Sky.
    cairo_set_source_rgb(cr, 0.80, 0.90, 0.98);
    cairo_paint(cr);
    drawStreet();
    drawBuildings();
    drawObjects();
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 16);
    cairo_move_to(cr, kMargin, 22);
    cairo_show_text(cr, title.c_str());
    const bool written = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return written;
  }

 private:
  double px(double mapX) const { return kMargin + (mapX - minX) * kScale; }
  // Map y 0 lies kMargin above the bottom edge: in a picture 393 high, y 120 is at 393 - 24 - 30 =
  // 339.
  double py(double mapY) const { return pictureHeight - kMargin - mapY * kScale; }

  void drawStreet() {
    // The street level: the "ground" entry's y + 75.
    for (const Value& v : level.at("objects").asValueVector()) {
      const ValueMap& o = v.asValueMap();
      // An entry at y 675 gives 720 - 675 + 75 = 120. Without a "ground" entry street stays 0 and
      // the road has no height.
      if (text(o, "name") == "ground") street = kDesignHeight - readPoint(o, "position").y + 75;
    }
    cairo_set_source_rgb(cr, 0.35, 0.35, 0.38);
    cairo_rectangle(cr, px(minX), py(street), width * kScale, street * kScale);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.95, 0.85, 0.2);
    cairo_set_line_width(cr, 1.5);
    for (double x = minX; x < minX + width; x += 120) {
      // The dashes, 60 points long every 120, collect in one path and are stroked together after
      // the loop.
      cairo_move_to(cr, px(x), py(street / 2));
      cairo_line_to(cr, px(x + 60), py(street / 2));
    }
    cairo_stroke(cr);
  }

  void drawBuildings() {
    cairo_set_line_width(cr, 1);
    for (const Value& v : level.at("groups").asValueVector()) {
      const Point c = readPoint(v.asValueMap(), "position");
      const Point s = readPoint(v.asValueMap(), "size");
      cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
      // position is the group's centre, while cairo wants the top left corner. The outline lies 2
      // pixels outside the group, so the blocks painted later do not hide it.
      cairo_rectangle(cr, px(c.x - s.x / 2) - 2, py(kDesignHeight - c.y + s.y / 2) - 2, s.x * kScale + 4,
                      s.y * kScale + 4);
      cairo_stroke(cr);
    }
  }

  // x and y are map points, but radius is in pixels. The outline takes whatever line width was set
  // last.
  void marker(double x, double y, Rgb colour, double radius) {
    cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
    cairo_new_path(cr);
    cairo_arc(cr, px(x), py(y), radius, 0, 6.2832);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_stroke(cr);
  }

  void label(double x, double y, const std::string& words) {
    cairo_set_source_rgb(cr, 0.05, 0.05, 0.05);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 10);
    cairo_text_extents_t extents;
    // The width must be known before the text is placed: in a picture 798 wide, a label 50 wide
    // for a marker at pixel 760 would end at 816, so it starts at 704 instead.
    cairo_text_extents(cr, words.c_str(), &extents);
    // Labels near the right edge go to the left of their marker.
    const double left = px(x) + 6 + extents.width > pictureWidth ? px(x) - 6 - extents.width : px(x) + 6;
    cairo_move_to(cr, left, py(y) - 6);
    cairo_show_text(cr, words.c_str());
    // Drops the current point that cairo_show_text leaves behind, so the next shape starts from an
    // empty path.
    cairo_new_path(cr);
  }

  void drawObjects() {
    std::map<std::string, int> spawnsAt;  // spread labels of rules at the same spot
    for (const Value& v : level.at("objects").asValueVector()) {
      const ValueMap& o = v.asValueMap();
      const std::string name = text(o, "name");
      const Point p = readPoint(o, "position");
      const double x = p.x;
      const double y = kDesignHeight - p.y;
      if (name == "block") {
        const Rgb c = styleColour(text(o, "texture"));
        const Point size = readPoint(o, "bound_size");
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
        cairo_rectangle(cr, px(x - size.x / 2), py(y + size.y / 2), size.x * kScale, size.y * kScale);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        cairo_set_line_width(cr, 0.6);
        cairo_stroke(cr);
      } else if (name == "dino") {
        // The marker is lifted 60 points, 15 pixels, above the position, and the label a little
        // higher still.
        marker(x, y + 60, {0.9, 0.45, 0.1}, 9);
        label(x, y + 90, "dinosaur");
      } else if (name == "decoration") {
        cairo_set_source_rgb(cr, 0.25, 0.55, 0.25);
        cairo_rectangle(cr, px(x) - 2, py(y) - 10, 4, 10);
        cairo_fill(cr);
      } else if (name != "ground" && name != "street") {
        // A name not handled above counts as a spawn rule, with the name as its kind. Coordinates
        // are cut to whole points, so rules a fraction of a point apart can share a key.
        const std::string key =
            std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y));
        const int n = spawnsAt[key]++;
        // 40 / 0.25 * 0.3 is 48 points, or 12 pixels, for each earlier rule at the spot: the first
        // stays in place, the third rises 96 points.
        const double lift = 40.0 / kScale * 0.3 * n;
        marker(x, y + lift, kindColour(name), 5);
        // A missing attribute_2 counts as 1, and the label shows at least 1. A soldier rule with 3
        // here and "triger" at 1 reads "soldier x3 (drop)".
        const int count = static_cast<int>(o.count("attribute_2") ? o.at("attribute_2").asInt() : 1);
        label(x, y + lift,
              name + " x" + std::to_string(std::max(1, count)) +
                  (o.count("triger") && o.at("triger").asInt() == 1 ? " (drop)" : ""));
      }
    }
  }

  const ValueMap& level;
  cairo_t* cr = nullptr;
  double width = 0;
  double minX = 0;
  double top = 0;
  double street = 0;
  double pictureHeight = 0;
  double pictureWidth = 0;
};

}  // namespace

// The level files sit beside their catalogue; each card is named after its level file.
int bakeCards(const std::string& catalogueFile, const std::string& folder) {
  const std::string catalogue = engine::path::absolute(catalogueFile);
  // Keeps the final slash, so mapUrl can be appended directly: "/a/level/levelinfo.plist" gives
  // "/a/level/".
  const std::string levels = catalogue.substr(0, catalogue.rfind('/') + 1);
  const ValueMap info = engine::FileUtils().getValueMapFromFile(catalogue);
  auto list = info.find("levels");
  if (list == info.end()) {
    std::fprintf(stderr, "levelmap: %s is not a level catalogue (no \"levels\")\n", catalogueFile.c_str());
    return 1;
  }
  int failures = 0;
  for (const Value& entry : list->second.asValueVector()) {
    const ValueMap& level = entry.asValueMap();
    const std::string mapUrl = text(level, "mapUrl");
    const ValueMap plan = engine::FileUtils().getValueMapFromFile(levels + mapUrl);
    // "level1.plist" with the folder "out" becomes "out/level1.png". A folder inside mapUrl stays
    // in the path, and no step here creates folders, so the target must already exist.
    const std::string card = folder + "/" + mapUrl.substr(0, mapUrl.rfind('.')) + ".png";
    // The id picks the card's sky and seeds its random details; entries without one share 0.
    const int id = level.count("id") ? level.at("id").asInt() : 0;
    // The tests run left to right, so no card is drawn for an entry with no mapUrl or with an
    // empty plan. A failure is counted and the remaining cards are still baked.
    if (mapUrl.empty() || plan.empty() || !citycard::drawCard(plan, id, card)) {
      std::fprintf(stderr, "levelmap: no card for \"%s\"\n", mapUrl.c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--cards") return bakeCards(argv[2], argv[3]);
  // Pairs after the program name make argc odd, so an even count means a picture name is missing.
  if (argc < 3 || argc % 2 == 0) {
    std::fprintf(stderr, "usage: levelmap <level file> <picture.png> [...]\n");
    return 2;
  }
  int failures = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    // A relative name on the command line means the working folder, not the content folder.
    const ValueMap level = engine::FileUtils().getValueMapFromFile(engine::path::absolute(argv[i]));
    const char* missing = nullptr;
    // These are the keys Plan reads with at() without checking; a key added there belongs in this
    // list too.
    for (const char* key : {"objects", "groups", "x_min", "x_max", "y_min"}) {
      if (!level.count(key)) {
        missing = key;
        break;
      }
    }
    if (missing) {
      std::fprintf(stderr, "levelmap: %s is not a level file (no \"%s\")\n", argv[i], missing);
      ++failures;
      continue;
    }
    std::string title = argv[i];
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    title = title.substr(title.rfind('/') + 1);
    if (!Plan(level).draw(argv[i + 1], title)) ++failures;
  }
  return failures == 0 ? 0 : 1;
}
