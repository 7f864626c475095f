// The play bodies' boxes, read once from the game's own models: what the play world sizes the
// field, the ball, the paddle, the blocks and the items by. The pictures of play load the same
// files, so the rules and the picture agree; a replay checked without a window reads them too.
#pragma once

#include "engine/loader.h"
#include "play/item_type.h"
#include "play/play_world.h"
#include "scene/data_files.h"

// Each body's model's own box; a model that can't be loaded leaves its body without one.
BodyModels load_body_models(engine::Loader& loader);

// An item's model: a bonus and a penalty of the same letter share one.
DataFile model_file(ItemType type);
