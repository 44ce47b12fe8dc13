/*
 * Keeps one rectangle, taken from a collider, and passes it to the camera follower on waking and
 * after each SetBounds.
 */
#include "game/home/scene_bounds.h"

#include "engine/core/game_object.h"
#include "engine/world/box_collider2d.h"
#include "engine/world/polygon_collider2d.h"
#include "game/home/camera_move_out.h"

void SceneBounds::Awake() {
  if (!cameraMoveOut) cameraMoveOut = GetComponent<CameraMoveOut>();
  if (polygonCollider2D) _sceneBounds = polygonCollider2D->bounds();
  // Read after the polygon so that it overwrites it when both are set.
  if (boxCollider2D) _sceneBounds = boxCollider2D->bounds();
  Give();
}

void SceneBounds::SetBounds(eng::PolygonCollider2D* polygon) {
  polygonCollider2D = polygon;
  // A null outline keeps the previous rectangle, which is still handed on.
  if (polygon) _sceneBounds = polygon->bounds();
  Give();
}

void SceneBounds::SetBounds(eng::BoxCollider2D* box) {
  boxCollider2D = box;
  if (box) _sceneBounds = box->bounds();
  Give();
}

void SceneBounds::Give() {
  if (CameraMoveOut* follower = cameraMoveOut.get()) follower->SetLevelBounds(_sceneBounds);
}
