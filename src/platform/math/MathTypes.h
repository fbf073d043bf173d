#pragma once

// Every math type of the engine, for files that use many of them.

#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/math/Keyframe.h"
#include "platform/math/Mathf.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
