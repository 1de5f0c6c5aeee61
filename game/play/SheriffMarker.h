#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "game/core/SessionSlot.h"

namespace engine {
class Node;
}
class AnimatePacker3;
class MapGame;

// The display's marker of the sheriff: a label that floats above him, kept on the screen
// when he is off it, with an arrow that turns to point at him. It appears once the map has
// a sheriff and hides once he is dead.
class SheriffMarker {
 public:
  // The animations come from the session's packs, which outlive the marker.
  explicit SheriffMarker(SessionSlot<AnimatePacker3>& animations) : animations(animations) {}

  // Turns a point of the map layer into the interface layer's coordinates.
  using ToInterface = std::function<engine::Vec2(engine::Vec2)>;

  // Follows the map's sheriff; the label is added to `layer` (the interface, which
  // outlives the marker's use of it) the first time there is one.
  void update(const MapGame& map, engine::Node* layer, const ToInterface& toInterface, engine::Size screen);
  // Takes the label off the screen (the level is being rebuilt).
  void reset();

  engine::Sprite* getLabel() const { return label.get(); }
  engine::Sprite* getArrow() const { return arrow.get(); }

 private:
  void create(engine::Node* layer);

  SessionSlot<AnimatePacker3>& animations;
  engine::RefPtr<engine::Sprite> label;
  engine::RefPtr<engine::Sprite> arrow;
};
