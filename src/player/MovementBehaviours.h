#pragma once
// The controller's crouch, ladder, swim, lean, grab and weapon pick-up behaviours. Their
// movement arrives with their own work; until then they carry the state the controller reads
// and do nothing when called.
#include "player/FPClimb.h"
#include "player/FPCrouch.h"
#include "player/FPGrab.h"
#include "player/FPSwimming.h"
#include "player/FPTilts.h"
#include "player/PickupWeapon.h"
