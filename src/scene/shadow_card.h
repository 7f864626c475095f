// The textured square every shadow and the reach marker are drawn with: a card in the node's x-z
// plane facing -y, alpha-blended, under the scene root.
#pragma once

#include <string>

#include "engine/app_base.h"
#include "engine/node.h"

// Adds the card "card" with the half size `half` under `root`, then loads the texture. Only when
// the texture loads is it put on the card's root and the root attached to the scene: a shadow
// without its picture is better not drawn at all. Returns whether it loaded.
bool build_textured_card(const engine::NodePath& root, engine::AppBase& base, double half,
                         const std::string& texture_path);
