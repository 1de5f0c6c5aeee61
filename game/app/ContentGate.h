#pragma once

#include <string>
#include <vector>

#include "game/core/ScreenNavigator.h"

struct Services;

// Which groups of streamed content (see game/content/ContentGroups.h) a screen stands on,
// and the animation packs to load once they are there.
//
// A screen is built only when its groups are available; until then the navigator shows
// the fetching screen, which waits for them and then opens the screen the player asked
// for. Where the whole content folder is present (the desktop) every group is, so every
// screen opens at once, as it always did.
namespace content_gate {

// The groups `screen`, opened with `argument`, needs, for the profile's choices now: the
// selected main dinosaur's sheets wherever it is shown, the sidekicks' sheets where they
// are listed or can take part, the city a level is played in.
std::vector<std::string> groupsFor(const Services& services, ScreenId screen, int argument);

// The groups worth fetching while `screen` is up, because the screen the player most
// likely opens next needs them.
std::vector<std::string> groupsAfter(const Services& services, ScreenId screen);

// Loads the packs the loading scene left out because their sheets were not there yet:
// the world's objects, the sidekicks' and the selected main dinosaur's, each once its
// group is available and unless it is loaded already.
void loadArrivedPacks(const Services& services);

// The navigator's builders, each made to wait for its screen's groups first (on a fetching
// screen made with `services`, which must outlive the builder).
ScreenNavigator::Builder gated(const Services& services, ScreenId screen, ScreenNavigator::Builder builder);

}  // namespace content_gate
