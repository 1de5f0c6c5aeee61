/*
 * Lets a menu be used with the keyboard or a controller by keeping one element in focus, with a
 * frame drawn round it. A key press collects what can be pressed at the moment, makes sure the
 * focus is among it, then moves the focus, steps inside a region or presses the element, and
 * redraws the frame. Buttons are pressed by a simulated touch, regions through their callbacks.
 * update repeats the collecting while the frame is shown, since screens change under it. Unless
 * `dialogs` is set, the candidates come from the parent's other children, so this node must be a
 * child of the screen it serves.
 */
#include "game/menus/MenuFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/DrawNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

namespace {

using KeyCode = engine::EventKeyboard::KeyCode;

// The focus presses with a touch of its own, apart from the mouse (0) and fingers (1 and up).
constexpr int kFocusTouchId = 1000;
constexpr float kFrameMargin = 6;
constexpr float kFrameWidth = 4;
// Ice blue on a dark edge: unlike the menus' gold marks of what is chosen (the language,
// the sidekick), so the frame never reads as a choice, and seen on light and dark boards.
const engine::Color4F kFrameColour(0.45f, 0.9f, 1.0f, 1.0f);
constexpr float kEdgeWidth = 9;
const engine::Color4F kEdgeColour(0.05f, 0.08f, 0.14f, 1.0f);
// Moving sideways away from the arrow's line counts this much more than moving along it.
constexpr float kAcrossWeight = 2.5f;

// A button counts only while it is enabled, accepts touches, is visible along with its ancestors,
// and has its centre inside any clipping parent. The centre matters because press() touches
// exactly that point: a list button scrolled half out of view still counts while its centre shows.
bool isUsableButton(const engine::Node* node) {
  const auto* button = dynamic_cast<const engine::ui::Button*>(node);
  if (!button || !button->isEnabled() || !button->isTouchEnabled() || !button->isVisibleInTree())
    return false;
  const engine::Rect box = MenuFocus::worldBox(button);
  return button->isClippingParentContainsPoint(engine::Vec2(box.getMidX(), box.getMidY()));
}

// Walks the tree depth first, a node before its children. A hidden node ends its branch, so
// nothing below it is looked at.
void collectButtons(engine::Node* node, std::vector<engine::Node*>& found) {
  if (!node->isVisible()) return;
  if (isUsableButton(node)) found.push_back(node);
  for (engine::Node* child : node->getChildren()) collectButtons(child, found);
}

// A null node would count as shown, so the caller tests for null first.
bool isShownInTree(const engine::Node* node) {
  for (; node; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  return true;
}

// A node counts as inside itself, so a region whose area is the searched root is found too.
bool isInside(const engine::Node* node, const engine::Node* root) {
  for (; node; node = node->getParent()) {
    if (node == root) return true;
  }
  return false;
}

}  // namespace

MenuFocus* MenuFocus::create() {
  auto* focus = new MenuFocus();
  return engine::autoreleasedIfInitialised(focus, focus->init());
}

bool MenuFocus::init() {
  if (!Node::init()) return false;
  outline = engine::DrawNode::create();
  addChild(outline);

  engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  auto* keys = engine::EventListenerKeyboard::create();
  keys->onKeyPressed = [this](KeyCode key, engine::Event* event) { onKeyPressed(key, event); };
  dispatcher->addEventListenerWithSceneGraphPriority(keys, this);

  // The mouse or a finger takes over: the frame goes (the touch itself goes on to the screen).
  auto* touches = engine::EventListenerTouchOneByOne::create();
  touches->onTouchBegan = [this](engine::Touch*, engine::Event*) {
    // press() sends its touch through the same dispatcher, so this listener hears it as well.
    // Without the test of `pressing`, each press by key would hide the frame.
    if (!pressing && shown) {
      shown = false;
      drawFrame();
    }
    // Returning false leaves the touch unclaimed, so no later events of that touch come to this
    // listener.
    return false;
  };
  dispatcher->addEventListenerWithSceneGraphPriority(touches, this);

  scheduleUpdate();
  return true;
}

// Calls `back` when the back key is released. If it returns true the event stops here; if false,
// other listeners may still hear the key. The listener is tied to `owner` and its place in the
// scene graph.
void MenuFocus::listenForBack(engine::Node* owner, std::function<bool()> back) {
  auto* keys = engine::EventListenerKeyboard::create();
  keys->onKeyReleased = [back = std::move(back)](KeyCode key, engine::Event* event) {
    if (key == KeyCode::KEY_BACK && back() && event) event->stopPropagation();
  };
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, owner);
}

void MenuFocus::addRegion(Region region) { regions.push_back(std::move(region)); }

// The upright box round the node in world coordinates. All four corners are converted because
// rotation or a negative scale can make any of them the lowest or left-most: a 100 by 40 node
// turned by 90 degrees gives a box 40 wide and 100 high.
engine::Rect MenuFocus::worldBox(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  const engine::Vec2 corners[] = {node->convertToWorldSpace(engine::Vec2(0, 0)),
                                  node->convertToWorldSpace(engine::Vec2(size.width, 0)),
                                  node->convertToWorldSpace(engine::Vec2(0, size.height)),
                                  node->convertToWorldSpace(engine::Vec2(size.width, size.height))};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const engine::Vec2& corner : corners) {
    minX = std::min(minX, corner.x);
    maxX = std::max(maxX, corner.x);
    minY = std::min(minY, corner.y);
    maxY = std::max(maxY, corner.y);
  }
  return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

// Usable buttons come first, then the registered regions that are visible and lie under `root`.
std::vector<engine::Node*> MenuFocus::collectIn(engine::Node* root) const {
  std::vector<engine::Node*> found;
  collectButtons(root, found);
  for (const Region& region : regions) {
    if (region.area && region.area->isVisibleInTree() && isInside(region.area, root))
      found.push_back(region.area);
  }
  return found;
}

// Finds the one layer that the keys may act on, so the focus cannot reach a screen lying under a
// pop-up. An empty result means that there is nothing to press.
std::vector<engine::Node*> MenuFocus::collectElements() const {
  if (dialogs) {
    const std::vector<engine::Node*> open = dialogs();
    // The list is searched from its end, so the last shown dialog with something to press wins.
    for (auto dialog = open.rbegin(); dialog != open.rend(); ++dialog) {
      if (!*dialog || !isShownInTree(*dialog)) continue;
      std::vector<engine::Node*> found = collectIn(*dialog);
      if (!found.empty()) return found;
    }
    // With `dialogs` set the parent's children are not searched, even when no dialog offers
    // anything.
    return {};
  }
  engine::Node* screen = getParent();
  if (!screen) return {};
  // The front-most child with anything to press: a pop-up over the screen's layout.
  engine::Node* front = nullptr;
  std::vector<engine::Node*> elements;
  for (engine::Node* child : screen->getChildren()) {
    if (child == this || !child->isVisible()) continue;
    std::vector<engine::Node*> found = collectIn(child);
    // A child without anything to press is no candidate for the front, so decoration drawn above
    // the buttons does not take the keys from them.
    if (found.empty()) continue;
    // The higher z-order wins, and between equals the later arrival, which is the one drawn on
    // top.
    if (!front || child->getLocalZOrder() > front->getLocalZOrder() ||
        (child->getLocalZOrder() == front->getLocalZOrder() &&
         child->getOrderOfArrival() > front->getOrderOfArrival())) {
      front = child;
      elements = std::move(found);
    }
  }
  return elements;
}

engine::Node* MenuFocus::firstInReadingOrder(const std::vector<engine::Node*>& elements) const {
  // The top row is the elements level with the highest one (its middle within their
  // height); of that row, the left-most.
  engine::Node* top = nullptr;
  engine::Rect topBox;
  for (engine::Node* element : elements) {
    const engine::Rect box = frameOf(element);
    if (!top || box.getMaxY() > topBox.getMaxY()) {
      top = element;
      topBox = box;
    }
  }
  engine::Node* chosen = top;
  float left = topBox.getMinX();
  for (engine::Node* element : elements) {
    const engine::Rect box = frameOf(element);
    // If the highest box spans heights 100 to 140, its middle is 120. A box from 90 to 130
    // contains that and shares the row, even though its top is lower; a box from 40 to 80 does
    // not.
    const bool sameRow = box.getMinY() <= topBox.getMidY() && topBox.getMidY() <= box.getMaxY();
    if (sameRow && box.getMinX() < left) {
      chosen = element;
      left = box.getMinX();
    }
  }
  return chosen;
}

// Null means an ordinary button. The result points into `regions`, so it should not be kept across
// a call of addRegion.
const MenuFocus::Region* MenuFocus::regionOf(const engine::Node* element) const {
  for (const Region& region : regions) {
    if (region.area == element) return &region;
  }
  return nullptr;
}

// The rectangle used for both drawing and moving. A region can supply a smaller one than its area,
// such as the current entry of a list.
engine::Rect MenuFocus::frameOf(engine::Node* element) const {
  const Region* region = regionOf(element);
  if (region && region->frame) return region->frame();
  return worldBox(element);
}

// Keeps the focus if its element is still available, otherwise falls back to `first`, and failing
// that to the reading order. It returns null only for an empty list, and the old focus is then
// forgotten.
engine::Node* MenuFocus::ensureFocused(const std::vector<engine::Node*>& elements) {
  if (elements.empty()) {
    focused = nullptr;
    return nullptr;
  }
  if (std::find(elements.begin(), elements.end(), focused) != elements.end()) return focused;
  focused = std::find(elements.begin(), elements.end(), first) != elements.end() ? first
                                                                                 : firstInReadingOrder(elements);
  return focused;
}

// Picks the candidate with the lowest score in the given direction; `focused` must be set. Going
// right from (100, 100), a box centred at (200, 100) scores 100, while one at (140, 130) scores 40
// + 2.5 * 30 = 115. The first wins although it is farther away, because it lies on the arrow's
// line.
void MenuFocus::move(engine::Vec2 direction, const std::vector<engine::Node*>& elements) {
  const engine::Rect from = frameOf(focused);
  const engine::Vec2 origin(from.getMidX(), from.getMidY());
  engine::Node* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (engine::Node* candidate : elements) {
    if (candidate == focused) continue;
    const engine::Rect box = frameOf(candidate);
    const engine::Vec2 offset = engine::Vec2(box.getMidX(), box.getMidY()) - origin;
    const float along = offset.x * direction.x + offset.y * direction.y;
    // Drops whatever lies behind or level with the origin. With no candidate left the focus stays
    // put, so it does not wrap round at the edge.
    if (along <= 1) continue;
    const float across = std::fabs(offset.x * direction.y - offset.y * direction.x);
    const float score = along + kAcrossWeight * across;
    if (score < bestScore) {
      bestScore = score;
      best = candidate;
    }
  }
  if (best) focused = best;
}

void MenuFocus::press(engine::Node* element) {
  if (const Region* region = regionOf(element)) {
    if (region->onPress) region->onPress();
    return;
  }
  const engine::Rect box = worldBox(element);
  // The point is worked out before the touch and `element` is not used after it, since handling
  // the touch may remove the button.
  const engine::Vec2 centre(box.getMidX(), box.getMidY());
  engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  // Both halves of the touch must fall between these two assignments, for the touch listener in
  // init reads the flag.
  pressing = true;
  dispatcher->handleTouchBegan(kFocusTouchId, centre);
  dispatcher->handleTouchEnded(kFocusTouchId, centre);
  pressing = false;
}

void MenuFocus::onKeyPressed(KeyCode key, engine::Event* event) {
  engine::Vec2 direction;
  switch (key) {
    case KeyCode::KEY_LEFT_ARROW: direction = engine::Vec2(-1, 0); break;
    case KeyCode::KEY_RIGHT_ARROW: direction = engine::Vec2(1, 0); break;
    case KeyCode::KEY_UP_ARROW: direction = engine::Vec2(0, 1); break;
    case KeyCode::KEY_DOWN_ARROW: direction = engine::Vec2(0, -1); break;
    case KeyCode::KEY_ENTER:
    case KeyCode::KEY_Z: break;
    case KeyCode::KEY_X: {
      // The controller's B, as the back key: the screen and its pop-ups hear it as they hear
      // Escape, on its release. (The keyboard's X is no back key.)
      const auto* keyboard = dynamic_cast<const engine::EventKeyboard*>(event);
      // A key that is not from a controller, or a moment with nothing to press, returns with the
      // event unstopped.
      if (!keyboard || !keyboard->isFromController() || collectElements().empty()) return;
      if (event) event->stopPropagation();
      engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
      // These calls come back to this method with KEY_BACK, which takes the default case and
      // returns, so there is no endless recursion.
      dispatcher->handleKey(KeyCode::KEY_BACK, true);
      dispatcher->handleKey(KeyCode::KEY_BACK, false);
      return;
    }
    default: return;
  }
  const std::vector<engine::Node*> elements = collectElements();
  // Read before `shown` is set below: the first arrow key only reveals the frame and does not move
  // it. Enter and Z press at once, even if the frame was hidden.
  const bool wasShown = shown;
  engine::Node* current = ensureFocused(elements);
  // The event is not stopped in this case, so other listeners can still use the key.
  if (!current) return;
  if (event) event->stopPropagation();
  shown = true;
  // No direction was set, so the key was Enter or Z.
  if (direction == engine::Vec2()) {
    drawFrame();
    press(current);
    // The press may have closed what it pressed (a dialog that answers goes at once).
    ensureFocused(collectElements());
  } else if (wasShown) {
    const Region* region = regionOf(current);
    // A region with onStep takes left and right for itself, as steps of -1 and 1. Only up and down
    // lead out of it, through move().
    if (region && direction.y == 0 && region->onStep) {
      region->onStep(static_cast<int>(direction.x));
    } else {
      move(direction, elements);
    }
  }
  drawFrame();
}

void MenuFocus::update(float) {
  // While hidden nothing needs following: the next key checks the focus itself.
  if (!shown) return;
  // What had the focus may have gone (a pop-up opened or closed, a button hid itself), and
  // what has it may move (a list scrolls, a button breathes).
  ensureFocused(collectElements());
  drawFrame();
}

void MenuFocus::drawFrame() {
  const engine::Rect frame = shown && focused ? frameOf(focused) : engine::Rect();
  // update calls this each frame, so an unchanged rectangle returns before the lines are rebuilt.
  if (frame == drawnFrame) return;
  drawnFrame = frame;
  outline->clear();
  // The test follows the clear, so hiding the frame, which gives an empty rectangle, erases the
  // old lines.
  if (frame.size.width <= 0 || frame.size.height <= 0) return;
  // The margin is added after the conversion, so it is measured in this node's own units. Without
  // scaling or offset, a box from (100, 100) to (300, 160) gets a frame from (94, 94) to (306,
  // 166).
  const engine::Vec2 low = convertToNodeSpace(frame.origin) - engine::Vec2(kFrameMargin, kFrameMargin);
  const engine::Vec2 high = convertToNodeSpace(engine::Vec2(frame.getMaxX(), frame.getMaxY())) +
                            engine::Vec2(kFrameMargin, kFrameMargin);
  const engine::Vec2 corners[] = {low, engine::Vec2(high.x, low.y), high, engine::Vec2(low.x, high.y)};
  // All four dark lines come before the light ones. Drawn side by side in turn, a later dark line
  // would cover the end of a light one at the corner. The remainder joins the last corner to the
  // first.
  for (int i = 0; i < 4; ++i) outline->drawLine(corners[i], corners[(i + 1) % 4], kEdgeColour, kEdgeWidth);
  for (int i = 0; i < 4; ++i) outline->drawLine(corners[i], corners[(i + 1) % 4], kFrameColour, kFrameWidth);
}
