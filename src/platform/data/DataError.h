#pragma once

// The error type lives with the engine, which reports it when a scene fails to load.
#include "platform/core/DataError.h"
