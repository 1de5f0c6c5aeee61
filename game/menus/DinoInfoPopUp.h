#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "game/core/Services.h"

// The purchase confirmation, from "DinoInfoPopup.csb", for a main dinosaur (from the
// upgrade pop-up) and for a sidekick (from the dinosaur selection): the offer's name, its
// animation and its price in diamonds, with OK and cancel. It changes no money: the
// receiver of the answer pays. OK with too few diamonds does nothing and the pop-up stays;
// otherwise either button answers once, then the pop-up slides down out of the screen and
// removes itself.
class DinoInfoPopUp : public engine::Node {
 public:
  // Receives (index, price) for OK and (−1, 0) for cancel.
  using Answer = std::function<void(int index, int price)>;

  // `index` is what is offered (the owner's numbering), `text` the words shown; autoreleased.
  [[nodiscard]] static DinoInfoPopUp* create(const Services& services, int index, const std::string& animation, int price,
                               const std::string& text);

  void setCallback(Answer value) { callback = std::move(value); }

  void buttonOKTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void buttonCancelTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  // Slides the layout down out of the screen in 0.3 s, then removes the pop-up.
  void removeSelf();

  engine::Node* getNodePopUp() const { return nodePopUp; }
  void setNodePopUp(engine::Node* value) { nodePopUp = value; }
  int getIndex() const { return index; }
  int getPrice() const { return price; }
  bool getIsClosing() const { return closing; }

 protected:
  explicit DinoInfoPopUp(const Services& services) : services(services) {}

  // The game session's, which outlive the pop-up.
  const Services& services;

 private:
  [[nodiscard]] bool initWithOffer(int index, const std::string& animation, int price,
                                   const std::string& text);
  void answer(int answerIndex, int answerPrice);

  int index = 0;
  int price = 0;
  engine::Node* nodePopUp = nullptr;  // a child
  Answer callback;
  bool closing = false;
};
