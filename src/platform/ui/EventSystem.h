#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/core/Subsystem.h"
#include "platform/math/Vector2.h"
#include "platform/ui/IPointerHandler.h"

namespace platform {

class Engine;
class GameObject;

// Sends pointer input to the UI. Each press goes to the topmost UI element under the pointer
// (a Graphic with raycastTarget, on an active object, not under a CanvasGroup that lets rays
// through); the first IPointerHandler on that element or its ancestors takes it, and gets the
// drag and release of that pointer. Several pointers (fingers) are routed independently.
//
// Each frame (OnFrameBegin, after Input latched the frame) it routes the pointer events that
// the Input subsystem collected, so add it after Input. Layout needs no GL: the screen size
// comes from the Renderer subsystem (or 1280x720 without one).
class EventSystem : public Subsystem {
public:
    explicit EventSystem(Engine& engine) : m_engine(engine) {}

    void OnFrameBegin() override;

    // Route one pointer transition at once. Screen pixels, origin bottom-left.
    void PointerDown(int pointerId, Vector2 position);
    void PointerMove(int pointerId, Vector2 position);
    void PointerUp(int pointerId, Vector2 position);

    // Presses and releases at the centre of the UI object at `path` ("Canvas/Menu/Play")
    // through the same routing as a real pointer, so whatever lies on top takes it. Returns
    // false with `error` naming the path when it is unknown, inactive or not laid out by a
    // canvas.
    bool Click(std::string_view path, std::string& error);

    // The topmost UI element under a screen point, or nullptr.
    GameObject* RaycastTop(Vector2 position) const;
    // A pointer is held down on a UI handler (so gameplay can ignore that touch).
    bool IsPointerOverUI(int pointerId = 0) const;

    // Called for every click that reached a handler, with the path of the handler's object.
    // Clicks are also written to the engine's event log as {"ev":"click","path":...}.
    void SetClickObserver(std::function<void(const std::string& path)> observer) {
        m_clickObserver = std::move(observer);
    }

    float dragThreshold = 10;  // pixels a press moves before it becomes a drag [Limit: >= 0]

    static std::string PathOf(const GameObject& object);

private:
    struct Press {
        Ref<GameObject> target;
        Ref<IPointerHandler> handler;  // empty once that component is destroyed
        PointerEventData data;
    };
    IPointerHandler* HandlerFor(GameObject* element, GameObject** owner) const;
    void Clicked(GameObject& target);

    Engine& m_engine;
    std::map<int, Press> m_presses;
    std::function<void(const std::string&)> m_clickObserver;
};

}  // namespace platform
