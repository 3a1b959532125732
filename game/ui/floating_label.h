#pragma once

#include <string>

#include "engine/base/geometry.h"

namespace kiln {
class Node;
}

// A number that rises 100 points over a second while it fades out in half,
// then removes itself: what a tap adds and what an ukon takes.
void floatLabel(kiln::Node& parent, const std::string& text, kiln::Color4B color,
                kiln::Vec2 position, int zOrder, const std::string& name = {});
