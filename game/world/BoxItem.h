#pragma once

#include "engine/base/Geometry.h"
#include "game/world/MapObject.h"

// A supply box a flying sidekick carries in. It breaks when hit or when it lands, with a
// burst of splinters, and drops a pickup (always). While carried its gravity is off; the
// carrier lets it go with `releaseFromCarrier`. Its sprite carries the tag of blocks and
// boxes, and it counts as a flying target so that the dinosaur's air attack reaches it.
class BoxItem : public MapObject {
 public:
  [[nodiscard]] static BoxItem* create();

  [[nodiscard]] bool init() override;
  void update(float dt) override;
  void beAttacked() override;
  void onHitGround() override;

  virtual engine::Vec2 getOriginPosition() const { return originPosition; }
  virtual void setOriginPosition(engine::Vec2 value) { originPosition = value; }
  virtual bool getIsBreak() const { return isBreak; }
  // The carrier lets go: a broken box is done, an unbroken one falls. (Named apart from
  // the reference count's release.)
  virtual void releaseFromCarrier();

  // The drop step alone: a pickup with chance 100 where the box is.
  void createItemIfNeed();

 protected:
  explicit BoxItem(const char* frame);
  // The splinters, the break and the drop.
  void breakOpen();
  // A fire that rides on the box until it has burnt out.
  void catchFire();

  engine::Vec2 originPosition;
  bool isBreak = false;
};

// An explosive box: a hit sets it burning and it explodes two seconds later; landing
// unbroken makes it explode in the next frame, and landing while burning takes a second
// off its fuse.
class BoxTNT : public BoxItem {
 public:
  [[nodiscard]] static BoxTNT* create();

  [[nodiscard]] bool init() override;
  void update(float dt) override;
  void beAttacked() override;
  void onHitGround() override;
  // It falls on either way.
  void releaseFromCarrier() override {}

  float getFuse() const { return fuse; }

 private:
  BoxTNT();

  float fuse = 0;
};
