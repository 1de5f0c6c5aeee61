/*
 * Stores drawing callbacks as jobs and turns them into files when `run` is called. The add calls
 * only record, so a callback must own whatever it still needs by then. `run` renders each frame
 * job into the slot of the same index in `rendered`, then writes sheets, pictures and animation
 * packs in that order, because a pack needs the property-list names that `writeSheet` leaves in
 * its SheetDef. Output paths gather in `written`, which `removeStaleFiles` compares at the end
 * with the previous bake's list. A problem such as a duplicate name turns the result false, but
 * the later steps still run.
 */
#include "artgen/Bake.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "artgen/PlistWriter.h"
#include "artgen/SheetPacker.h"

namespace artgen {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxPage = 2048;
// Beside the baked files: the list of what the bake wrote, for removing stale files.
constexpr const char* kWrittenList = ".artgen-files";
// extrudeEdges takes one pixel on each side of a frame, so two neighbours need at least 2 between
// them or one would overwrite the other's repeated edge.
constexpr int kPadding = 2;

// Repeats a frame's outermost pixels one pixel out into the padding around it (half the gap
// to a neighbour). A frame drawn between whole pixels samples past its edge; tiles laid edge
// to edge (the street) would otherwise show a thin see-through seam at every join.
void extrudeEdges(Image& page, int x, int y, int w, int h) {
  // An empty rectangle has no border pixels to repeat, and x + w - 1 below would point outside it.
  if (w <= 0 || h <= 0) return;
  auto at = [&](int px, int py) -> std::uint32_t& {
    return page.px[size_t(py) * size_t(page.w) + size_t(px)];
  };
  // The sides go first, since the row pass reads the pixels written here. The two tests skip a
  // side that lies on the page border.
  for (int row = y; row < y + h; ++row) {
    if (x > 0) at(x - 1, row) = at(x, row);
    if (x + w < page.w) at(x + w, row) = at(x + w - 1, row);
  }
  // Then the rows, the corners included.
  const int left = std::max(0, x - 1), right = std::min(page.w, x + w + 1);
  // The span is one pixel wider than the frame on each side. For a 4x4 frame at (10, 10) it covers
  // columns 9 to 14, and corner (9, 9) copies (9, 10), which the side pass has already filled from
  // (10, 10).
  for (int column = left; column < right; ++column) {
    if (y > 0) at(column, y - 1) = at(column, y);
    if (y + h < page.h) at(column, y + h) = at(column, y + h - 1);
  }
}

// Creates missing parent folders first, as an ofstream does not. Binary mode keeps line ends the
// same on every platform. A file that failed to open is caught by the same test as a failed write,
// because the stream stays in its failed state.
bool writeText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) {
    std::fprintf(stderr, "ART: cannot write %s\n", path.string().c_str());
    return false;
  }
  return true;
}

// Runs job(i) for i in [0, count) on `threads` threads.
void parallelFor(size_t count, int threads, const std::function<void(size_t)>& job) {
  // The workers share this counter, and each takes the next free index, so a slow job does not
  // hold up the others. Jobs finish in no fixed order and run side by side, so a job may write
  // only to data of its own index.
  std::atomic<size_t> next{0};
  auto worker = [&] {
    for (size_t i = next++; i < count; i = next++) job(i);
  };
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread works too. With `threads` at 1 or less no thread is
  // started and the jobs run here in order.
  for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (auto& t : pool) t.join();
}

std::string baseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Keeps the trailing slash, so that relativeTo's prefix test for "dino/" cannot match
// "dinosaur/x". A path without a slash gives an empty string.
std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// `target` relative to the folder of `from` (both content-relative).
std::string relativeTo(const std::string& from, const std::string& target) {
  const std::string folder = folderOf(from);
  // From "dino/a.xml", "dino/trex.plist" becomes "trex.plist" here, while "objects.plist" falls
  // through to the next line and becomes "../objects.plist".
  if (!folder.empty() && target.compare(0, folder.size(), folder) == 0) return target.substr(folder.size());
  return fs::path(target).lexically_relative(fs::path(folder.empty() ? "." : folder)).generic_string();
}

}  // namespace

// Runs on several threads at once during a bake, each call with a surface of its own. The draw
// callbacks must therefore not change state they share. On failure the result is a default Image
// and `draw` is not called.
Image renderImage(int w, int h, const DrawFn& draw) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    // Cairo refuses pictures above 32767 pixels a side (or out of memory).
    std::fprintf(stderr, "ART: cannot make a %dx%d picture: %s\n", w, h,
                 cairo_status_to_string(cairo_surface_status(s)));
    cairo_surface_destroy(s);
    return Image{};
  }
  cairo_t* cr = cairo_create(s);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
  draw(cr);
  cairo_destroy(cr);
  // Cairo may hold back drawing, so the surface must be flushed before its memory is read
  // directly.
  cairo_surface_flush(s);
  Image img;
  img.w = w;
  img.h = h;
  img.px.resize(size_t(w) * size_t(h));
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  // Cairo may pad its rows, so the stride can exceed w * 4 bytes. Copying row by row drops that
  // padding. The pixels stay in Cairo's format: 32 bits, native byte order, colour premultiplied
  // by alpha.
  for (int y = 0; y < h; ++y)
    std::memcpy(&img.px[size_t(y) * size_t(w)], data + size_t(y) * size_t(stride), size_t(w) * 4);
  cairo_surface_destroy(s);
  return img;
}

void enterSpriteSpace(cairo_t* cr, const SpriteCanvas& canvas) {
  // anchorY counts from the bottom and device rows from the top, hence 1 - anchorY. On a 64x64
  // canvas, anchor (0.5, 0.25) puts the origin at pixel (32, 48). The move comes before the scale
  // so that it is measured in pixels.
  cairo_translate(cr, canvas.anchorX * canvas.w, (1.0 - canvas.anchorY) * canvas.h);
  cairo_scale(cr, canvas.faceLeft ? -canvas.scale : canvas.scale, -canvas.scale);
}

// Calling this again for a known sheet changes only the flag; the aliases already added stay.
void Bake::defineSheet(const std::string& sheet, bool splittable) { sheets[sheet].splittable = splittable; }

void Bake::addFrame(const std::string& sheet, const std::string& frame, int w, int h, DrawFn draw) {
  addFrame(sheet, frame, w, h, 0.5, 0.5, std::move(draw));
}

void Bake::addFrame(const std::string& sheet, const std::string& frame, int w, int h, double anchorX,
                    double anchorY, DrawFn draw) {
  // `run` writes only the sheets found in `sheets`, so a frame with an undeclared sheet name would
  // be rendered but reach no file.
  assert(sheets.count(sheet) && "sheet must be defined first");
  frameJobs.push_back(FrameJob{sheet, frame, w, h, anchorX, anchorY, std::move(draw)});
}

// Only the pair is stored. The target is looked up in writeSheet, so an alias may be added before
// its frame.
void Bake::addAlias(const std::string& sheet, const std::string& alias, const std::string& frame) {
  sheets[sheet].aliases.emplace_back(alias, frame);
}

void Bake::addAnimation(const std::string& pack, const std::string& name, double delay,
                        std::vector<std::string> frames) {
  packAnimations[pack].push_back(PackAnimation{name, delay, std::move(frames)});
}

// Adding a sheet twice has no effect. The pack lists its sheets in the order they were first added
// here.
void Bake::packUsesSheet(const std::string& pack, const std::string& sheet) {
  auto& list = packSheets[pack];
  if (std::find(list.begin(), list.end(), sheet) == list.end()) list.push_back(sheet);
}

void Bake::addPicture(const std::string& path, int w, int h, DrawFn draw) {
  pictureJobs.push_back(PictureJob{path, w, h, std::move(draw)});
}

std::vector<std::string> Bake::addPuppetAnimation(const std::string& sheet, const std::string& pack,
                                                  const std::string& name, const std::string& prefix,
                                                  double delay, std::shared_ptr<const Puppet> puppet,
                                                  const Motion& motion, const SpriteCanvas& canvas) {
  std::vector<std::string> names;
  for (int i = 0; i < motion.frames; ++i) {
    char buf[256];
    std::snprintf(buf, sizeof buf, "%s_%04d.png", prefix.c_str(), i + 1);
    names.push_back(buf);
    // The motion is sampled now because it is only a reference, while the drawing happens later in
    // `run`. The callback holds its own pose and canvas and a share in the puppet, so all three
    // outlive this call.
    const Pose pose = motion.sample(i);
    addFrame(sheet, buf, canvas.w, canvas.h, canvas.anchorX, canvas.anchorY,
             [puppet, pose, canvas](cairo_t* cr) {
               enterSpriteSpace(cr, canvas);
               puppet->render(cr, pose);
             });
  }
  addAnimation(pack, name, delay, names);
  packUsesSheet(pack, sheet);
  return names;
}

// Registers no animation and links no pack. A pack that is to show this frame needs its own
// packUsesSheet call.
void Bake::addPuppetFrame(const std::string& sheet, const std::string& frame,
                          std::shared_ptr<const Puppet> puppet, const Pose& pose,
                          const SpriteCanvas& canvas) {
  addFrame(sheet, frame, canvas.w, canvas.h, canvas.anchorX, canvas.anchorY,
           [puppet, pose, canvas](cairo_t* cr) {
             enterSpriteSpace(cr, canvas);
             puppet->render(cr, pose);
           });
}

void Bake::addGuides(const std::string& prefix, std::vector<Guide> boxes) {
  guides.emplace_back(prefix, std::move(boxes));
}

// Every matching prefix adds its boxes, in the order the guides were registered. An empty prefix
// matches every frame.
std::vector<Guide> Bake::guidesFor(const std::string& frameName) const {
  std::vector<Guide> out;
  for (const auto& [prefix, boxes] : guides)
    if (frameName.compare(0, prefix.size(), prefix) == 0) out.insert(out.end(), boxes.begin(), boxes.end());
  return out;
}

// The pointer leads into `rendered` and is valid until the next `run` refills it. Aliases are not
// indexed, so asking for one gives null.
const RenderedFrame* Bake::frame(const std::string& name) const {
  auto it = renderedIndex.find(name);
  return it == renderedIndex.end() ? nullptr : &rendered[it->second];
}

bool Bake::writeSheet(const std::string& outDir, const std::string& sheet, SheetDef& def,
                      std::vector<const RenderedFrame*> frames) {
  // Sorting makes the packing order and the entry order independent of the order in which
  // producers registered their frames. From here on items[i] belongs to frames[i].
  std::sort(frames.begin(), frames.end(),
            [](const RenderedFrame* a, const RenderedFrame* b) { return a->name < b->name; });
  std::vector<PackItem> items(frames.size());
  for (size_t i = 0; i < frames.size(); ++i) {
    items[i].w = frames[i]->trimmed.w;
    items[i].h = frames[i]->trimmed.h;
  }
  const std::vector<PageSize> pages = packItems(items, kMaxPage, kPadding);
  bool ok = true;
  for (size_t i = 0; i < items.size(); ++i) {
    // A negative page marks a frame that was not placed. It is reported here and skipped when the
    // pixels are copied, and the sheet counts as failed.
    if (items[i].page < 0) {
      std::fprintf(stderr, "ART: frame %s (%dx%d) does not fit a page of sheet %s\n", frames[i]->name.c_str(),
                   items[i].w, items[i].h, sheet.c_str());
      ok = false;
    }
  }
  // Page images.
  auto pageFile = [&](size_t p) {
    // The first page has no number and the second is number 2: "objects.png", then
    // "objects_2.png".
    return p == 0 ? sheet + ".png" : sheet + "_" + std::to_string(p + 1) + ".png";
  };
  std::vector<Image> pageImages(pages.size());
  for (size_t p = 0; p < pages.size(); ++p) {
    // A page is at least one pixel each way, so that there is always a picture to write. The zero
    // fill makes the gaps between frames fully transparent.
    pageImages[p].w = std::max(1, pages[p].w);
    pageImages[p].h = std::max(1, pages[p].h);
    pageImages[p].px.assign(size_t(pageImages[p].w) * size_t(pageImages[p].h), 0u);
  }
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].page < 0) continue;
    Image& page = pageImages[size_t(items[i].page)];
    const Image& src = frames[i]->trimmed;
    for (int y = 0; y < src.h; ++y)
      std::memcpy(&page.px[size_t(items[i].y + y) * size_t(page.w) + size_t(items[i].x)],
                  &src.px[size_t(y) * size_t(src.w)], size_t(src.w) * 4);
    extrudeEdges(page, items[i].x, items[i].y, src.w, src.h);
  }
  // Listed here and not in the workers, as push_back on a shared vector is not thread-safe. Pages
  // are listed whether or not the write succeeds, so a failed page is not removed as stale
  // afterwards.
  for (size_t p = 0; p < pages.size(); ++p) written.push_back(pageFile(p));
  // One char per page, not vector<bool>, whose packed bits cannot be set from two threads at once.
  std::vector<char> pageOk(pages.size(), 1);
  parallelFor(pages.size(), 2, [&](size_t p) {
    const fs::path path = fs::path(outDir) / pageFile(p);
    fs::create_directories(path.parent_path());
    pageOk[p] = writePng(pageImages[p], path.string()) ? 1 : 0;
  });
  for (char c : pageOk) ok = ok && c;

  auto entryFor = [&](size_t i, const std::string& name) {
    const RenderedFrame* f = frames[i];
    SheetEntry e;
    e.name = name;
    e.x = items[i].x;
    e.y = items[i].y;
    e.w = f->trimmed.w;
    e.h = f->trimmed.h;
    // The offset runs from the centre of the untrimmed picture to the centre of the trimmed one,
    // with y up. For a 64x64 source trimmed to 20x20 at (10, 4), the centre is (20, 14), so the
    // offset is (-12, 18).
    e.offsetX = (f->trim.x + f->trim.w / 2.0) - f->sourceW / 2.0;
    e.offsetY = f->sourceH / 2.0 - (f->trim.y + f->trim.h / 2.0);
    e.sourceW = f->sourceW;
    e.sourceH = f->sourceH;
    return e;
  };
  std::map<std::string, size_t> byName;
  for (size_t i = 0; i < frames.size(); ++i) byName[frames[i]->name] = i;

  // Rebuilt on every call, since the packs written later list exactly what stands here.
  def.plists.clear();
  if (def.splittable) {
    // One property list per page, each a complete sheet of its own.
    for (size_t p = 0; p < pages.size(); ++p) {
      std::vector<SheetEntry> entries;
      for (size_t i = 0; i < items.size(); ++i)
        if (items[i].page == int(p)) entries.push_back(entryFor(i, frames[i]->name));
      // An alias shares its target's pixels, so it goes into the property list of the page that
      // holds the target.
      for (const auto& [alias, target] : def.aliases) {
        auto it = byName.find(target);
        if (it != byName.end() && items[it->second].page == int(p))
          entries.push_back(entryFor(it->second, alias));
      }
      const std::string plist = p == 0 ? sheet : sheet + "_" + std::to_string(p + 1);
      SheetMeta meta{baseName(pageFile(p)), pages[p].w, pages[p].h};
      // The write stands before `&& ok` so that it still happens after an earlier failure.
      ok = writeText(fs::path(outDir) / (plist + ".plist"), sheetPlist(entries, meta)) && ok;
      written.push_back(plist + ".plist");
      def.plists.push_back(plist);
    }
  } else {
    std::vector<SheetEntry> entries;
    for (size_t i = 0; i < items.size(); ++i) {
      SheetEntry e = entryFor(i, frames[i]->name);
      // The page name is given per entry only when there are several pages; with one page the
      // sheet's own meta names the picture.
      if (pages.size() > 1) e.page = baseName(pageFile(size_t(items[i].page)));
      entries.push_back(e);
    }
    for (const auto& [alias, target] : def.aliases) {
      auto it = byName.find(target);
      if (it == byName.end()) {
        std::fprintf(stderr, "ART: alias %s names missing frame %s\n", alias.c_str(), target.c_str());
        ok = false;
        continue;
      }
      SheetEntry e = entryFor(it->second, alias);
      if (pages.size() > 1) e.page = baseName(pageFile(size_t(items[it->second].page)));
      entries.push_back(e);
    }
    SheetMeta meta{baseName(pageFile(0)), pages.empty() ? 1 : pages[0].w, pages.empty() ? 1 : pages[0].h};
    ok = writeText(fs::path(outDir) / (sheet + ".plist"), sheetPlist(entries, meta)) && ok;
    written.push_back(sheet + ".plist");
    def.plists.push_back(sheet);
  }
  std::printf("artgen: %-22s %4zu frames on %zu page(s)", sheet.c_str(), frames.size(), pages.size());
  for (const PageSize& p : pages) std::printf(" %dx%d", p.w, p.h);
  std::printf("\n");
  return ok;
}

bool Bake::run(const std::string& outDir, int threads) {
  // Names must be unique across the whole game: the frame cache is global.
  std::set<std::string> seen;
  bool ok = true;
  // A duplicate does not stop the bake. Both frames are rendered, and the later one wins in
  // `renderedIndex`.
  for (const FrameJob& j : frameJobs) {
    if (!seen.insert(j.name).second) {
      std::fprintf(stderr, "ART: frame %s is defined twice\n", j.name.c_str());
      ok = false;
    }
  }

  // The vector gets its full size before the threads start, so each job fills its own slot without
  // a lock and the pointers taken into it below stay valid.
  rendered.assign(frameJobs.size(), RenderedFrame{});
  parallelFor(frameJobs.size(), threads, [&](size_t i) {
    const FrameJob& j = frameJobs[i];
    Image full = renderImage(j.w, j.h, j.draw);
    RenderedFrame& r = rendered[i];
    r.name = j.name;
    r.trim = opaqueBounds(full);
    r.trimmed = crop(full, r.trim);
    r.sourceW = j.w;
    r.sourceH = j.h;
    r.anchorX = j.anchorX;
    r.anchorY = j.anchorY;
  });
  renderedIndex.clear();
  for (size_t i = 0; i < rendered.size(); ++i) renderedIndex[rendered[i].name] = i;
  if (outDir.empty()) return ok;  // render only (the contact sheet)

  std::map<std::string, std::vector<const RenderedFrame*>> bySheet;
  for (size_t i = 0; i < frameJobs.size(); ++i) bySheet[frameJobs[i].sheet].push_back(&rendered[i]);
  // Must come before the packs, which read the `plists` filled in here. A sheet without frames
  // still gets a call, with an empty list.
  for (auto& [name, def] : sheets) ok = writeSheet(outDir, name, def, bySheet[name]) && ok;

  for (const PictureJob& p : pictureJobs) written.push_back(p.path);
  std::vector<char> picOk(pictureJobs.size(), 1);
  parallelFor(pictureJobs.size(), threads, [&](size_t i) {
    const PictureJob& p = pictureJobs[i];
    const fs::path path = fs::path(outDir) / p.path;
    fs::create_directories(path.parent_path());
    picOk[i] = writePng(renderImage(p.w, p.h, p.draw), path.string()) ? 1 : 0;
  });
  for (char c : picOk) ok = ok && c;

  for (const auto& [pack, animations] : packAnimations) {
    std::vector<std::string> sheetPaths;
    for (const std::string& sheet : packSheets[pack])
      for (const std::string& plist : sheets[sheet].plists)
        sheetPaths.push_back(relativeTo(pack, plist + ".plist"));
    // A name missing from `renderedIndex` may still be an alias, so the aliases of every sheet are
    // searched before it is reported.
    for (const PackAnimation& a : animations)
      for (const std::string& f : a.frames)
        if (!renderedIndex.count(f)) {
          bool aliased = false;
          for (const auto& [sn, def] : sheets)
            for (const auto& al : def.aliases) aliased = aliased || al.first == f;
          if (!aliased) {
            std::fprintf(stderr, "ART: animation %s names missing frame %s\n", a.name.c_str(), f.c_str());
            ok = false;
          }
        }
    ok = writeText(fs::path(outDir) / pack, animationPackXml(sheetPaths, animations)) && ok;
    written.push_back(pack);
  }
  // Comes last, when `written` is complete, and runs even if something failed before.
  return removeStaleFiles(outDir) && ok;
}

bool Bake::removeStaleFiles(const std::string& outDir) {
  // The list of what the last bake wrote: anything on it that this bake did not write again
  // (the third page of a sheet that now fits two) is removed, so no stale art is loaded.
  const fs::path listFile = fs::path(outDir) / kWrittenList;
  std::set<std::string> now(written.begin(), written.end());
  std::ifstream previous(listFile);
  for (std::string line; std::getline(previous, line);) {
    // A line with ".." in it is left alone, as it could lead out of the output folder.
    if (line.empty() || now.count(line) || line.find("..") != std::string::npos) continue;
    std::error_code error;
    // The error_code form does not throw, so a file that is already gone does not stop the bake.
    fs::remove(fs::path(outDir) / line, error);
  }
  // Closed before the same file is overwritten below. The set has sorted the names and dropped
  // duplicates, so equal bakes give an equal list.
  previous.close();
  std::string text;
  for (const std::string& f : now) text += f + "\n";
  return writeText(listFile, text);
}

}  // namespace artgen
