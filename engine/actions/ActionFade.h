#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

// Changes the node's opacity to the given value (0 transparent … 255 opaque).
class FadeTo : public ActionInterval {
 public:
  [[nodiscard]] static FadeTo* create(float duration, std::uint8_t opacity);

  FadeTo* clone() const override;
  void startWithTarget(Node* newTarget) override;
  void update(float progress) override;

 protected:
  FadeTo() = default;
  std::uint8_t endOpacity = 255;
  std::uint8_t startOpacity = 255;
};

// Fades to fully opaque.
class FadeIn : public FadeTo {
 public:
  [[nodiscard]] static FadeIn* create(float duration);
  FadeIn* clone() const override;

 private:
  FadeIn() = default;
};

// Fades to fully transparent.
class FadeOut : public FadeTo {
 public:
  [[nodiscard]] static FadeOut* create(float duration);
  FadeOut* clone() const override;

 private:
  FadeOut() = default;
};

// Changes the node's colour to the given one.
class TintTo : public ActionInterval {
 public:
  [[nodiscard]] static TintTo* create(float duration, const Color3B& color);
  [[nodiscard]] static TintTo* create(float duration, std::uint8_t red, std::uint8_t green,
                                      std::uint8_t blue);

  TintTo* clone() const override;
  void startWithTarget(Node* newTarget) override;
  void update(float progress) override;

 private:
  TintTo() = default;
  Color3B endColor;
  Color3B startColor;
};

// Hides and shows the node `blinks` times over the duration; the node's visibility is what
// it was before when the blinking ends or is stopped.
class Blink : public ActionInterval {
 public:
  [[nodiscard]] static Blink* create(float duration, int blinks);

  Blink* clone() const override;
  void startWithTarget(Node* newTarget) override;
  void stop() override;
  void update(float progress) override;

 private:
  Blink() = default;
  int blinks = 1;
  bool originalVisible = true;
};

}  // namespace engine
