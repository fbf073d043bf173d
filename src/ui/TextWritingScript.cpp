/*
 * Moves the element's text into story on enable, then a coroutine appends it back piece by piece,
 * splitting by whole characters.
 */
#include "ui/TextWritingScript.h"

#include "platform/core/Engine.h"
#include "ui/TypedCharacters.h"

void TextWritingScript::OnEnable() {
    txt = GetComponent<platform::Text>();
    if (!txt) {
        engine().log().Error("the typed text \"" + gameObject().name() +
                             "\" has no text element to type into");
        return;
    }
    story = txt->text;
    txt->text.clear();
    StartCoroutine(PlayText());
}

platform::Routine TextWritingScript::PlayText() {
    // The list of characters lives in the coroutine's frame, so it survives each pause.
    for (const std::string& character : TypedCharacters(story)) {
        if (TypingSound)
            TypingSound->Play();
        if (txt)
            txt->text += character;
        co_await platform::WaitForSeconds{kLetterPause};
    }
}
