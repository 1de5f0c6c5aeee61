#pragma once

#include <functional>
#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "game/core/LayoutLookup.h"
#include "game/core/LayoutResize.h"
#include "game/core/Services.h"

namespace engine {
class Action;
class Node;
class Sprite;
namespace ui {
class Button;
class Text;
class Widget;
}  // namespace ui
}  // namespace engine
class PopUpMessage;

// The small pieces every menu screen is built from: the pulsing and bouncing of buttons that
// want attention, the money labels and the diamond that flies to its counter. (The
// background that covers the screen at every shape is game/core's coverVisibleArea.)

// Gives the button its action: "click" (unless `silent`), then `action`, when a touch that
// began on it ends on it. Nothing for a missing button.
void onButtonClick(const Services& services, engine::ui::Button* button, std::function<void()> action,
                   bool silent = false);

// Breathing for ever: 1.03 times its size in 0.5 s and back in 0.5 s.
[[nodiscard]] engine::Action* createPulse();
// The gift button's hop, for ever: up 20 and 1.1 times its size in 0.2 s, back in 0.3 s.
[[nodiscard]] engine::Action* createGiftBounce();

// "Text_Coin" and "Text_Diamond" show the player's gold and diamonds, thousands separated.
void showMoney(const Services& services, engine::ui::Text* goldText, engine::ui::Text* diamondText);

// The reward's diamond: it appears 600 left of and 500 below `target` (a child of
// `moneyPanel`), grows and settles, flies to `target` in a second and, as it arrives,
// `diamondText` shows `diamonds` (the count when the flight began, reward included).
void flyDiamond(const Services& services, engine::Node* moneyPanel, engine::Node* target,
                engine::ui::Text* diamondText, std::int64_t diamonds);

// The free gift's question: watch the host's rewarded video for `diamonds`? `answered` runs
// on either answer; a yes then hides `giftButton` and starts the video.
[[nodiscard]] PopUpMessage* createGiftQuestion(const Services& services, int diamonds, engine::Node* giftButton,
                                 std::function<void()> answered);
// A watched video's reward: the gift counter starts again, the diamonds are paid and the
// message says so; `closed` runs when it is closed.
[[nodiscard]] PopUpMessage* createVideoReward(const Services& services, int amount, std::function<void()> closed);

// Grey for what cannot be chosen yet.
void tintLocked(engine::Node* node);
