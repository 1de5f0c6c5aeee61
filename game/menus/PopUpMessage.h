#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Ref;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

// The modal message box of the menus, from "LayerMessage.csb": a title, a message, an
// optional amount with its currency icon and an optional five-star picture, over a dark
// backdrop that covers the whole visible area whatever the screen's shape (and follows it
// when the window changes). It offers one OK button or a yes/no pair, reports the answer
// through the callback and removes itself when any button is pressed. The owner adds it to
// its scene and keeps no reference.
class PopUpMessage : public engine::Node {
 public:
  using Callback = std::function<void(bool answer)>;

  // With `yesNo` the yes and no buttons show, otherwise only OK; autoreleased.
  [[nodiscard]] static PopUpMessage* create(bool yesNo);

  // The amount (with its icon) shows only when it is at least 1.
  void setMsg(const std::string& title, const std::string& message, int amount);
  void showRating(bool show);
  // The amount's icon: diamonds, or gold.
  void setCurrency(bool diamonds);
  // Called with true for yes and OK, false for no; none by default.
  void setCallback(Callback value) { callback = std::move(value); }
  void close();

  engine::Node* getNodePopUp() const { return nodePopUp; }
  void setNodePopUp(engine::Node* value) { nodePopUp = value; }

 protected:
  PopUpMessage() = default;

 private:
  [[nodiscard]] bool initWithMode(bool yesNo);
  void onClickBtn(engine::Ref* sender);

  engine::Node* nodePopUp = nullptr;  // a child
  engine::Node* panel = nullptr;
  engine::ui::Button* buttonYes = nullptr;
  engine::ui::Button* buttonNo = nullptr;
  engine::ui::Button* buttonOk = nullptr;
  engine::ui::Text* textTitle = nullptr;
  engine::ui::Text* textMessage = nullptr;
  engine::ui::Text* textMoney = nullptr;
  engine::Node* fiveStars = nullptr;
  Callback callback;
  bool answered = false;
};
