#pragma once

#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

// A box that a click ticks and unticks. Pictures: the box, the box while pressed, the tick
// (drawn over the box while selected), and the box and tick when not bright. Touch is on
// from the start.
class CheckBox : public Widget {
 public:
  enum class EventType { SELECTED, UNSELECTED };
  using Callback = std::function<void(Ref* sender, EventType type)>;

  [[nodiscard]] static CheckBox* create();
  [[nodiscard]] static CheckBox* create(const std::string& background, const std::string& cross,
                                        TextureResType type = TextureResType::LOCAL);
  [[nodiscard]] bool init() override;

  // Empty names leave a picture out.
  void loadTextures(const std::string& background, const std::string& backgroundSelected,
                    const std::string& cross, const std::string& backgroundDisabled,
                    const std::string& crossDisabled, TextureResType type = TextureResType::LOCAL);
  void loadTextureBackGround(const std::string& name, TextureResType type = TextureResType::LOCAL);
  void loadTextureBackGroundSelected(const std::string& name, TextureResType type = TextureResType::LOCAL);
  void loadTextureFrontCross(const std::string& name, TextureResType type = TextureResType::LOCAL);
  void loadTextureBackGroundDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
  void loadTextureFrontCrossDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);

  // Changes the state without calling the listener (the game's own code sets it).
  void setSelected(bool value);
  bool isSelected() const { return selected; }
  // Called after a click changed the state.
  void addEventListener(Callback callback) { eventCallback = std::move(callback); }

  Size getVirtualRendererSize() const override { return background->getPictureSize(); }
  Node* getVirtualRenderer() override { return background; }

 protected:
  CheckBox() = default;
  bool adaptsToRenderer() const override { return true; }
  void onSizeChanged() override;
  void onVisualStateChanged() override;
  void releaseUpEvent() override;
  [[nodiscard]] Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* model) override;

 private:
  PictureRenderer* addPicture(int order);
  void updatePictures();

  // Internal renderers.
  PictureRenderer* background = nullptr;
  PictureRenderer* backgroundSelected = nullptr;
  PictureRenderer* cross = nullptr;
  PictureRenderer* backgroundDisabled = nullptr;
  PictureRenderer* crossDisabled = nullptr;
  bool selected = false;
  Callback eventCallback;
};

}  // namespace engine::ui
