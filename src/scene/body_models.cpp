// Reading the bodies' boxes from their models.
#include "scene/body_models.h"

#include "play/item_type.h"
#include "scene/data_files.h"

namespace {

// Each call loads the model through the loader and measures its tight box. An empty model gives no
// box.
std::optional<engine::Bounds> model_box(engine::Loader& loader, DataFile file) {
  const engine::NodePath model = loader.load_model(data_path(file));
  if (model.is_empty()) return std::nullopt;
  return model.get_tight_bounds();
}

}  // namespace

BodyModels load_body_models(engine::Loader& loader) {
  BodyModels models;
  models.field = model_box(loader, DataFile::FIELD_MODEL);
  models.ball = model_box(loader, DataFile::BALL_MODEL);
  models.paddle = model_box(loader, DataFile::PADDLE_MODEL);
  models.block = model_box(loader, DataFile::BLOCK_MODEL);
  // An item type gets an entry only when its model loads; a failed one is left out of the map.
  // Each letter's bonus and penalty read the same file.
  for (const ItemType type : ALL_ITEM_TYPES) {
    if (auto box = model_box(loader, model_file(type))) models.items[type] = *box;
  }
  return models;
}

// A bonus and a penalty of the same letter map to one model file.
DataFile model_file(ItemType type) {
  switch (type) {
    case ItemType::BONUS_B:
    case ItemType::PENALTY_B:
      return DataFile::BALL_ITEM_MODEL;
    case ItemType::BONUS_P:
    case ItemType::PENALTY_P:
      return DataFile::PADDLE_ITEM_MODEL;
    case ItemType::BONUS_S:
    case ItemType::PENALTY_S:
      return DataFile::SPEED_ITEM_MODEL;
  }
  // Reached only for a value outside the enumeration; it falls back to the ball item's model.
  return DataFile::BALL_ITEM_MODEL;
}
