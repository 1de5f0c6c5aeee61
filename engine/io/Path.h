#pragma once

#include <string>

// Lexical path helpers for FileUtils (POSIX separators).
namespace engine::path {

bool isAbsolute(const std::string& path);
// `path` made absolute against the current working folder (unchanged when it already is,
// or when the working folder cannot be told).
std::string absolute(const std::string& path);
// `folder` with exactly one '/' at the end ("" stays "").
std::string withTrailingSlash(const std::string& folder);
// Folds "." and ".." out of a relative name. Returns false when the name is empty,
// absolute, or climbs above its starting folder ("../x", "a/../../x").
bool normalizeRelative(const std::string& name, std::string& normalized);
// The folder part of `path` with its trailing '/', or "" for a bare name.
std::string folderOf(const std::string& path);
// The part after the last '/'.
std::string fileNameOf(const std::string& path);
// The running executable's own path (links resolved), or "" when it cannot be told.
std::string executablePath();
// The folder of the running executable with a trailing '/', or "" when it cannot be told.
std::string executableFolder();

}  // namespace engine::path
