/*
 * Hides the notice by deactivating its object rather than destroying it.
 */
#include "game/startup/age_tips.h"

#include "engine/core/game_object.h"

void AgeTips::Back() {
  gameObject()->SetActive(false);
}
