/*
 * Turns raw touches, keys and wheel turns into events and hands each event, with those sent by
 * name, to the registered listeners of its kind. dispatchEvent chooses the walk by type, and each
 * walk goes through a sorted snapshot from orderedListeners, so callbacks may add or remove
 * listeners meanwhile. A listener removed during a walk is marked and stays in the list until the
 * outermost dispatch ends, which keeps the snapshot's raw pointers valid. Touches are tracked by
 * id from begin to end, and a listener hears the rest of a touch only if it claimed the begin.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/events/EventTarget.h"

namespace engine {

namespace {

// The chain from the root of the target's tree down to the target.
std::vector<const EventTarget*> pathFromRoot(const EventTarget* target) {
  // Climbs from the target to the root, then reverses, so that index 0 is the root and two paths
  // can be compared from the front.
  std::vector<const EventTarget*> path;
  for (const EventTarget* node = target; node; node = node->getEventTargetParent()) path.push_back(node);
  std::reverse(path.begin(), path.end());
  return path;
}

bool siblingDrawnBefore(const EventTarget* a, const EventTarget* b) {
  // A lower z is drawn first; with equal z, the sibling that arrived earlier is.
  if (a->getEventTargetZOrder() != b->getEventTargetZOrder())
    return a->getEventTargetZOrder() < b->getEventTargetZOrder();
  return a->getEventTargetArrival() < b->getEventTargetArrival();
}

// Whether the node at the end of path `a` is drawn after the one at the end of `b`.
// Children with z < 0 are drawn before their parent, the others after it.
bool drawnAfter(const std::vector<const EventTarget*>& a, const std::vector<const EventTarget*>& b) {
  // Counts the leading nodes both paths share. For root-A-B and root-A-C that is 2, so index 2
  // holds B and C, the siblings whose order decides.
  std::size_t common = 0;
  while (common < a.size() && common < b.size() && a[common] == b[common]) ++common;
  if (common == a.size() && common == b.size()) return false;             // the same node
  if (common == 0) return false;                                          // different trees: no order
  // Here a[common] is the child of b that leads to a, and its z places the whole branch: with z 0
  // it is drawn after b, with z -1 before it.
  if (common == b.size()) return a[common]->getEventTargetZOrder() >= 0;  // b is an ancestor of a
  if (common == a.size()) return b[common]->getEventTargetZOrder() < 0;   // a is an ancestor of b
  // The arguments are swapped on purpose: a is drawn after b exactly when b's branch is drawn
  // before a's.
  return siblingDrawnBefore(b[common], a[common]);
}

}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
  // Targets hold a plain pointer back to this dispatcher, so it has to be cleared before the
  // dispatcher goes. With two listeners on one node, the first call still finds the second and
  // leaves the pointer; the second call finds none and clears it.
  for (const RefPtr<EventListener>& listener : listeners) detachFromTarget(listener.get());
}

void EventDispatcher::addListener(EventListener* listener) {
  ENGINE_ASSERT(listener, "no listener");
  // Registering twice without a removal in between is a programmer error, since the listener has
  // room for one target and one priority.
  ENGINE_ASSERT(!listener->registered, "the listener is registered already");
  ENGINE_ASSERT(listener->checkAvailable(), "the listener lacks its callbacks");
  listener->registered = true;
  listener->removed = false;
  // A listener that is added again gets a new number, so it goes behind its equals in priority.
  listener->arrival = nextArrival++;
  // Removed during a dispatch and added again before the list was compacted: it is still
  // held, and a second entry would make it hear every event twice.
  const bool stillHeld =
      std::any_of(listeners.begin(), listeners.end(),
                  [&](const RefPtr<EventListener>& held) { return held.get() == listener; });
  // When the entry is still held, resetting `removed` above is enough: the pending compaction
  // drops marked entries and will now keep this one.
  if (!stillHeld) listeners.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, EventTarget* node) {
  ENGINE_ASSERT(node, "a scene graph listener needs its node");
  listener->sceneGraphTarget = node;
  // Zero marks a scene graph listener; its place comes from where its node is drawn.
  listener->fixedPriority = 0;
  node->dispatcherWithListeners = this;
  addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
  ENGINE_ASSERT(fixedPriority != 0, "fixed priority 0 is reserved for scene graph listeners");
  // A listener used earlier on a node must lose that target, or orderedListeners would sort it
  // with the scene graph and ignore its priority.
  listener->sceneGraphTarget = nullptr;
  listener->fixedPriority = fixedPriority;
  addListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> callback) {
  EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
  // Priority 1 puts the listener after the scene graph ones, so a node's listener that stops the
  // event keeps it from arriving here.
  addEventListenerWithFixedPriority(listener, 1);
  return listener;
}

void EventDispatcher::detachFromTarget(EventListener* listener) {
  if (listener->sceneGraphTarget) {
    // The target forgets this dispatcher only when it has no other listener here.
    EventTarget* target = listener->sceneGraphTarget;
    // Cleared before the search, while the local copy still names the target to compare with.
    listener->sceneGraphTarget = nullptr;
    bool othersRemain =
        std::any_of(listeners.begin(), listeners.end(), [&](const RefPtr<EventListener>& other) {
          return other.get() != listener && !other->removed && other->sceneGraphTarget == target;
        });
    if (!othersRemain && target->dispatcherWithListeners == this) target->dispatcherWithListeners = nullptr;
  }
}

void EventDispatcher::removeEventListener(EventListener* listener) {
  // A null, unregistered or already removed listener is ignored, so removing twice does no harm.
  if (!listener || listener->removed || !listener->registered) return;
  auto found = std::find_if(listeners.begin(), listeners.end(),
                            [&](const RefPtr<EventListener>& held) { return held.get() == listener; });
  if (found == listeners.end()) return;
  listener->removed = true;
  listener->registered = false;
  // Must come before the erase below, which drops the list's reference and may destroy the
  // listener.
  detachFromTarget(listener);
  if (walkDepth > 0) {
    // Erasing now could free a listener that a running walk still has in its snapshot, so the
    // entry waits for compactAfterWalk.
    needsCompaction = true;
  } else {
    listeners.erase(found);
  }
}

void EventDispatcher::removeEventListenersForTarget(EventTarget* node) {
  // Collected first, because removeEventListener may erase from `listeners` and would invalidate
  // the iterators of a loop over it.
  std::vector<EventListener*> matching;
  for (const RefPtr<EventListener>& listener : listeners) {
    if (!listener->removed && listener->sceneGraphTarget == node) matching.push_back(listener.get());
  }
  for (EventListener* listener : matching) removeEventListener(listener);
  if (node->dispatcherWithListeners == this) node->dispatcherWithListeners = nullptr;
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
  std::vector<EventListener*> matching;
  for (const RefPtr<EventListener>& listener : listeners) {
    if (!listener->removed && listener->getType() == EventListener::Type::CUSTOM &&
        static_cast<EventListenerCustom*>(listener.get())->getEventName() == eventName) {
      matching.push_back(listener.get());
    }
  }
  for (EventListener* listener : matching) removeEventListener(listener);
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
  std::vector<EventListener*> matching;
  for (const RefPtr<EventListener>& listener : listeners) {
    if (!listener->removed && listener->getType() == type) matching.push_back(listener.get());
  }
  for (EventListener* listener : matching) removeEventListener(listener);
}

void EventDispatcher::removeAllEventListeners() {
  std::vector<EventListener*> all;
  for (const RefPtr<EventListener>& listener : listeners) {
    if (!listener->removed) all.push_back(listener.get());
  }
  for (EventListener* listener : all) removeEventListener(listener);
}

std::size_t EventDispatcher::getListenerCount() const {
  // Entries marked during a dispatch are still in the list but no longer count.
  return static_cast<std::size_t>(std::count_if(listeners.begin(), listeners.end(),
                                                [](const RefPtr<EventListener>& l) { return !l->removed; }));
}

bool EventDispatcher::isPaused(const EventListener* listener) const {
  // A listener without a node is never paused; one with a node follows whether that node is
  // running.
  return listener->sceneGraphTarget && !listener->sceneGraphTarget->isEventTargetRunning();
}

std::vector<EventListener*> EventDispatcher::orderedListeners(EventListener::Type type) const {
  // Three groups are sorted apart and joined. Fixed priorities -2, 5 and 1 with some node
  // listeners give -2, the node listeners front-most first, then 1, 5.
  std::vector<EventListener*> before, sceneGraph, after;
  for (const RefPtr<EventListener>& listener : listeners) {
    if (listener->removed || listener->getType() != type) continue;
    if (listener->sceneGraphTarget) {
      sceneGraph.push_back(listener.get());
    } else if (listener->fixedPriority < 0) {
      before.push_back(listener.get());
    } else {
      after.push_back(listener.get());
    }
  }
  auto byPriority = [](const EventListener* a, const EventListener* b) {
    if (a->fixedPriority != b->fixedPriority) return a->fixedPriority < b->fixedPriority;
    return a->arrival < b->arrival;
  };
  std::stable_sort(before.begin(), before.end(), byPriority);
  std::stable_sort(after.begin(), after.end(), byPriority);

  if (sceneGraph.size() > 1) {
    // Each path is built once here, so the sort's many comparisons need not climb the tree again.
    std::vector<std::pair<EventListener*, std::vector<const EventTarget*>>> withPaths;
    withPaths.reserve(sceneGraph.size());
    for (EventListener* listener : sceneGraph)
      withPaths.emplace_back(listener, pathFromRoot(listener->sceneGraphTarget));
    // Front-most first; listeners of one node keep their order of registration.
    std::stable_sort(withPaths.begin(), withPaths.end(), [](const auto& a, const auto& b) {
      if (drawnAfter(a.second, b.second)) return true;
      if (drawnAfter(b.second, a.second)) return false;
      return a.first->arrival < b.first->arrival;
    });
    for (std::size_t i = 0; i < withPaths.size(); ++i) sceneGraph[i] = withPaths[i].first;
  }

  std::vector<EventListener*> ordered;
  ordered.reserve(before.size() + sceneGraph.size() + after.size());
  ordered.insert(ordered.end(), before.begin(), before.end());
  ordered.insert(ordered.end(), sceneGraph.begin(), sceneGraph.end());
  ordered.insert(ordered.end(), after.begin(), after.end());
  return ordered;
}

void EventDispatcher::dispatchEvent(Event* event) {
  if (!enabled || !event) return;
  // Clears a stop left by an earlier dispatch, so the same event object can be sent again.
  event->resetPropagation();
  // A depth and not a flag, because a callback may dispatch another event: the inner dispatch ends
  // at depth 1 and must not compact the list the outer walk relies on.
  ++walkDepth;
  switch (event->getType()) {
    case Event::Type::TOUCH: dispatchTouchToListeners(static_cast<EventTouch&>(*event)); break;
    case Event::Type::KEYBOARD: dispatchKeyboard(static_cast<EventKeyboard&>(*event)); break;
    case Event::Type::MOUSE: dispatchMouse(static_cast<EventMouse&>(*event)); break;
    case Event::Type::CUSTOM: dispatchCustom(static_cast<EventCustom&>(*event)); break;
  }
  event->setCurrentTarget(nullptr);
  --walkDepth;
  compactAfterWalk();
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
  // The event lives on the stack, so a listener must not keep a pointer to it after its callback
  // returns.
  EventCustom event(eventName, userData);
  dispatchEvent(&event);
}

void EventDispatcher::dispatchCustom(EventCustom& event) {
  for (EventListener* listener : orderedListeners(EventListener::Type::CUSTOM)) {
    auto* custom = static_cast<EventListenerCustom*>(listener);
    // Checked again just before each call, because an earlier callback in this walk may have
    // removed, disabled or paused this listener since the snapshot.
    if (custom->removed || !custom->isEnabled() || isPaused(custom)) continue;
    if (custom->getEventName() != event.getEventName()) continue;
    event.setCurrentTarget(custom->sceneGraphTarget);
    custom->invoke(&event);
    if (event.isStopped()) break;
  }
}

void EventDispatcher::dispatchKeyboard(EventKeyboard& event) {
  for (EventListener* listener : orderedListeners(EventListener::Type::KEYBOARD)) {
    auto* keyboard = static_cast<EventListenerKeyboard*>(listener);
    if (keyboard->removed || !keyboard->isEnabled() || isPaused(keyboard)) continue;
    event.setCurrentTarget(keyboard->sceneGraphTarget);
    // Copies: the callback may remove its own listener.
    if (event.isPressed()) {
      if (auto callback = keyboard->onKeyPressed) callback(event.getKeyCode(), &event);
    } else {
      if (auto callback = keyboard->onKeyReleased) callback(event.getKeyCode(), &event);
    }
    if (event.isStopped()) break;
  }
}

void EventDispatcher::dispatchMouse(EventMouse& event) {
  for (EventListener* listener : orderedListeners(EventListener::Type::MOUSE)) {
    auto* mouse = static_cast<EventListenerMouse*>(listener);
    if (mouse->removed || !mouse->isEnabled() || isPaused(mouse)) continue;
    event.setCurrentTarget(mouse->sceneGraphTarget);
    if (auto callback = mouse->onMouseScroll) callback(&event);  // a copy: it may remove itself
    if (event.isStopped()) break;
  }
}

void EventDispatcher::dispatchTouchToListeners(EventTouch& event) {
  Touch* touch = event.getTouch();
  const int id = touch->getId();
  // Holds the touch through the whole walk, even if a callback causes its id to be ended or
  // replaced.
  RefPtr<Touch> keepTouch(touch);
  for (EventListener* listener : orderedListeners(EventListener::Type::TOUCH_ONE_BY_ONE)) {
    auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener);
    if (touchListener->removed) continue;
    // The listener's claims and flags are read after its callback has run, so it is kept alive
    // until this step is over.
    RefPtr<EventListenerTouchOneByOne> keepListener(touchListener);
    bool claimed = false;
    if (event.getEventCode() == EventTouch::EventCode::BEGAN) {
      if (!touchListener->isEnabled() || isPaused(touchListener)) continue;
      event.setCurrentTarget(touchListener->sceneGraphTarget);
      auto began = touchListener->onTouchBegan;
      // A callback that returns true but removed its own listener makes no claim, as no later part
      // of the touch should reach it.
      if (began && began(touch, &event) && !touchListener->removed) {
        touchListener->claimedTouches.push_back(id);
        claimed = true;
      }
    } else {
      // Moves, ends and cancels go only to listeners that claimed this id at its begin.
      if (!touchListener->hasClaimedTouch(id)) continue;
      claimed = true;
      bool ends = event.getEventCode() != EventTouch::EventCode::MOVED;
      // The claim is dropped before the enabled and paused check, so a listener paused in
      // mid-touch does not keep an old claim on an id that may be used again.
      if (ends) std::erase(touchListener->claimedTouches, id);
      if (!touchListener->isEnabled() || isPaused(touchListener)) continue;
      event.setCurrentTarget(touchListener->sceneGraphTarget);
      std::function<void(Touch*, Event*)> callback;
      switch (event.getEventCode()) {
        case EventTouch::EventCode::MOVED: callback = touchListener->onTouchMoved; break;
        case EventTouch::EventCode::ENDED: callback = touchListener->onTouchEnded; break;
        case EventTouch::EventCode::CANCELLED: callback = touchListener->onTouchCancelled; break;
        case EventTouch::EventCode::BEGAN: break;
      }
      if (callback) callback(touch, &event);
    }
    if (event.isStopped()) break;
    // If the front listener claims and swallows the begin of touch 3, those behind it are not
    // asked; having no claim on 3, they are skipped for its moves and end as well.
    if (claimed && touchListener->isSwallowTouches()) break;
  }
}

void EventDispatcher::dispatchTouch(EventTouch::EventCode code, int id, Vec2 location) {
  RefPtr<Touch> touch;
  auto found = activeTouches.find(id);
  if (code == EventTouch::EventCode::BEGAN) {
    // A begin for an id still down means its end was lost: cancel the old touch first.
    if (found != activeTouches.end())
      dispatchTouch(EventTouch::EventCode::CANCELLED, id, found->second->getLocation());
    // The nested cancel may have erased the entry, so `found` is not used from here on and the map
    // is looked up afresh.
    touch = Touch::create(id, location);
    activeTouches[id] = touch;
  } else {
    if (found == activeTouches.end()) return;  // a move or end of a touch that never began here
    touch = found->second;
    touch->moveTo(location);
    // Erased before the dispatch, so callbacks already find the id free; the local `touch` keeps
    // the object alive meanwhile.
    if (code != EventTouch::EventCode::MOVED) activeTouches.erase(found);
  }
  EventTouch event(code, touch.get());
  dispatchEvent(&event);
}

void EventDispatcher::handleTouchBegan(int id, Vec2 location) {
  if (!inputBlocked) dispatchTouch(EventTouch::EventCode::BEGAN, id, location);
}

void EventDispatcher::handleTouchMoved(int id, Vec2 location) {
  if (!inputBlocked) dispatchTouch(EventTouch::EventCode::MOVED, id, location);
}

void EventDispatcher::handleTouchEnded(int id, Vec2 location) {
  if (!inputBlocked) dispatchTouch(EventTouch::EventCode::ENDED, id, location);
}

void EventDispatcher::handleTouchCancelled(int id, Vec2 location) {
  if (!inputBlocked) dispatchTouch(EventTouch::EventCode::CANCELLED, id, location);
}

void EventDispatcher::handleKey(EventKeyboard::KeyCode keyCode, bool isPressed, bool fromController) {
  // Input that comes while blocked is dropped, not queued.
  if (inputBlocked) return;
  EventKeyboard event(keyCode, isPressed, fromController);
  dispatchEvent(&event);
}

void EventDispatcher::handleMouseScroll(Vec2 location, float scrollX, float scrollY) {
  if (inputBlocked) return;
  EventMouse event(location, scrollX, scrollY);
  dispatchEvent(&event);
}

void EventDispatcher::cancelActiveTouches() {
  // Copied first, since each cancel erases its entry from `activeTouches`.
  std::vector<std::pair<int, Vec2>> active;
  for (const auto& [id, touch] : activeTouches) active.emplace_back(id, touch->getLocation());
  for (const auto& [id, location] : active) dispatchTouch(EventTouch::EventCode::CANCELLED, id, location);
}

void EventDispatcher::setInputBlocked(bool blocked) {
  // Cancelling on the change to blocked lets listeners finish touches whose real end will be
  // dropped. Once unblocked, a late move or end of such a touch finds no entry and is ignored.
  if (blocked && !inputBlocked) cancelActiveTouches();
  inputBlocked = blocked;
}

void EventDispatcher::compactAfterWalk() {
  // Runs only once the outermost dispatch is over, when no snapshot is in use.
  if (walkDepth > 0 || !needsCompaction) return;
  needsCompaction = false;
  listeners.erase(std::remove_if(listeners.begin(), listeners.end(),
                                 [](const RefPtr<EventListener>& listener) { return listener->removed; }),
                  listeners.end());
}

}  // namespace engine
