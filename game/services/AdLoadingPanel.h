// The default loading panel, shown while an interstitial or a rewarded ad is prepared: a screen
// canvas above the game with a dimmed cover that swallows touches and the text "Loading Ad...".
// It is built under the ads manager's object, so it survives scene changes with it.
#pragma once

namespace eng {
class GameObject;
}

namespace game {

// Returns the panel's object, inactive.
eng::GameObject* BuildAdLoadingPanel(eng::GameObject& parent);

}  // namespace game
