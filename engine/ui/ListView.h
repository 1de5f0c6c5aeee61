#pragma once

#include <functional>

#include "engine/base/Vector.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {

// Items in a column (VERTICAL, first item at the top) or a row (HORIZONTAL, first item at
// the left), with a margin between them, in a scroll view. Items can be copies of a model
// widget (pushBackDefaultItem) or widgets made by code (pushBackCustomItem).
//
// Choosing an item: a touch that begins on an item (on the item itself or on anything in
// it) reports ON_SELECTED_ITEM_START; if it ends without having become a drag it reports
// ON_SELECTED_ITEM_END. getCurSelectedIndex is that item's index.
class ListView : public ScrollView {
 public:
  enum class EventType { ON_SELECTED_ITEM_START, ON_SELECTED_ITEM_END };
  using Callback = std::function<void(Ref* sender, EventType type)>;
  // Where items sit across the direction of the list.
  enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };

  [[nodiscard]] static ListView* create();
  [[nodiscard]] bool init() override;

  // The model is kept (retained), not shown; it may be hidden in its layout, its copies are shown.
  void setItemModel(Widget* model);
  Widget* getItemModel() const { return itemModel.get(); }
  // A copy of the model at the end / at the index; nothing without a model.
  void pushBackDefaultItem();
  void insertDefaultItem(int index);
  void pushBackCustomItem(Widget* item);
  void insertCustomItem(Widget* item, int index);
  void removeItem(int index);
  void removeLastItem();
  void removeAllItems();
  // None for an index out of range.
  Widget* getItem(int index) const;
  const Vector<Widget*>& getItems() const { return items; }
  // -1 when the widget is not an item of this list.
  int getIndex(Widget* item) const;

  void setItemsMargin(float margin);
  float getItemsMargin() const { return itemsMargin; }
  void setGravity(Gravity value);
  Gravity getGravity() const { return gravity; }
  // Changing the direction also sets the matching centred gravity.
  void setDirection(Direction value) override;

  // Brings the item's point `itemAnchorPoint` (fractions of its size) to the point
  // `positionRatioInView` (fractions of the view), as far as the content allows.
  void jumpToItem(int index, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint);
  void scrollToItem(int index, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint,
                    float time = 0.3f);

  // -1 before any item was touched.
  int getCurSelectedIndex() const { return curSelectedIndex; }
  void addEventListener(Callback callback) { eventCallback = std::move(callback); }

  // Lays the items out again (done by every change above; call it after resizing an item).
  void refreshView();

 protected:
  ListView() = default;
  void handlePressLogic(Touch* touch, Widget* sender) override;
  void handleReleaseLogic(Touch* touch, Widget* sender) override;
  void onSizeChanged() override;
  [[nodiscard]] Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* model) override;
  void copyClonedWidgetChildren(const Widget* model) override;

 private:
  // The item holding the sender, or under the point for the list's own touches.
  int itemIndexFor(Widget* sender, const Vec2& worldPoint) const;
  Vec2 containerPositionFor(int index, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint) const;
  void notify(EventType type);

  Vector<Widget*> items;
  RefPtr<Widget> itemModel;
  float itemsMargin = 0;
  Gravity gravity = Gravity::CENTER_HORIZONTAL;
  int curSelectedIndex = -1;
  int pressedIndex = -1;
  Callback eventCallback;
};

}  // namespace engine::ui
