/*
 * Builds the soldiers' log events as JSON and hands them to the engine's event log. About makes
 * the part common to all, the public functions add their own keys, and Emit sends the result. A
 * JSON null stands for "log off" along this whole path.
 */
#include "ai/SoldierEvents.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace Kestrune::AI::SoldierEvents {

namespace {

nlohmann::json Point(platform::Vector3 p) {
    // Multiplying by 1000.0 makes the sum a double, so 1.23456 is logged as 1.235 without a tail
    // of float digits.
    auto round3 = [](float v) { return std::round(v * 1000.0) / 1000.0; };
    return {round3(p.x), round3(p.y), round3(p.z)};
}

// An event about `soldier`, or null when the log is off.
nlohmann::json About(const platform::Component& soldier, const char* ev) {
    if (!soldier.engine().events().enabled())
        return nullptr;
    // Every inner pair starts with a string, which makes nlohmann::json build an object here; the
    // three bare numbers in Point become an array.
    return {{"ev", ev},
            {"name", soldier.gameObject().name()},
            {"team", soldier.tag()},
            {"position", Point(soldier.transform().position())}};
}

// Drops a null event, so Spawn and Death can pass on what About returns without a check.
void Emit(const platform::Component& soldier, nlohmann::json event) {
    if (!event.is_null())
        soldier.engine().events().Emit(std::move(event));
}

}  // namespace

void Spawn(const platform::Component& soldier) {
    Emit(soldier, About(soldier, "spawn"));
}

void Sight(const platform::Component& soldier, const platform::GameObject* target) {
    nlohmann::json e = About(soldier, "sight");
    // This must come before the assignments: writing a key into a JSON null turns it into an
    // object, and Emit would then send an incomplete event.
    if (e.is_null())
        return;
    e["gained"] = target != nullptr;
    // A lost target leaves the key out altogether.
    if (target != nullptr)
        e["target"] = target->name();
    Emit(soldier, std::move(e));
}

void Shot(const platform::Component& soldier, platform::Vector3 aim, int rays) {
    nlohmann::json e = About(soldier, "shot");
    if (e.is_null())
        return;
    e["aim"] = Point(aim);
    e["rays"] = rays;
    Emit(soldier, std::move(e));
}

void Hit(const platform::Component& soldier, int damage, int healthLeft) {
    nlohmann::json e = About(soldier, "hit");
    if (e.is_null())
        return;
    e["damage"] = damage;
    e["health"] = healthLeft;
    Emit(soldier, std::move(e));
}

void Death(const platform::Component& soldier) {
    Emit(soldier, About(soldier, "death"));
}

// The component need not be a soldier: AiS passes its vehicle.
void Unstuck(const platform::Component& soldier, const std::string& why,
             platform::Vector3 destination) {
    nlohmann::json e = About(soldier, "unstuck");
    if (e.is_null())
        return;
    e["why"] = why;
    e["to"] = Point(destination);
    Emit(soldier, std::move(e));
}

}  // namespace Kestrune::AI::SoldierEvents
