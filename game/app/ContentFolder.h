#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/io/ContentIndex.h"

// Where the game's content folder is, and whether it is whole.
//
// The build writes the content folder beside the executable ("content/"); an installation
// puts it in "<prefix>/share/stompolis/" with the executable in "<prefix>/bin/". Both are
// found from the executable's own folder, so a build tree and an installed or moved prefix
// start without being told anything.
//
// The build also writes an index of every file it put in the folder (kIndexFile). The check
// at start-up holds the folder against it, so that a broken installation is said once, in
// words the player can act on, before anything is loaded.
class ContentFolder {
 public:
  static constexpr const char* kIndexFile = "content.index";

  // The folders the content may be in, most likely first, for an executable in `executableFolder`.
  static std::vector<std::string> candidates(const std::string& executableFolder);
  // The first candidate that holds an index, else the first that exists (the check then says
  // what is missing there); "" when there is none.
  static std::string locate(const std::string& executableFolder);
  // The message for the player when locate found nothing: every place that was looked in.
  static std::string notFound(const std::string& executableFolder);

  // "" when `folder` holds every file of its index, each of the size and checksum the index
  // gives, and the game's own text files (layouts, property lists, animation packs) read;
  // otherwise the message for the player, naming the folder and the first file that is
  // missing or broken. An index that cannot be read, is damaged or lists nothing is itself
  // broken. The message holds printable text only.
  static std::string check(const std::string& folder);
  // The same, leaving out the files a platform delivers after the start (the browser
  // fetches them when they are first needed).
  static std::string check(const std::string& folder, const std::set<std::string>& deliveredLater);

  // Reads the folder's index into `entries`; why it cannot be used ("" when it can).
  static std::string readIndex(const std::string& folder, std::vector<engine::ContentIndexEntry>& entries);
  // Why the file of `entry`, holding `bytes`, is not the one the build made ("" when it is).
  static std::string problemOf(const engine::ContentIndexEntry& entry, const std::string& bytes);
};
