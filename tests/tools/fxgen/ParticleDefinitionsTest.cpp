/*
 * Checks the particle files in the content folder, one test per file listed at the end.
 * readDefinition turns a plist into a map of numbers and a texture name and reports flaws in its
 * form. The parameterised test then checks that the expected keys are there, that the texture is a
 * PNG and that the values lie in range. Whether an effect must end by itself is stated in the
 * list, since the file alone cannot tell.
 */
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kContent = STOMPOLIS_CONTENT_DIR;

const std::vector<std::string> kNumericKeys = {
    "maxParticles", "duration", "particleLifespan", "particleLifespanVariance", "angle", "angleVariance", "speed",
    "speedVariance", "emitterType", "gravityx", "gravityy", "radialAcceleration", "radialAccelVariance",
    "tangentialAcceleration", "tangentialAccelVariance", "rotationIsDir", "sourcePositionx", "sourcePositiony",
    "sourcePositionVariancex", "sourcePositionVariancey", "startParticleSize", "startParticleSizeVariance",
    "finishParticleSize", "finishParticleSizeVariance", "rotationStart", "rotationStartVariance", "rotationEnd",
    "rotationEndVariance", "startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha",
    "startColorVarianceRed", "startColorVarianceGreen", "startColorVarianceBlue", "startColorVarianceAlpha",
    "finishColorRed", "finishColorGreen", "finishColorBlue", "finishColorAlpha", "finishColorVarianceRed",
    "finishColorVarianceGreen", "finishColorVarianceBlue", "finishColorVarianceAlpha", "maxRadius",
    "maxRadiusVariance", "minRadius", "minRadiusVariance", "rotatePerSecond", "rotatePerSecondVariance",
    "blendFuncSource", "blendFuncDestination"};

struct Definition {
  std::map<std::string, double> numbers;
  std::string texture;
};

// Reads the flat dictionary of a particle file; problems are reported as test failures.
Definition readDefinition(const std::filesystem::path& path) {
  Definition definition;
  tinyxml2::XMLDocument document;
  // A failed load does not stop here: the document then has no plist element, so dict is null and
  // the function returns an empty definition.
  EXPECT_EQ(document.LoadFile(path.c_str()), tinyxml2::XML_SUCCESS) << path;
  const tinyxml2::XMLElement* plist = document.FirstChildElement("plist");
  const tinyxml2::XMLElement* dict = plist != nullptr ? plist->FirstChildElement("dict") : nullptr;
  EXPECT_NE(dict, nullptr) << path;
  // ASSERT macros work only in functions that return void, so the early exit is written out by
  // hand.
  if (dict == nullptr) {
    return definition;
  }
  std::set<std::string> seen;
  for (const tinyxml2::XMLElement* key = dict->FirstChildElement(); key != nullptr;
       key = key->NextSiblingElement()) {
    EXPECT_STREQ(key->Name(), "key") << path;
    const tinyxml2::XMLElement* value = key->NextSiblingElement();
    EXPECT_NE(value, nullptr) << path << ": " << key->GetText();
    // A key without a value ends the list, and a key without text cannot be stored under a name,
    // so reading stops at either.
    if (value == nullptr || key->GetText() == nullptr) {
      break;
    }
    const std::string name = key->GetText();
    // The insert reports false for a name already seen. The map alone would hide this, as the
    // later value simply replaces the earlier one.
    EXPECT_TRUE(seen.insert(name).second) << path << ": " << name << " appears twice";
    const std::string type = value->Name();
    if (name == "textureFileName") {
      EXPECT_EQ(type, "string") << path;
      definition.texture = value->GetText() != nullptr ? value->GetText() : "";
    } else {
      EXPECT_TRUE(type == "real" || type == "integer") << path << ": " << name << " is a " << type;
      char* end = nullptr;
      const char* text = value->GetText() != nullptr ? value->GetText() : "";
      definition.numbers[name] = std::strtod(text, &end);
      // The whole text must be a number: for "1.5x" strtod stops at the x, so *end is not the
      // terminator. Empty text leaves end at a terminator as well, which is why it is tested
      // separately.
      EXPECT_TRUE(*text != '\0' && *end == '\0') << path << ": " << name << " = \"" << text << "\"";
    }
    // Keys and values alternate as siblings. Stepping onto the value here lets the loop's own step
    // land on the next key.
    key = value;
  }
  return definition;
}

bool isPng(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  char signature[8] = {};
  file.read(signature, sizeof(signature));
  // A file shorter than eight bytes makes the read fail, so the stream is tested before the bytes
  // are compared.
  return file && std::string(signature, 8) == "\x89PNG\r\n\x1a\n";
}

struct Case {
  std::string file;
  // The game lets these remove themselves when they finish, and nothing else takes them
  // away: their emission must end. The others ride on a box, shell or fire patch that goes.
  bool mustFinish;
};

class ParticleDefinitionTest : public testing::TestWithParam<Case> {};

TEST_P(ParticleDefinitionTest, IsCompleteAndNamesABakedTexture) {
  const std::filesystem::path path = kContent / GetParam().file;
  ASSERT_TRUE(std::filesystem::exists(path)) << path;
  const Definition definition = readDefinition(path);
  for (const std::string& key : kNumericKeys) {
    EXPECT_EQ(definition.numbers.count(key), 1u) << path << " lacks " << key;
  }
  // An empty name would make the path below point at the folder itself, so the test ends here.
  ASSERT_FALSE(definition.texture.empty()) << path;
  // The texture is looked up beside the plist: a file in particles/ names a picture in particles/.
  const std::filesystem::path texture = path.parent_path() / definition.texture;
  EXPECT_TRUE(isPng(texture)) << path << " names " << texture << ", which is not a baked PNG";

  // A missing key reads as 0 so that the remaining checks can go on; the loop above has already
  // reported it.
  auto number = [&definition](const std::string& key) {
    const auto found = definition.numbers.find(key);
    return found != definition.numbers.end() ? found->second : 0.0;
  };
  EXPECT_GT(number("maxParticles"), 0.0) << path;
  EXPECT_GT(number("particleLifespan"), 0.0) << path;
  const double duration = number("duration");
  if (GetParam().mustFinish) {
    EXPECT_GT(duration, 0.0) << path << " would never finish and never be removed";
  } else {
    // The value -1 is the only one accepted that is not positive, and only for effects that
    // something else takes away.
    EXPECT_TRUE(duration == -1.0 || duration > 0.0) << path;
  }
  for (const std::string& key : kNumericKeys) {
    // This picks out the 16 start and finish colour channels and their variances by name, so a new
    // colour key in the list is checked as well.
    if (key.find("Color") != std::string::npos) {
      EXPECT_GE(number(key), 0.0) << path << ": " << key;
      EXPECT_LE(number(key), 1.0) << path << ": " << key;
    }
  }
  // Comparing doubles for equality is exact here, because whole numbers of this size have no
  // rounding.
  const std::set<double> blendFactors = {0.0, 1.0, 770.0, 771.0};
  EXPECT_EQ(blendFactors.count(number("blendFuncSource")), 1u) << path;
  EXPECT_EQ(blendFactors.count(number("blendFuncDestination")), 1u) << path;
  EXPECT_TRUE(number("emitterType") == 0.0 || number("emitterType") == 1.0) << path;
}

INSTANTIATE_TEST_SUITE_P(EveryParticleFile, ParticleDefinitionTest,
                         testing::Values(Case{"particle_texture.plist", true},
                                         Case{"particles/particle_explode.plist", true},
                                         Case{"particles/particle_fire.plist", false},
                                         Case{"particles/particle_powerup.plist", true},
                                         Case{"particles/particle_hpup.plist", true},
                                         Case{"particles/particle_explosion_ice.plist", true},
                                         Case{"particles/particle_snow.plist", true},
                                         Case{"particles/egg_piece_texture.plist", true},
                                         Case{"SmokeParticle.plist", true},
                                         Case{"explosion.plist", true},
                                         Case{"particles/particle_trailing_smoke.plist", false},
                                         Case{"particles/particle_rocket_small.plist", true},
                                         Case{"particles/particle_area_fire.plist", false},
                                         Case{"particles/particleDiamond.plist", true},
                                         Case{"particles/box_piece_texture.plist", true}),
                         [](const testing::TestParamInfo<Case>& info) {
                           // The stem drops folder and extension, so
                           // "particles/particle_fire.plist" becomes "particle_fire". Test names
                           // must be unique, so two listed files may not share a stem even in
                           // different folders.
                           std::string name = std::filesystem::path(info.param.file).stem().string();
                           for (char& c : name) {
                             // Test names may hold only letters, digits and underscores. The cast
                             // is needed because isalnum is undefined for negative char values.
                             c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           }
                           return name;
                         });

}  // namespace
