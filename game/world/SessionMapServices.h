#pragma once

#include "game/core/SessionSlot.h"
#include "game/world/MapServices.h"

class AnimatePacker3;
class ItemFactory;
class MyCamera;
class ParticleManager;
class SimpleSoundManager;
struct Services;

// The map's services over the game session's slots: sounds through the sound manager,
// particles through the particle manager, the shared animation packs, the level's camera,
// pickups from the pickup tracker, and the session's profile and catalogue. The slots
// belong to the session (or a test's share of one) and outlive this object; each service is
// taken from its slot when it is used, so the camera and pickups a level makes afresh are the
// ones it reaches.
class SessionMapServices : public MapServices {
 public:
  SessionMapServices(SessionSlot<PlayerInfo>& profile, SessionSlot<GameData>& catalogue,
                     SessionSlot<SimpleSoundManager>& sounds, SessionSlot<ParticleManager>& particles,
                     SessionSlot<AnimatePacker3>& animations, SessionSlot<MyCamera>& camera,
                     SessionSlot<ItemFactory>& items);
  explicit SessionMapServices(const Services& services);

  void playEffect(const std::string& name) override;
  engine::ParticleSystem* createParticle(engine::Vec2 position, engine::Node* parent, const std::string& file,
                                         std::optional<float> duration) override;
  void dropRandomItem(int chance, engine::Node* layer, engine::Vec2 position) override;
  engine::Animate* getAnimate(const std::string& name) override;
  void loadAnimations(const std::string& file) override;
  bool isViewable(engine::Vec2 point, float marginX, float marginY) override;
  void shakeCamera(float strength) override;
  PlayerInfo& getProfile() override;
  GameData& getCatalogue() override;

 private:
  SessionSlot<PlayerInfo>& profile;
  SessionSlot<GameData>& catalogue;
  SessionSlot<SimpleSoundManager>& sounds;
  SessionSlot<ParticleManager>& particles;
  SessionSlot<AnimatePacker3>& animations;
  SessionSlot<MyCamera>& camera;
  SessionSlot<ItemFactory>& items;
};
