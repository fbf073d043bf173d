/*
 * Turns the frame's raw pointer events into handler calls on UI elements. A Down finds the topmost
 * element, climbs to its nearest handler and records a press under the pointer id; later Move and
 * Up events go to that recorded handler, wherever the pointer is. Handlers may destroy objects, so
 * target and handler are tested again between calls. Click feeds the same Down and Up path from
 * code.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerSource.h"
#include "platform/ui/UILayout.h"

namespace platform {

void EventSystem::OnFrameBegin() {
    const PointerSource* input = m_engine.GetSubsystem<PointerSource>();
    if (input == nullptr)
        return;
    for (const PointerEvent& e : input->framePointerEvents()) {
        switch (e.phase) {
            case PointerPhase::Down:
                PointerDown(e.pointerId, e.position);
                break;
            case PointerPhase::Move:
                PointerMove(e.pointerId, e.position);
                break;
            case PointerPhase::Up:
                PointerUp(e.pointerId, e.position);
                break;
        }
    }
}

GameObject* EventSystem::RaycastTop(Vector2 position) const {
    GameObject* top = nullptr;
    // Each later hit replaces the earlier one, so the last in walk order wins. CanvasDrawer draws
    // in that same order, which makes it the one on top.
    UILayout::Walk(m_engine, Screen::SizeOf(m_engine), [&](const UIElement& e) {
        if (!e.blocksRaycasts || !e.screenRect.Contains(position))
            return;
        for (Graphic* g : e.object->GetComponents<Graphic>()) {
            if (g->enabled() && g->raycastTarget) {
                top = e.object;
                return;
            }
        }
    });
    return top;
}

// Climbing lets a press on a label reach the button that contains it. Disabled or inactive
// handlers are passed over and the climb goes on.
IPointerHandler* EventSystem::HandlerFor(GameObject* element, GameObject** owner) const {
    for (GameObject* o = element; o != nullptr; o = o->parentObject()) {
        for (const auto& c : o->components()) {
            auto* handler = dynamic_cast<IPointerHandler*>(c.get());
            if (handler != nullptr && c->isActiveAndEnabled()) {
                *owner = o;
                return handler;
            }
        }
    }
    return nullptr;
}

void EventSystem::PointerDown(int id, Vector2 position) {
    // A second Down for an id still held ends the old press first, so its handler gets its
    // OnPointerUp.
    if (m_presses.count(id) != 0)
        PointerUp(id, position);
    GameObject* owner = nullptr;
    IPointerHandler* handler = HandlerFor(RaycastTop(position), &owner);
    if (handler == nullptr)
        return;
    Press press{Ref<GameObject>(owner), handler, {}};
    press.data.pointerId = id;
    press.data.position = press.data.pressPosition = position;
    press.data.pressTarget = owner;
    // Stored before the callback, which gets the local copy's data.
    m_presses[id] = press;
    handler->OnPointerDown(press.data);
}

void EventSystem::PointerMove(int id, Vector2 position) {
    auto it = m_presses.find(id);
    if (it == m_presses.end())
        return;
    Press& p = it->second;
    if (!p.target || !p.handler) {
        m_presses.erase(it);
        return;
    }
    p.data.delta = position - p.data.position;
    p.data.position = position;
    // Below the threshold a move calls no handler. The move that crosses it sends OnBeginDrag and
    // then OnDrag; after that dragging stays set until release.
    if (!p.data.dragging && Vector2::Distance(position, p.data.pressPosition) >= dragThreshold) {
        p.data.dragging = true;
        p.handler->OnBeginDrag(p.data);
    }
    if (p.data.dragging && p.handler)
        p.handler->OnDrag(p.data);
}

void EventSystem::PointerUp(int id, Vector2 position) {
    auto it = m_presses.find(id);
    if (it == m_presses.end())
        return;
    // Copied and erased before any callback, so a handler that causes further pointer calls finds
    // this press already closed.
    Press p = it->second;
    m_presses.erase(it);
    if (!p.target || !p.handler)
        return;
    p.data.delta = position - p.data.position;
    p.data.position = position;
    p.handler->OnPointerUp(p.data);
    // Each call may destroy the element or its handler.
    if (p.data.dragging && p.target && p.handler)
        p.handler->OnEndDrag(p.data);
    GameObject* owner = nullptr;
    // A click needs the release to resolve to the handler that took the press, so pressing a
    // button's image and releasing on its label still counts. A drag that ends there clicks as
    // well.
    if (p.target && p.handler && HandlerFor(RaycastTop(position), &owner) == p.handler.get()) {
        p.handler->OnPointerClick(p.data);
        if (p.target)
            Clicked(*p.target);
    }
}

// True only while this pointer holds a press that began on a handler whose object still exists;
// mere hovering gives false.
bool EventSystem::IsPointerOverUI(int id) const {
    auto it = m_presses.find(id);
    return it != m_presses.end() && it->second.target;
}

bool EventSystem::Click(std::string_view path, std::string& error) {
    GameObject* object = m_engine.Find(path);
    if (object == nullptr) {
        // The second lookup includes inactive objects, to tell a hidden object from a wrong path.
        error = m_engine.Find(path, true) != nullptr
                    ? "UI object \"" + std::string(path) + "\" is inactive"
                    : "unknown UI object path \"" + std::string(path) + "\"";
        return false;
    }
    const auto located = UILayout::Locate(*object, Screen::SizeOf(m_engine));
    if (!located) {
        error = "object \"" + std::string(path) + "\" is not under a Canvas";
        return false;
    }
    const Vector2 centre = located->screenRect.center();
    // Goes through the normal raycast at the centre, so an element covering that point gets the
    // click instead. The result true means the events were sent, not that a handler took them. The
    // id -1 keeps this press under its own key.
    PointerDown(-1, centre);
    PointerUp(-1, centre);
    return true;
}

// Joins names from the root down, such as "Canvas/Menu/Play".
std::string EventSystem::PathOf(const GameObject& object) {
    std::string path = object.name();
    for (const GameObject* o = object.parentObject(); o != nullptr; o = o->parentObject()) {
        path = o->name() + "/" + path;
    }
    return path;
}

// Reports the object that owns the handler, whatever the handler did with the click: first as an
// engine event, then to the observer if one is set.
void EventSystem::Clicked(GameObject& target) {
    const std::string path = PathOf(target);
    m_engine.events().Emit({{"ev", "click"}, {"path", path}});
    if (m_clickObserver)
        m_clickObserver(path);
}

}  // namespace platform
