#pragma once

#include "platform/data/RecordFields.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Vector3.h"

namespace platform {
class Camera;
}

namespace Kestrune {

// Sways the camera in a figure of walking steps.
class NGCurveControlledBob {
public:
    float HorizontalBobRange = 0.33f;
    float VerticalBobRange = 0.33f;
    platform::AnimationCurve Bobcurve = DefaultCurve();
    float VerticaltoHorizontalRatio = 1;

    float m_CyclePositionX = 0;
    float m_CyclePositionY = 0;
    float m_BobBaseInterval = 1;
    platform::Vector3 m_OriginalCameraPosition;
    float m_Time = 2;

    void Setup(platform::Camera& camera, float bobBaseInterval);
    // The bobbed camera local position for this physics step; `dt` is the step length.
    platform::Vector3 DoHeadBob(float speed, float dt);

    // Five flat keys: (0, 0), (0.5, 1), (1, 0), (1.5, -1), (2, 0).
    static platform::AnimationCurve DefaultCurve();

    static void Describe(platform::RecordFields<NGCurveControlledBob>& f) {
        f.Field("HorizontalBobRange", &NGCurveControlledBob::HorizontalBobRange)
            .Field("VerticalBobRange", &NGCurveControlledBob::VerticalBobRange)
            .Field("Bobcurve", &NGCurveControlledBob::Bobcurve)
            .Field("VerticaltoHorizontalRatio", &NGCurveControlledBob::VerticaltoHorizontalRatio);
    }
};

}  // namespace Kestrune
