#pragma once

#include "game/SingleInstance.h"

// Base of a component of which the game keeps exactly one, surviving scene loads (the game
// state, the advertising object, the cash display).
template <class T>
class Singleton : public SingleInstance<T, Singleton<T>> {};
