#pragma once
// Puppets: characters made of a few vector parts hung on a small bone hierarchy.
// A pose is a sparse set of named channels: a bone's name turns it (degrees, added to its
// rest angle), "<bone>.x"/"<bone>.y" shift it and "<bone>.sx"/"<bone>.sy" stretch it (as an
// offset from 1); any other name is a free parameter that part drawings may read (a blink,
// a glow, a wheel's turn). Channels missing from a pose are 0, so poses only name what moves.
// An animation is a list of key poses on a frame timeline; the baker eases between them.

#include <cairo.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace artgen {

class Pose {
 public:
  Pose() = default;
  Pose(std::initializer_list<std::pair<const std::string, double>> values) : channels(values) {}

  double get(const std::string& name) const;
  Pose& set(const std::string& name, double value);
  // This pose with `other`'s channels added on top (for layering a breath over a walk).
  Pose plus(const Pose& other) const;
  static Pose blend(const Pose& a, const Pose& b, double t);

  const std::map<std::string, double>& values() const { return channels; }

 private:
  std::map<std::string, double> channels;
};

struct Bone {
  std::string name;
  int parent = -1;
  double x = 0, y = 0;  // rest position in the parent's space
  double angle = 0;     // rest angle in degrees, counter-clockwise (y is up)
};

class Puppet;

// What a part drawing gets: the pose (for parameters), which side of the body the part is
// on (so one drawing serves the near and the far leg), and where the other bones are, so
// that one smooth skin can run over several bones (a tail, a neck).
struct PartContext {
  struct Pt2 {
    double x = 0, y = 0;
  };

  const Pose& pose;
  bool farSide = false;
  const Puppet* puppet = nullptr;
  const std::vector<cairo_matrix_t>* world = nullptr;
  cairo_matrix_t self{};

  // The point (x, y) of `bone`'s space, in the space of the part being drawn.
  Pt2 at(const std::string& bone, double x, double y) const;
  // The direction (radians) of `bone`'s x axis in the space of the part being drawn: a shoe
  // drawn on a shin can point along the ground whatever the knee does.
  double axisOf(const std::string& bone) const;
};

struct Part {
  int bone = 0;
  int z = 0;  // drawing order: lower first
  bool farSide = false;
  std::function<void(cairo_t*, const PartContext&)> draw;
};

class Puppet {
 public:
  int addBone(const std::string& name, const std::string& parent, double x, double y, double angle = 0);
  int bone(const std::string& name) const;  // asserts when missing
  void addPart(const std::string& bone, int z, std::function<void(cairo_t*, const PartContext&)> draw,
               bool farSide = false);
  // Draws the puppet in the current user space (y up, origin at the root's parent space).
  void render(cairo_t* cr, const Pose& pose) const;
  // A step run on every pose before drawing: inverse kinematics turning foot targets into
  // joint angles, for instance.
  void setSolver(std::function<Pose(const Pose&)> solve) { solver = std::move(solve); }
  // Where the point (x, y) of `bone` lands in puppet space for the pose (solver applied).
  PartContext::Pt2 locate(const Pose& pose, const std::string& bone, double x, double y) const;

 private:
  std::vector<cairo_matrix_t> worldMatrices(const cairo_matrix_t& base, const Pose& pose) const;

  std::vector<Bone> bones;
  std::vector<Part> parts;
  std::function<Pose(const Pose&)> solver;
};

// Two-bone inverse kinematics: the angles (degrees, counter-clockwise) of an upper and a
// lower limb of lengths l1 and l2 hung from `root` and reaching for `target`. bendSign +1
// bends the middle joint counter-clockwise of the root-to-target line, -1 the other way.
// A target out of reach is approached as far as the limb allows.
struct LimbAngles {
  double upper = 0, lower = 0;
};
LimbAngles solveLimb(double rootX, double rootY, double targetX, double targetY, double l1, double l2,
                     double bendSign);

struct Key {
  double frame = 0;
  Pose pose;
};

// How a value moves between two keys.
enum class Ease { SMOOTH, LINEAR };

struct Motion {
  int frames = 1;
  bool loop = true;  // loops wrap from the last key back to the first at frame `frames`
  Ease ease = Ease::SMOOTH;
  std::vector<Key> keys;

  Pose sample(double frame) const;
};

}  // namespace artgen
