#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

namespace sfxgen {

// A breakpoint curve over time: amplitude shapes, pitch sweeps and filter sweeps.
// Before the first point it holds the first value, after the last it holds the last.
class Curve {
 public:
  struct Point {
    double time;
    double value;
  };
  // Exponential curves move through their values geometrically (all values must be
  // positive): a pitch sweep from 800 to 100 Hz then falls by equal musical steps.
  enum class Shape { Linear, Exponential };

  Curve(std::initializer_list<Point> points, Shape shape = Shape::Linear);
  Curve(std::vector<Point> points, Shape shape);
  // Implicit on purpose: a plain number reads as a flat curve in a sound design.
  Curve(double value);

  double at(double time) const;
  double endTime() const { return points.back().time; }

  // A new curve that follows f(value of this curve) at `count` evenly spaced points up to
  // endSeconds: formants that follow a jaw opening, a second voice a little sharp.
  template <typename F>
  Curve mapped(double endSeconds, F f, int count = 32) const {
    std::vector<Point> result;
    for (int i = 0; i <= count; ++i) {
      const double t = endSeconds * i / count;
      result.push_back({t, f(at(t))});
    }
    return Curve(std::move(result), Shape::Linear);
  }

 private:
  std::vector<Point> points;
  Shape shape;
};

// Attack, decay, sustain and release of a note held for a given time.
struct Adsr {
  double attack = 0.005;
  double decay = 0.1;
  double sustain = 0.7;
  double release = 0.1;

  // The level at time t of a note whose key is held for heldSeconds.
  double at(double t, double heldSeconds) const;
  double totalSeconds(double heldSeconds) const { return heldSeconds + release; }
};

// exp(−t / tau): the natural decay of a struck or plucked sound.
double decay(double t, double tau);

}  // namespace sfxgen
