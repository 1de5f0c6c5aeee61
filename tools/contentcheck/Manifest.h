#pragma once

#include <string>
#include <vector>

// The list of every content name the game uses: one "kind<TAB>name" line per name, where
// the kind is file, frame, animation, widget, text, sound or particle.
struct ManifestEntry {
  std::string kind;
  std::string name;
};

// Reads the manifest; false (with a message on standard error) when it cannot be read.
[[nodiscard]] bool readManifest(const std::string& path, std::vector<ManifestEntry>& entries);

// Whether a content name matches a pattern: "*" matches every name, "gui/*" every name with
// that prefix, any other text only itself; a leading "!" matches what the rest does not.
bool nameMatches(const std::string& name, const std::string& pattern);
