#pragma once

#include <string>
#include <vector>

// The groups of content a build may deliver one at a time, after the rest (the browser
// fetches them when they are first needed): the sheets of each main dinosaur, the
// sidekicks' sheets, the world's objects (people, vehicles, effects: only play shows
// them), each city's level file, the endless cities and the music. Everything else is the
// first group, which the loading scene and the main menu stand on (the menu's dinosaur is
// one of the menus' pictures of the main dinosaurs, so those stay in it).
//
// The build's group generator works the files out from the roots named here; the screens
// that need a group ask the engine's asset availability for it by the same name.
namespace content_groups {

constexpr const char* kFirst = "core";
constexpr const char* kSidekicks = "sidekicks";
constexpr const char* kWorld = "world";
// The pack of the world's objects, whose sheet is the world group.
constexpr const char* kWorldPack = "objects.xml";
constexpr const char* kEndlessCities = "city/endless";

// The animation packs of the six sidekicks, in the order the loading scene loads them.
constexpr const char* kSidekickPacks[] = {"dino/velociraptor.xml", "dino/ankylosaurus.xml", "dino/pteranodon.xml",
                                          "dino/triceratops.xml",  "dino/dimorphodon.xml",  "dino/stegosaurus.xml"};

// "main/trex"…: the sheets of a main dinosaur's pack; "" outside the enumeration.
std::string mainDino(int type);
// "city/level1.plist" for the catalogue city whose map is "level1.plist" (its "mapUrl",
// a file of the folder "level/").
std::string city(const std::string& mapUrl);
// "music/intro" for the music "intro".
std::string music(const std::string& name);

// What a group holds, before the generator expands it: the sheets (and their pictures)
// of animation packs, files, and every file under folders (names ending in '/').
struct GroupRoots {
  std::string name;
  std::vector<std::string> packs;
  std::vector<std::string> files;
};

// Every group delivered after the first, for a catalogue whose cities are `mapUrls`.
std::vector<GroupRoots> streamedGroups(const std::vector<std::string>& mapUrls);

}  // namespace content_groups
