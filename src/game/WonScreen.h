#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIScreen.h"

class GameManager;

// What both mission-won screens share: their fields, the save-and-pay steps of a win (one
// transaction, WonMission) and the continue button back to the menu.
class WonScreen : public UIScreen {
public:
    platform::Ref<platform::Text> completionTime;  // time the mission took, "mm:ss"
    platform::Ref<platform::Text> scoreUI;         // total score
    platform::Ref<platform::Text> coinsUI;         // cash paid for this win
    int32_t totalCoins = 0;                        // declared; not used
    int32_t totalScore = 0;  // running sum: a second showing in one scene adds again
    platform::Ref<platform::GameObject> MainScreen;  // the result panel
    // The mission's stars: the first levelStars of these are lit. Optional.
    std::vector<platform::Ref<platform::Image>> starImages;
    platform::Ref<platform::Text> starsText;  // "5 / 8 STARS"; optional

    // Time scale 1, the click, back to the menu with the scores cleared.
    void OnContinueButton();

    static void Reflect(platform::TypeBuilder<WonScreen>& t);

protected:
    // The base enable step, then the win saved under `counterKey` and `payment` paid.
    void SaveAndPay(const std::string& counterKey, int32_t payment);

private:
    void ShowStars(int32_t stars);
};
