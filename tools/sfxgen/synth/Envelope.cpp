/*
 * Evaluates the time curves, note envelopes and decays that shape sounds. A Curve is checked by
 * assertions when built from points, and at relies on what they check: at least one point, in time
 * order, with positive values if exponential.
 */
#include "synth/Envelope.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

namespace sfxgen {

Curve::Curve(std::initializer_list<Point> points, Shape shape) : Curve(std::vector<Point>(points), shape) {}

// The parameter hides the member and has been moved from, so the checks must go through
// this->points.
Curve::Curve(std::vector<Point> points, Shape shape) : points(std::move(points)), shape(shape) {
  assert(!this->points.empty());
  assert(std::is_sorted(this->points.begin(), this->points.end(),
                        [](const Point& a, const Point& b) { return a.time < b.time; }));
  if (shape == Shape::Exponential) {
    for (const Point& point : this->points) {
      assert(point.value > 0.0);
      (void)point;
    }
  }
}

Curve::Curve(double value) : points{{0.0, value}}, shape(Shape::Linear) {}

double Curve::at(double time) const {
  if (time <= points.front().time) {
    return points.front().value;
  }
  if (time >= points.back().time) {
    return points.back().value;
  }
  // The early returns guarantee a point on each side. b is strictly later than time, so the
  // division is never by zero, even where two points share a time.
  const auto after = std::upper_bound(points.begin(), points.end(), time,
                                      [](double t, const Point& point) { return t < point.time; });
  const Point& b = *after;
  const Point& a = *(after - 1);
  const double fraction = (time - a.time) / (b.time - a.time);
  // Halfway from 800 to 100 this gives about 283, where the linear form gives 450.
  if (shape == Shape::Exponential) {
    return a.value * std::pow(b.value / a.value, fraction);
  }
  return a.value + (b.value - a.value) * fraction;
}

// Zero attack, decay or release skips its branch, so nothing divides by zero. With the defaults, a
// key let go at 0.055 s releases from 0.85.
double Adsr::at(double t, double heldSeconds) const {
  auto held = [this](double time) {
    if (time < 0.0) {
      return 0.0;
    }
    if (time < attack) {
      return time / attack;
    }
    if (time < attack + decay) {
      return 1.0 - (1.0 - sustain) * (time - attack) / decay;
    }
    return sustain;
  };
  if (t < heldSeconds) {
    return held(t);
  }
  // The release starts from wherever the note had got to when the key was let go.
  const double releasedFor = t - heldSeconds;
  if (releasedFor >= release) {
    return 0.0;
  }
  return held(heldSeconds) * (1.0 - releasedFor / release);
}

double decay(double t, double tau) { return t < 0.0 ? 0.0 : std::exp(-t / tau); }

}  // namespace sfxgen
