#pragma once

#include <string>
#include <vector>

// A text cut into whole UTF-8 characters (a lead byte with its continuation bytes), so a
// typewriter never shows half of one.
std::vector<std::string> TypedCharacters(const std::string& text);
