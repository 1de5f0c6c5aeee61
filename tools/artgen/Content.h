#pragma once
// Every family of art registers itself with the bake through one of these functions.
// Each lives in its own file; main.cpp calls them all.

namespace artgen {

class Bake;

void addMainDinosaurs(Bake& bake);  // the six playable dinosaurs and their display pack
void addSidekicks(Bake& bake);      // the six sidekicks, the egg
void addPeople(Bake& bake);         // civilians, police, soldiers, bazooka soldiers, sheriff
void addVehicles(Bake& bake);       // cars, trucks, the police car and its light, jeep, tank
void addAircraft(Bake& bake);       // the helicopter and the police helicopter
void addProjectiles(Bake& bake);    // bullets, shells, rockets, fire ball, asteroid
void addEffects(Bake& bake);        // muzzle flashes, hit flashes, the shock wave, sheriff marker
void addPickups(Bake& bake);        // items, their glows and the supply boxes
void addBlocks(Bake& bake);         // building blocks in several styles with damage and rubble
void addMapProps(Bake& bake);       // street, street tiles, bricks, decoration
void addPictures(Bake& bake);       // backgrounds, splash, title and the other loose pictures

}  // namespace artgen
