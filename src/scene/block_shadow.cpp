// Block and item shadow cards.
#include "scene/block_shadow.h"

#include <cmath>

#include "engine/tasks.h"
#include "play/play_bodies.h"
#include "scene/data_files.h"
#include "scene/front_plane.h"
#include "scene/shadow_card.h"

// The card is renamed only when it could be built; otherwise it keeps the name "block_shadow".
BlockShadow::BlockShadow(engine::AppBase& base, const std::string& name) : engine::NodePath("block_shadow") {
  is_enabled = build_textured_card(*this, base, 0.5, data_path(DataFile::BLOCK_SHADOW_TEXTURE));
  if (is_enabled) set_name(name);
}

ShadowPlacement BlockShadow::get_right_wall_intersection(const engine::Vec3& pos, const engine::Vec3& vector,
                                                         double plane) {
  // The quarter roll keeps the texture's up the same way as on the floor and back wall.
  return {right_wall_point(pos, vector, plane), {-90.0, 0.0, -90.0}};
}

ShadowPlacement BlockShadow::get_floor_intersection(const engine::Vec3& pos, const engine::Vec3& vector,
                                                    double plane) {
  // Unlike the ball's cards, each surface has one fixed turn here, whatever side of the front y
  // the position is on.
  return {floor_point(pos, vector, plane), {0.0, -90.0, 0.0}};
}

ShadowPlacement BlockShadow::get_back_wall_intersection(const engine::Vec3& pos, const engine::Vec3& vector,
                                                        double plane) {
  return {back_wall_point(pos, vector, plane), {0.0, 0.0, 0.0}};
}

ShadowPlacement BlockShadow::choose_surface(const engine::Vec3& pos, const engine::Vec3& vector,
                                            const engine::Vec3& walls) {
  // The walls vector is read by component: x for the right wall, z for the floor, y for the back
  // wall.
  const std::array<ShadowPlacement, 3> candidates{get_right_wall_intersection(pos, vector, walls.x),
                                                  get_floor_intersection(pos, vector, walls.z),
                                                  get_back_wall_intersection(pos, vector, walls.y)};
  return nearest_placement(pos, candidates);
}

std::optional<ItemShadowSpot> BlockShadow::place_item_shadow(const engine::Vec3& pos,
                                                             const engine::Vec3& vector,
                                                             const FieldBox& field,
                                                             const FrontPlane& front_plane) {
  // Packs the field's surfaces in the same x, y, z layout that put_shadow receives from the stage.
  const engine::Vec3 walls(field.max_x(), field.max_y(), field.min_z());
  const ShadowPlacement placement = choose_surface(pos, vector, walls);
  // A point with y below the field's min y lies in front of the open face. No spot is returned
  // there, and the header says the item's shadow is then taken away for good.
  if (placement.point.y < field.min_y()) return std::nullopt;
  const engine::Vec3 front = front_plane.get_intersection(vector, placement.point);
  // The ratio is not scaled here; pulse_scale applies the item's factor of 4 each frame.
  return ItemShadowSpot{placement, shadow_size_ratio(pos, placement.point, front)};
}

void BlockShadow::put_shadow(const engine::Vec3& block_pos, const engine::Vec3& shadow_vector,
                             const engine::Vec3& walls, const engine::Vec3& front_pos) {
  const ShadowPlacement placement = choose_surface(block_pos, shadow_vector, walls);
  set_pos(placement.point);
  set_hpr(placement.hpr);
  // Blocks are drawn at six times the size ratio, where items pulse around four times it and the
  // ball uses three.
  set_scale(shadow_size_ratio(block_pos, placement.point, front_pos) * 6.0);
}

void BlockShadow::pulse_scale(double ratio, double time) {
  // Ratio 0.5: the scale swings between (0.5 - 0.05) x 4 = 1.8 and (0.5 + 0.05) x 4 = 2.2, one
  // full swing about every 0.63 s of play time.
  set_scale((ratio + 0.05 * std::sin(10.0 * time)) * 4.0);
}
