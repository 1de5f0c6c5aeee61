#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Label;
}

namespace engine::ui {

// A text drawn from a character map: a picture of equal cells, read left to right and top
// to bottom, the first cell showing `startCharacter` (digit strips for scores and money).
class TextAtlas : public Widget {
 public:
  [[nodiscard]] static TextAtlas* create();
  [[nodiscard]] static TextAtlas* create(const std::string& text, const std::string& charMapFile,
                                         int itemWidth, int itemHeight, const std::string& startCharacter);
  [[nodiscard]] bool init() override;

  // `startCharacter` is the character of the first cell (its first byte counts). A picture
  // that cannot be loaded leaves the text empty (and is logged).
  void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                   const std::string& startCharacter);
  void setString(const std::string& text);
  const std::string& getString() const { return string; }
  std::size_t getStringLength() const { return string.size(); }
  const std::string& getCharMapFile() const { return charMapFile; }

  void setBlendFunc(const BlendFunc& blend);

  Size getVirtualRendererSize() const override;
  Node* getVirtualRenderer() override;

 protected:
  TextAtlas() = default;
  bool adaptsToRenderer() const override { return true; }
  void onSizeChanged() override;
  [[nodiscard]] Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* model) override;

 private:
  Label* label = nullptr;  // an internal renderer, once a picture is loaded
  std::string string;
  std::string charMapFile;
  int itemWidth = 0;
  int itemHeight = 0;
  std::string startCharacter;
  BlendFunc blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace engine::ui
