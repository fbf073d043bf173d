#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/Color.h"

namespace platform {

// A sprite laid flat on a surface (bullet hole, scorch, blood splat): a square of `size`
// metres in the object's local XZ plane, lifted a little off the surface against flicker.
// It fades out over the last `fadeTime` seconds of `lifetime` (0 = stays).
class Decal : public Behaviour {
public:
    std::string sprite = "circle";
    Color color{0.05f, 0.05f, 0.05f, 0.9f};
    float size = 0.2f;   // metres [Limit: > 0]
    float lifetime = 0;  // seconds; 0 = forever
    float fadeTime = 1;  // seconds [Limit: >= 0]

    // Opacity factor now, 0..1.
    float fade() const;
    // Starts its life again (a decal taken back from a pool).
    void Restart() { m_age = 0; }
    void Update() override { m_age += engineDelta(); }

    static void Reflect(TypeBuilder<Decal>& t) {
        t.Field("sprite", &Decal::sprite)
            .Field("color", &Decal::color)
            .Field("size", &Decal::size)
            .Field("lifetime", &Decal::lifetime)
            .Field("fadeTime", &Decal::fadeTime);
    }

private:
    float engineDelta() const;
    float m_age = 0;
};

}  // namespace platform
