#pragma once
// The game's own application descriptor, read when the platform cannot give one (the desktop never can).
#include <string>

class xmlData {
public:
    static const std::string xml;
};
