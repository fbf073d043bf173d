/*
 * Start moves the text out of the element into message, and each round types it back from there. A
 * round is one coroutine that ends by starting the next, until StopTyping cancels it or Typer is
 * gone.
 */
#include "ui/AutoType.h"

#include "platform/core/Engine.h"
#include "ui/TypedCharacters.h"

void AutoType::Start() {
    if (!Typer)
        return;
    // The element is cleared next, so message becomes the only copy of the text.
    message = Typer->text;
    Typer->text.clear();
    if (AutoPlay)
        StartTyping();
}

void AutoType::StartTyping() {
    if (!Typer)
        return;
    Typer->gameObject().SetActive(true);
    Typer->text.clear();
    StartCoroutine(CursorAndType());
}

void AutoType::StopTyping() {
    StopAllCoroutines();
    if (Typer)
        Typer->gameObject().SetActive(false);
}

platform::Routine AutoType::CursorAndType() {
    // The cursor blinks: on, then off and on four times, each state for kBlink.
    for (int state = 0; state < 9; ++state) {
        // Even states show the cursor: 0, 2, 4, 6 and 8 are on, the four odd ones off.
        if (Typer)
            Typer->text.assign(state % 2 == 0 ? 1 : 0, '_');  // the cursor, or nothing
        co_await platform::WaitForSeconds{kBlink};
    }
    if (Typer)
        Typer->text.clear();
    for (const std::string& letter : TypedCharacters(message)) {
        if (Typer)
            Typer->text += letter;
        co_await platform::NextFrame{};
        co_await platform::WaitForSeconds{letterPause};
    }
    co_await platform::WaitForSeconds{kPause};
    StartTyping();
}
