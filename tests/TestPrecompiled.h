// Headers nearly every test includes, compiled once per test binary: the test framework and
// the engine's core parse in about as long as a typical test takes to compile.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../src/platform/Precompiled.h"
#include "platform/core/Engine.h"
