#pragma once

#include "game/SingleInstance.h"

// The widget stack's single-instance base; it behaves exactly as Singleton.
template <class T>
class wSingleton : public SingleInstance<T, wSingleton<T>> {};
