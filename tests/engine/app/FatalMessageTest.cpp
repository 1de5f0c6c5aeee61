#include "engine/app/FatalMessage.h"

#include <gtest/gtest.h>

#include <string>

#include "support/ScopedEnvironment.h"

namespace engine {
namespace {

// Without a display to show a box on, the message goes to the console, whole and once; a
// box must never be tried there (it would wait for a click that no one gives).
TEST(FatalMessageTest, WithoutADisplayTheMessageGoesToTheConsoleOnce) {
  struct Case {
    const char* videoDriver;
    const char* display;
  };
  const Case cases[] = {{"offscreen", ":0"}, {"dummy", ":0"}, {nullptr, nullptr}};
  for (const Case& c : cases) {
    ScopedEnvironment driver("SDL_VIDEODRIVER", c.videoDriver);
    ScopedEnvironment display("DISPLAY", c.display);
    ScopedEnvironment wayland("WAYLAND_DISPLAY", nullptr);
    testing::internal::CaptureStderr();
    const FatalMessagePlace place = showFatalMessage("Game cannot start", "The folder /x/ is missing.");
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(place, FatalMessagePlace::CONSOLE) << (c.videoDriver ? c.videoDriver : "no driver");
    EXPECT_EQ(printed, "Game cannot start\nThe folder /x/ is missing.\n");
  }
}

}  // namespace
}  // namespace engine
