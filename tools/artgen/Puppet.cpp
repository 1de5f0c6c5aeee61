/*
 * Poses a bone tree and draws the parts hung on it. Motion::sample blends two key poses into one;
 * Puppet::render passes a pose through the optional solver, turns it into one matrix per bone and
 * draws the parts by depth, each in its bone's own space. A part reaches other bones through its
 * PartContext, which points at the matrices of that one render call. Bones must be added before
 * the children and parts that name them, because names are resolved to indices at once.
 */
#include "artgen/Puppet.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>

namespace artgen {

double Pose::get(const std::string& name) const {
  auto it = channels.find(name);
  return it == channels.end() ? 0.0 : it->second;
}

Pose& Pose::set(const std::string& name, double value) {
  channels[name] = value;
  return *this;
}

Pose Pose::plus(const Pose& other) const {
  Pose out = *this;
  for (const auto& [k, v] : other.channels) out.channels[k] += v;
  return out;
}

// A channel missing on one side counts as 0 there, so it fades: with t = 0.25, 10 only in `a`
// gives 7.5 and 20 only in `b` gives 5. `t` is not clamped.
Pose Pose::blend(const Pose& a, const Pose& b, double t) {
  Pose out;
  for (const auto& [k, v] : a.channels) out.channels[k] = v + (b.get(k) - v) * t;
  for (const auto& [k, v] : b.channels)
    if (!a.channels.count(k)) out.channels[k] = v * t;
  return out;
}

int Puppet::addBone(const std::string& name, const std::string& parent, double x, double y, double angle) {
  Bone b;
  b.name = name;
  // Looking up the parent before the push gives it a lower index than its child; worldMatrices
  // depends on that to do the whole tree in one pass.
  b.parent = parent.empty() ? -1 : bone(parent);
  b.x = x;
  b.y = y;
  b.angle = angle;
  bones.push_back(b);
  return int(bones.size()) - 1;
}

int Puppet::bone(const std::string& name) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == name) return int(i);
  std::fprintf(stderr, "ART: unknown bone %s\n", name.c_str());
  assert(false && "unknown bone");
  return 0;
}

void Puppet::addPart(const std::string& boneName, int z,
                     std::function<void(cairo_t*, const PartContext&)> draw, bool farSide) {
  Part p;
  p.bone = bone(boneName);
  p.z = z;
  p.farSide = farSide;
  p.draw = std::move(draw);
  // Stable insertion keeps equal depths in the order they were added.
  auto it = parts.begin();
  while (it != parts.end() && it->z <= z) ++it;
  parts.insert(it, std::move(p));
}

std::vector<cairo_matrix_t> Puppet::worldMatrices(const cairo_matrix_t& base, const Pose& pose) const {
  std::vector<cairo_matrix_t> world(bones.size());
  for (size_t i = 0; i < bones.size(); ++i) {
    const Bone& b = bones[i];
    cairo_matrix_t m = b.parent < 0 ? base : world[size_t(b.parent)];
    // Cairo applies the latest call first, so a point is stretched, then turned, then moved into
    // the parent's space. Children start from this matrix and inherit the stretch.
    cairo_matrix_translate(&m, b.x + pose.get(b.name + ".x"), b.y + pose.get(b.name + ".y"));
    cairo_matrix_rotate(&m, (b.angle + pose.get(b.name)) * M_PI / 180.0);
    cairo_matrix_scale(&m, 1.0 + pose.get(b.name + ".sx"), 1.0 + pose.get(b.name + ".sy"));
    world[i] = m;
  }
  return world;
}

void Puppet::render(cairo_t* cr, const Pose& input) const {
  const Pose pose = solver ? solver(input) : input;
  cairo_matrix_t base;
  cairo_get_matrix(cr, &base);
  const std::vector<cairo_matrix_t> world = worldMatrices(base, pose);
  for (const Part& p : parts) {
    cairo_save(cr);
    // Replaces the matrix instead of multiplying, since `world` already contains `base`.
    cairo_set_matrix(cr, &world[size_t(p.bone)]);
    PartContext ctx{pose, p.farSide, this, &world, world[size_t(p.bone)]};
    p.draw(cr, ctx);
    cairo_restore(cr);
  }
  cairo_set_matrix(cr, &base);
}

PartContext::Pt2 Puppet::locate(const Pose& input, const std::string& boneName, double x, double y) const {
  const Pose pose = solver ? solver(input) : input;
  cairo_matrix_t base;
  cairo_matrix_init_identity(&base);
  const std::vector<cairo_matrix_t> world = worldMatrices(base, pose);
  cairo_matrix_transform_point(&world[size_t(bone(boneName))], &x, &y);
  return PartContext::Pt2{x, y};
}

PartContext::Pt2 PartContext::at(const std::string& boneName, double x, double y) const {
  // Goes through the space the matrices share: out by the other bone's matrix, back in by the
  // inverse of this part's own.
  cairo_matrix_transform_point(&(*world)[size_t(puppet->bone(boneName))], &x, &y);
  cairo_matrix_t inverse = self;
  cairo_matrix_invert(&inverse);
  cairo_matrix_transform_point(&inverse, &x, &y);
  return Pt2{x, y};
}

double PartContext::axisOf(const std::string& boneName) const {
  const Pt2 a = at(boneName, 0, 0), b = at(boneName, 1, 0);
  return std::atan2(b.y - a.y, b.x - a.x);
}

LimbAngles solveLimb(double rootX, double rootY, double targetX, double targetY, double l1, double l2,
                     double bendSign) {
  const double dx = targetX - rootX, dy = targetY - rootY;
  // Keeps the distance off both extremes, where the limb would be fully straight or folded and d,
  // a divisor below, could be 0. Both lengths must be at least 0.001, or the bounds would cross.
  const double d = std::clamp(std::hypot(dx, dy), std::fabs(l1 - l2) + 1e-3, l1 + l2 - 1e-3);
  const double toTarget = std::atan2(dy, dx);
  const double cosA = std::clamp((l1 * l1 + d * d - l2 * l2) / (2 * l1 * d), -1.0, 1.0);
  // Law of cosines: with both limbs 20 and a target 20 straight below, cosA is 0.5, so bendSign +1
  // turns the upper limb from -90 to -30 degrees, and the lower then aims at -150.
  const double upper = toTarget + bendSign * std::acos(cosA);
  const double kneeX = rootX + std::cos(upper) * l1, kneeY = rootY + std::sin(upper) * l1;
  // Aim the lower limb at the target itself; when out of reach it points the right way.
  const double lower = std::atan2(targetY - kneeY, targetX - kneeX);
  return LimbAngles{upper * 180 / M_PI, lower * 180 / M_PI};
}

// Keys must be in rising frame order, since the first span that holds the frame is taken.
Pose Motion::sample(double frame) const {
  assert(!keys.empty());
  if (keys.size() == 1) return keys[0].pose;
  auto shape = [this](double t) { return ease == Ease::LINEAR ? t : t * t * (3 - 2 * t); };
  if (loop) {
    frame = std::fmod(frame, double(frames));
    if (frame < 0) frame += frames;
    // A frame before the first key belongs to the wrap: with 20 frames and keys at 5 and 15, frame
    // 2 becomes 22 and lies 0.7 of the way from 15 to 25.
    if (frame < keys.front().frame) frame += frames;
    for (size_t i = 0; i < keys.size(); ++i) {
      const Key& a = keys[i];
      const bool last = i + 1 == keys.size();
      const double bFrame = last ? keys[0].frame + frames : keys[i + 1].frame;
      const Pose& bPose = last ? keys[0].pose : keys[i + 1].pose;
      if (frame >= a.frame && frame <= bFrame) {
        const double span = bFrame - a.frame;
        return Pose::blend(a.pose, bPose, span <= 0 ? 0 : shape((frame - a.frame) / span));
      }
    }
    return keys.back().pose;
  }
  if (frame <= keys.front().frame) return keys.front().pose;
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    const Key& a = keys[i];
    const Key& b = keys[i + 1];
    if (frame <= b.frame) {
      const double span = b.frame - a.frame;
      return Pose::blend(a.pose, b.pose, span <= 0 ? 1 : shape((frame - a.frame) / span));
    }
  }
  return keys.back().pose;
}

}  // namespace artgen
