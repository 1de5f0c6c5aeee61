#include "game/data/SaveLoadHelper.h"

#include <tinyxml2.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/io/FileUtils.h"
#include "game/data/DinoInfo.h"
#include "game/data/LevelStorage.h"
#include "game/data/PlayerInfo.h"

namespace {

const char* const kGameRootName = "userDefaultRoot";
const char* const kDinoRootName = "dino";

// The leading decimal number of a text (blanks and a sign allowed first), 0 when there
// is none; saturates instead of overflowing.
int leadingInt(const char* text) {
  // Covers an element without text, for which GetText returns null.
  if (!text) return 0;
  while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r') ++text;
  bool negative = false;
  // Only one sign is accepted, directly before the digits: "-5" gives -5, "12abc" gives 12, and "-
  // 5" gives 0.
  if (*text == '-' || *text == '+') negative = *text++ == '-';
  long long value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    // Capping at INT_MAX + 1 on every digit keeps the next multiplication within long long, and
    // leaves room for INT_MIN: "-2147483648" survives negation unchanged, while the same number
    // without the sign becomes INT_MAX below.
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  return static_cast<int>(value);
}

// The integer texts of the first `count` child elements; missing ones read as 0.
void readChildInts(const tinyxml2::XMLElement* parent, int* values, int count) {
  const tinyxml2::XMLElement* child = parent->FirstChildElement();
  // Element names are ignored. A record with fewer children, for instance one written before a
  // field was added at the end, gets 0 for the rest.
  for (int i = 0; i < count; ++i) {
    values[i] = child ? leadingInt(child->GetText()) : 0;
    if (child) child = child->NextSiblingElement();
  }
}

// A level record's "Lock": absent is open (as the first versions wrote no lock for an
// open level); a value that is neither true nor false is locked, so that a damaged record
// never opens a level that was not won.
bool readLock(const tinyxml2::XMLElement* level, const std::string& path) {
  const char* text = level->Attribute("Lock");
  if (!text) return false;
  bool locked = true;
  if (level->QueryBoolAttribute("Lock", &locked) != tinyxml2::XML_SUCCESS) {
    engine::logWarning("SAVE", "%s: a level's Lock \"%s\" is neither true nor false; read as locked", path.c_str(),
                       text);
    return true;
  }
  return locked;
}

// tinyxml2 nodes belong to the document that created them, so the child must come from the same
// document as its parent.
void appendIntChild(tinyxml2::XMLDocument& document, tinyxml2::XMLElement* parent, const char* name,
                    int value) {
  tinyxml2::XMLElement* child = document.NewElement(name);
  child->SetText(value);
  parent->InsertEndChild(child);
}

// Parses a save file. Returns its first element, or null when the file is missing, cannot
// be read, is empty or broken. A broken file is moved aside so that nothing the player had
// is overwritten; one that cannot be read (no permission, an I/O error) stays where it is,
// and `unreadable` is set so that nothing is saved over it.
[[nodiscard]] tinyxml2::XMLElement* readSaveFile(const std::string& path, tinyxml2::XMLDocument& document,
                                                 bool& unreadable) {
  engine::FileUtils* files = engine::Director::getInstance()->getFileUtils();
  std::string text;
  std::string why;
  switch (files->readFile(path, text, &why)) {
    case engine::FileUtils::ReadResult::MISSING: return nullptr;
    case engine::FileUtils::ReadResult::UNREADABLE:
      if (!unreadable) {
        engine::logError("SAVE", "%s: cannot be read (%s); it is left as it is and nothing is saved over it",
                         path.c_str(), why.c_str());
      }
      unreadable = true;
      return nullptr;
    case engine::FileUtils::ReadResult::OK: break;
  }
  const bool parsed = document.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS;
  if (parsed && document.RootElement()) return document.RootElement();

  const std::string aside = path + ".corrupt";
  const char* problem = parsed ? "no root element" : document.ErrorStr();
  if (std::rename(path.c_str(), aside.c_str()) == 0) {
    engine::logError("SAVE", "%s: unreadable save file (%s); kept as %s", path.c_str(), problem,
                     aside.c_str());
  } else {
    engine::logError("SAVE", "%s: unreadable save file (%s), cannot move it aside (%s)", path.c_str(),
                     problem, std::strerror(errno));
  }
  document.Clear();
  return nullptr;
}

// A document holding only the declaration and an empty root element.
tinyxml2::XMLElement* startDocument(tinyxml2::XMLDocument& document, const char* rootName) {
  document.Clear();
  document.InsertEndChild(document.NewDeclaration());
  // InsertEndChild returns a plain node, hence the conversion back to an element.
  return document.InsertEndChild(document.NewElement(rootName))->ToElement();
}

// A new document holding the root of the current file, with its name and attributes but
// without its children, or a new root when the file has none, so that a lost or damaged
// file does not stop all saving. Nothing else of the old document is carried over: the
// reader tolerates text after the root, which written out again would no longer parse.
tinyxml2::XMLElement* openForRewrite(const std::string& path, const char* rootName,
                                     tinyxml2::XMLDocument& document, bool& unreadable) {
  tinyxml2::XMLDocument current;
  const tinyxml2::XMLElement* old = readSaveFile(path, current, unreadable);
  tinyxml2::XMLElement* root = startDocument(document, old ? old->Name() : rootName);
  for (const tinyxml2::XMLAttribute* attribute = old ? old->FirstAttribute() : nullptr; attribute;
       attribute = attribute->Next()) {
    root->SetAttribute(attribute->Name(), attribute->Value());
  }
  return root;
}

std::string printDocument(const tinyxml2::XMLDocument& document) {
  tinyxml2::XMLPrinter printer;  // indented
  document.Print(&printer);
  // CStrSize counts the terminating zero, which must not end up in the file.
  return std::string(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
}

bool writeText(const std::string& text, const std::string& path) {
  return engine::Director::getInstance()->getFileUtils()->writeStringToFile(text, path);
}

// Replaces the whole file without looking at its old content, so it suits only files with nothing
// to keep.
bool writeEmptyFile(const std::string& path, const char* rootName) {
  tinyxml2::XMLDocument document;
  startDocument(document, rootName);
  return writeText(printDocument(document), path);
}

}  // namespace

SaveLoadHelper::SaveLoadHelper(PlayerInfo& owner) : owner(owner) { initXMLFilePath(); }

void SaveLoadHelper::initXMLFilePath() {
  if (pathsSet) return;
  const std::string folder = engine::Director::getInstance()->getFileUtils()->getWritablePath();
  gameFilePath = folder + kGameFileName;
  dinoFilePath = folder + kDinoFileName;
  pathsSet = true;
}

bool SaveLoadHelper::createXMLFile() {
  // If the level file cannot be written, the dinosaur file is left as it is.
  if (!writeEmptyFile(gameFilePath, kGameRootName)) return false;
  return writeEmptyFile(dinoFilePath, kDinoRootName);
}

bool SaveLoadHelper::createXMLFileDino() { return writeEmptyFile(dinoFilePath, kDinoRootName); }

// Writes straight to the target, as saveDino below does, without the staged copy and the settings
// that a SaveGroup includes.
bool SaveLoadHelper::saveGame() { return writeText(gameFileText(), gameFilePath); }

bool SaveLoadHelper::saveDino() { return writeText(dinoFileText(), dinoFilePath); }

std::string SaveLoadHelper::gameFileText() {
  PlayerInfo* player = &owner;
  tinyxml2::XMLDocument document;
  tinyxml2::XMLElement* root = openForRewrite(gameFilePath, kGameRootName, document, gameFileUnreadable);
  root->SetAttribute("LevelIndex", player->getLevelIndex());
  // The copy holds a reference on every record while the file is built.
  const engine::Vector<LevelStorage*> records = player->getLevelStorages();
  for (LevelStorage* record : records) {
    tinyxml2::XMLElement* level = document.NewElement("Level");
    level->SetAttribute("Lock", record->getLock());
    appendIntChild(document, level, "Id", record->getId());
    appendIntChild(document, level, "Money", record->getMoney());
    // The file keeps buildings before people; the reader relies on this order.
    appendIntChild(document, level, "NumberBuilding", record->getNumberBuilding());
    appendIntChild(document, level, "NumberHuman", record->getNumberHuman());
    appendIntChild(document, level, "NumberVehicle", record->getNumberVehicle());
    appendIntChild(document, level, "DamageReceive", record->getDamageReceive());
    root->InsertEndChild(level);
  }
  return printDocument(document);
}

std::string SaveLoadHelper::dinoFileText() {
  PlayerInfo* player = &owner;
  tinyxml2::XMLDocument document;
  tinyxml2::XMLElement* root = openForRewrite(dinoFilePath, kDinoRootName, document, dinoFileUnreadable);
  root->SetAttribute("SelectedDino", static_cast<int>(player->getSelectedMain()));
  for (int type = 0; type < MAIN_DINO_COUNT; ++type) {
    DinoInfo* info = player->getDinoInfo(type);
    if (!info || !info->getOwned()) continue;
    tinyxml2::XMLElement* dino = document.NewElement("Dino");
    appendIntChild(document, dino, "Id", info->getId());
    appendIntChild(document, dino, "Power", info->getPower());
    appendIntChild(document, dino, "Hp", info->getHp());
    appendIntChild(document, dino, "Speed", info->getSpeed());
    appendIntChild(document, dino, "Jump", info->getJump());
    appendIntChild(document, dino, "Skill", info->getSkill());
    root->InsertEndChild(dino);
  }
  return printDocument(document);
}

bool SaveLoadHelper::loadGame() {
  tinyxml2::XMLDocument document;
  const tinyxml2::XMLElement* root = readSaveFile(gameFilePath, document, gameFileUnreadable);
  if (!root) return false;
  PlayerInfo* player = &owner;
  player->setLevelIndex(root->IntAttribute("LevelIndex", 0));
  for (const tinyxml2::XMLElement* level = root->FirstChildElement(); level;
       level = level->NextSiblingElement()) {
    LevelStorage* record = LevelStorage::create();
    record->setLock(readLock(level, gameFilePath));
    int values[6];
    readChildInts(level, values, 6);
    record->setId(values[0]);
    record->setMoney(values[1]);
    record->setNumberBuilding(values[2]);
    record->setNumberHuman(values[3]);
    record->setNumberVehicle(values[4]);
    record->setDamageReceive(values[5]);
    player->pushLevelStorage(record);
  }
  return true;
}

bool SaveLoadHelper::loadDino() {
  tinyxml2::XMLDocument document;
  const tinyxml2::XMLElement* root = readSaveFile(dinoFilePath, document, dinoFileUnreadable);
  if (!root) return false;
  PlayerInfo* player = &owner;
  player->setSelectedMain(static_cast<MainDinoType>(root->IntAttribute("SelectedDino", 0)));
  for (const tinyxml2::XMLElement* dino = root->FirstChildElement(); dino;
       dino = dino->NextSiblingElement()) {
    int values[6];
    readChildInts(dino, values, 6);
    if (values[0] < 0 || values[0] >= MAIN_DINO_COUNT) {
      engine::logWarning("SAVE", "%s: skipped a dinosaur record with id %d", dinoFilePath.c_str(), values[0]);
      continue;
    }
    engine::RefPtr<DinoInfo> record = DinoInfo::create(values[0]);
    record->setPower(values[1]);
    record->setHp(values[2]);
    record->setSpeed(values[3]);
    record->setJump(values[4]);
    record->setSkill(values[5]);
    player->pushDinoInfo(record);
  }
  return true;
}

bool SaveLoadHelper::hasDinoRecords() {
  tinyxml2::XMLDocument document;
  const tinyxml2::XMLElement* root = readSaveFile(dinoFilePath, document, dinoFileUnreadable);
  return root && root->FirstChildElement();
}
