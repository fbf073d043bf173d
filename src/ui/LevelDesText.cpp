/*
 * On each showing, OnEnable settles the text to type, empties the element and starts PlayText,
 * which refills it and then reveals the next button.
 */
#include "ui/LevelDesText.h"

#include "game/GameManager.h"
#include "ui/TypedCharacters.h"

void LevelDesText::OnEnable() {
    // Hidden again on every showing, because the previous run of PlayText may have left it
    // visible.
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
    // Taken before the clear, since the element is both the source and the place typed into.
    story = txt->text;
    txt->text.clear();
    StartCoroutine(PlayText());
}

platform::Routine LevelDesText::PlayText() {
    for (const std::string& character : TypedCharacters(story)) {
        if (TypingSound)
            TypingSound->Play();
        if (txt)
            txt->text += character;
        // A briefing of 100 characters therefore takes at least 2 seconds.
        co_await platform::WaitForSeconds{kLetterPause};
    }
    if (NextButton)
        NextButton->SetActive(true);
}
