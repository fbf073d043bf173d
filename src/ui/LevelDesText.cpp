#include "ui/LevelDesText.h"

#include <vector>

#include "game/GameManager.h"

namespace {

// The text cut into whole UTF-8 characters (a lead byte with its continuation bytes).
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> out;
    for (const char byte : text) {
        const bool continuation = (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
        if (continuation && !out.empty()) {
            out.back() += byte;
        } else {
            out.emplace_back(1, byte);
        }
    }
    return out;
}

}  // namespace

void LevelDesText::OnEnable() {
    if (NextButton)
        NextButton->SetActive(false);
    txt = GetComponent<platform::Text>();
    if (!txt) {
        engine().log().Error("the briefing text \"" + gameObject().name() +
                             "\" has no text element to type into");
        return;
    }
    const GameManager* game = GameManager::Require(*this);
    if (game != nullptr && briefings) {
        // A level without a briefing types again what the element holds.
        if (const std::string* chosen = briefings->TextFor(game->GameMode, game->currentLevel))
            txt->text = *chosen;
    }
    story = txt->text;
    txt->text.clear();
    StartCoroutine(PlayText());
}

platform::Routine LevelDesText::PlayText() {
    // Whole characters, so a typed text never ends in half of one.
    for (const std::string& character : Characters(story)) {
        if (TypingSound)
            TypingSound->Play();
        if (txt)
            txt->text += character;
        co_await platform::WaitForSeconds{kLetterPause};
    }
    if (NextButton)
        NextButton->SetActive(true);
}
