/*
 * Keeps the world's renderer list in step with enabling; the serial is taken once, so re-enabling
 * keeps the tie-break place.
 */
#include "engine/world/renderer2d.h"

#include "engine/world/layers.h"
#include "engine/world/world_system.h"

namespace eng {

void Renderer2D::OnEnable() {
  WorldSystem* w = WorldSystem::Get();
  if (!w) return;
  if (serial_ == 0) serial_ = w->NextSerial();
  w->renderers.push_back(this);
}

void Renderer2D::OnDisable() {
  if (WorldSystem* w = WorldSystem::Find()) EraseOne(w->renderers, this);
}

}  // namespace eng
