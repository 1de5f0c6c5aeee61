#pragma once
// The bake: every producer registers its frames, animations and loose pictures here; `run`
// renders them on a few threads, trims and packs the frames into sheets and writes the sheet
// property lists, the page PNGs, the animation packs and the pictures into the content folder.

#include <cairo.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "artgen/Image.h"
#include "artgen/Look.h"
#include "artgen/PackWriter.h"
#include "artgen/Puppet.h"

namespace artgen {

// Draws one picture on a fresh transparent surface (device space: y down, pixels).
using DrawFn = std::function<void(cairo_t*)>;

// Where a sprite's origin sits in its untrimmed picture and which way it faces.
struct SpriteCanvas {
  int w = 64, h = 64;
  double anchorX = 0.5, anchorY = 0.5;  // the game's anchor point (y from the bottom)
  bool faceLeft = false;                // puppets are built facing right; true mirrors them
  double scale = 1.0;                   // puppet units per pixel (outlines keep their pixel width)
};

// A box the game tests against a sprite (a hit box, an attack box, a gun's pivot), in the
// sprite's own space: x right and y up from its anchor, for the unmirrored picture. Only the
// previews draw them, so the art can be checked against the game's numbers.
struct Guide {
  double x = 0, y = 0, w = 0, h = 0;
  Rgb colour;
};

struct RenderedFrame {
  std::string name;
  Image trimmed;
  IntRect trim;  // where the trimmed picture sat in the untrimmed one (y down)
  int sourceW = 0, sourceH = 0;
  double anchorX = 0.5, anchorY = 0.5;  // the anchor the game gives the sprite (y from the bottom)
};

class Bake {
 public:
  // Sheets are named by their property-list path without ".plist" ("objects", "dino/trex").
  // A splittable sheet that needs several pages becomes several property lists ("dino/trex",
  // "dino/trex_2", …); a fixed one keeps one property list and names a page per frame.
  void defineSheet(const std::string& sheet, bool splittable);
  void addFrame(const std::string& sheet, const std::string& frame, int w, int h, DrawFn draw);
  // The same for a sprite the game anchors at (anchorX, anchorY); the anchor only guides the
  // previews and the contact sheet, the game sets anchors itself.
  void addFrame(const std::string& sheet, const std::string& frame, int w, int h, double anchorX,
                double anchorY, DrawFn draw);
  // A second name for a frame already in the same sheet (same pixels, same place).
  void addAlias(const std::string& sheet, const std::string& alias, const std::string& frame);
  void addAnimation(const std::string& pack, const std::string& name, double delay,
                    std::vector<std::string> frames);
  // The pack lists this sheet (all its property lists when it splits).
  void packUsesSheet(const std::string& pack, const std::string& sheet);
  // A loose picture opened by file name ("background.png", "gui/splashscreen.png").
  void addPicture(const std::string& path, int w, int h, DrawFn draw);

  // Renders a puppet motion into `frames` frames named "<prefix>_0001.png"… and registers
  // the animation `name` with them. Returns the frame names.
  std::vector<std::string> addPuppetAnimation(const std::string& sheet, const std::string& pack,
                                              const std::string& name, const std::string& prefix,
                                              double delay, std::shared_ptr<const Puppet> puppet,
                                              const Motion& motion, const SpriteCanvas& canvas);
  // One still frame of a puppet.
  void addPuppetFrame(const std::string& sheet, const std::string& frame,
                      std::shared_ptr<const Puppet> puppet, const Pose& pose, const SpriteCanvas& canvas);

  // Frames whose name starts with `prefix` are previewed with these boxes.
  void addGuides(const std::string& prefix, std::vector<Guide> boxes);
  std::vector<Guide> guidesFor(const std::string& frame) const;

  // Renders and writes everything; returns false when a file could not be written. With an
  // empty folder the frames are only rendered.
  bool run(const std::string& outDir, int threads);

  // After `run`: every rendered frame by name (for the contact sheet and the checks).
  const RenderedFrame* frame(const std::string& name) const;
  const std::map<std::string, std::vector<PackAnimation>>& packs() const { return packAnimations; }
  const std::vector<RenderedFrame>& renderedFrames() const { return rendered; }

 private:
  struct FrameJob {
    std::string sheet, name;
    int w, h;
    double anchorX, anchorY;
    DrawFn draw;
  };
  struct PictureJob {
    std::string path;
    int w, h;
    DrawFn draw;
  };
  struct SheetDef {
    bool splittable = false;
    std::vector<std::pair<std::string, std::string>> aliases;  // alias → frame
    std::vector<std::string> plists;                           // filled by run: the property lists written
  };

  bool removeStaleFiles(const std::string& outDir);
  bool writeSheet(const std::string& outDir, const std::string& sheet, SheetDef& def,
                  std::vector<const RenderedFrame*> frames);

  std::vector<std::pair<std::string, std::vector<Guide>>> guides;
  std::map<std::string, SheetDef> sheets;
  std::vector<FrameJob> frameJobs;
  std::vector<PictureJob> pictureJobs;
  std::map<std::string, std::vector<PackAnimation>> packAnimations;
  std::map<std::string, std::vector<std::string>> packSheets;
  std::vector<RenderedFrame> rendered;
  std::vector<std::string> written;  // content-relative paths written by `run`
  std::map<std::string, size_t> renderedIndex;
};

// Draws `draw` on a fresh w×h surface and returns the pixels.
Image renderImage(int w, int h, const DrawFn& draw);
// Sets up puppet space on a fresh surface: origin at the anchor, y up, mirrored if asked.
void enterSpriteSpace(cairo_t* cr, const SpriteCanvas& canvas);

}  // namespace artgen
