#pragma once
// The rig of every person on foot: civilians, policemen, soldiers, bazooka soldiers and the
// sheriff. One small skeleton (hip, torso, head, two arms and two legs of two bones each)
// dressed by a look: skin, hair, clothes, headgear and the weapon in the hands. Built
// facing right with the feet on the origin, about 62 pixels tall at scale 1.
//
// Pose channels: the bone names below (degrees added to the rest pose; limbs hang straight
// down at rest, positive swings them forward), "root.y" to bob, and the parameters "mouth"
// (0 shut … 1 wide open), "blink" (0 … 1), "brows" (-1 scared … 1 angry), "recoil" (0 … 1,
// the gun kicks back), "blast" (0 … 1, the bazooka's back blast).
//
// Bones: root (hips), torso, head, armNU/armNL, armFU/armFL (upper, lower; N near, F far),
// legNU/legNL, legFU/legFL.

#include <memory>

#include "artgen/Look.h"
#include "artgen/Puppet.h"

namespace artgen {

enum class Hair { SHORT, SPIKY, BALD, CURLY, LONG, PONYTAIL, BUN, BOB };
enum class Headgear { NONE, POLICE_CAP, HELMET, HARD_HAT, BERET, COWBOY };
enum class Weapon { NONE, PISTOL, RIFLE, BAZOOKA, REVOLVER };

struct HumanLook {
  Rgb skin = hex(0xf1c27d);
  Rgb hair = hex(0x3b2a20);
  Hair hairStyle = Hair::SHORT;
  Rgb shirt = hex(0x4f86c6);
  Rgb trousers = hex(0x3a3f58);
  Rgb shoes = hex(0x2d2326);
  bool skirt = false;  // a skirt or a dress instead of trousers
  bool longSleeves = true;
  Rgb jacket = hex(0x000000);
  bool hasJacket = false;  // an open jacket, vest or coat over the shirt
  Rgb tie = hex(0x000000);
  bool hasTie = false;
  bool glasses = false;
  bool moustache = false;
  bool badge = false;  // police badge on the chest
  bool star = false;   // the sheriff's star
  bool backpack = false;
  Rgb backpackColour = hex(0x485223);
  bool belt = false;
  Headgear hat = Headgear::NONE;
  Rgb hatColour = hex(0x000000);
  Weapon weapon = Weapon::NONE;
  double build = 1.0;  // width of the torso
};

// Bone lengths at scale 1.
namespace body {
constexpr double hipY = 25;  // the hips above the soles
constexpr double thigh = 12.5, shin = 11.5;
constexpr double torso = 19;  // hips to shoulders
constexpr double upperArm = 11.5, forearm = 11;
constexpr double neck = 3;
}  // namespace body

std::shared_ptr<Puppet> buildHuman(const HumanLook& look);

// Where a weapon's muzzle is in the near hand's space (the forearm bone, hand at its end).
struct Muzzle {
  double x = 0, y = 0;
};
Muzzle muzzleOf(Weapon weapon);

}  // namespace artgen
