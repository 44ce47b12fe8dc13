/*
 * Creates three scene objects with one advert component each and returns pointers to the first
 * two; the AndroidCallBack object is reached by its name, so it is not returned.
 */
#include "game/services/advert_objects.h"

#include "engine/core/game_object.h"
#include "game/services/ad_controller.h"
#include "game/services/ad_mananger.h"
#include "game/services/android_call_back.h"

AdvertObjects BuildAdvertObjects() {
  AdvertObjects objects;
  objects.bridge = eng::GameObject::Create("ADManager")->AddComponent<ADMananger>();
  objects.controller = eng::GameObject::Create("ADController")->AddComponent<ADController>();
  eng::GameObject::Create(AndroidCallBack::kDefaultObjectName)->AddComponent<AndroidCallBack>();
  return objects;
}
