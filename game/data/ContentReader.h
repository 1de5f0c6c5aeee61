#pragma once

#include <string>

#include "engine/base/Value.h"

// Reads the required keys of a data file's dictionaries. Every key that is missing or has
// the wrong type is one content problem: it is logged under "CONTENT" with the file, the
// place in the file and the key, counted, and read as zero / empty so loading goes on and
// every problem of the file is reported in one pass.
class ContentReader {
 public:
  explicit ContentReader(std::string file) : file(std::move(file)) {}

  // An <integer>.
  int requireInt(const engine::ValueMap& entry, const std::string& where, const char* key);
  // An <integer> or a <real>.
  double requireNumber(const engine::ValueMap& entry, const std::string& where, const char* key);
  std::string requireString(const engine::ValueMap& entry, const std::string& where, const char* key);
  // The array under `key`, or null (and a problem) when there is none.
  const engine::ValueVector* requireArray(const engine::ValueMap& entry, const std::string& where,
                                          const char* key);

  // Records a problem that is not about one key.
  void report(const std::string& where, const std::string& problem);

  const std::string& getFile() const { return file; }
  int getProblemCount() const { return problemCount; }

 private:
  const engine::Value* require(const engine::ValueMap& entry, const std::string& where, const char* key);
  void wrongType(const std::string& where, const char* key, const char* expected);

  std::string file;
  int problemCount = 0;
};

bool isNumber(const engine::Value& value);
