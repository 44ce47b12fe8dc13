/*
 * Builds the pose table of an NPC kind and the looping clips that the table names, all made in
 * code from a few curves. Table and AddBodyClips read the same key list, so a key found in the
 * table has a clip of that name on the body once AddBodyClips has run for the same kind. Emoji
 * clips are made apart from these and are named after the mood.
 */
#include "game/npc/npc_animations.h"

#include <string>
#include <vector>

#include "engine/world/animation_clip.h"
#include "engine/world/animation_player.h"

namespace npc_animations {

namespace {

using eng::AnimatedProperty;
using eng::AnimationCurve;

// The pose keys of each kind, each played by the clip of the same name.
std::vector<std::string> Keys(NPCType kind) {
  // Spelling matters, since keys are compared letter by letter: the customer has "Standby" where
  // other kinds have "standby".
  switch (kind) {
    case NPCType::Customer:
      // "eat" and "pay" are the meal's: a seated nod over the plate, a little hop when paying.
      return {"Standby", "walk", "down", "side", "eat", "pay"};
    case NPCType::Assistant:
      return {"standby", "walk", "walk1", "chat", "food"};
    case NPCType::Cat:
      return {"standby", "walk", "play"};
    case NPCType::Rabbit:
      return {"walk", "baseStandby", "standby"};
    case NPCType::Merchant:
      // The records' own waiting clips: a beckoning nod and a slow sway over the wares.
      return {"walk", "standby", "beckon", "sway"};
    default:
      return {"walk", "standby"};
  }
}

// One swing from low to high and back. It ends on the value it began with, so a looped clip has no
// jump: Wave(0.4, 0, 0.06) is at 0.06 after 0.2 s and at 0 again after 0.4 s.
AnimationCurve Wave(float period, float low, float high) {
  AnimationCurve c;
  c.AddKey(0, low);
  c.AddKey(period / 2, high);
  c.AddKey(period, low);
  return c;
}

// Picks the curves by the key's name alone. A new key without a branch here still gets a clip, the
// quick breath of the last branch.
std::shared_ptr<eng::AnimationClip> Clip(const std::string& key) {
  auto clip = std::make_shared<eng::AnimationClip>(key);
  clip->loop = true;
  // A prefix test, so "walk1" moves like "walk".
  const bool walking = key.rfind("walk", 0) == 0;
  const bool seated = key == "down" || key == "side";
  if (walking) {
    clip->AddCurve(AnimatedProperty::PositionY, Wave(0.4f, 0.f, 0.06f));
    clip->AddCurve(AnimatedProperty::Rotation, Wave(0.8f, -4.f, 4.f));
  } else if (seated) {
    clip->AddCurve(AnimatedProperty::PositionY, Wave(2.4f, -0.12f, -0.1f));
  } else if (key == "eat") {
    clip->AddCurve(AnimatedProperty::PositionY, Wave(0.7f, -0.12f, -0.15f));
    clip->AddCurve(AnimatedProperty::Rotation, Wave(0.7f, 0.f, 6.f));
  } else if (key == "pay") {
    clip->AddCurve(AnimatedProperty::PositionY, Wave(0.5f, 0.f, 0.12f));
    clip->AddCurve(AnimatedProperty::ScaleY, Wave(0.5f, 1.f, 0.96f));
    clip->AddCurve(AnimatedProperty::Rotation, Wave(0.5f, 0.f, 0.f));  // upright again
  } else if (key == "beckon") {
    clip->AddCurve(AnimatedProperty::Rotation, Wave(1.2f, 0.f, 8.f));
    clip->AddCurve(AnimatedProperty::PositionY, Wave(1.2f, 0.f, 0.04f));
  } else if (key == "sway") {
    clip->AddCurve(AnimatedProperty::Rotation, Wave(2.f, -5.f, 5.f));
    // A flat wave writes 0 through the whole clip, so a height left by an earlier pose, such as
    // -0.12 from "eat", does not stay.
    clip->AddCurve(AnimatedProperty::PositionY, Wave(2.f, 0.f, 0.f));
  } else {
    // Standing, talking, cooking, playing: a slow breath, quicker when busy.
    const float period = key == "standby" || key == "Standby" || key == "baseStandby" ? 1.6f : 0.6f;
    clip->AddCurve(AnimatedProperty::ScaleY, Wave(period, 1.f, 1.03f));
    clip->AddCurve(AnimatedProperty::PositionY, Wave(period, 0.f, 0.f));
    clip->AddCurve(AnimatedProperty::Rotation, Wave(period, 0.f, 0.f));
  }
  return clip;
}

const char* MoodName(EmojiType type) {
  switch (type) {
    case EmojiType::Anger:
      return "Anger";
    case EmojiType::Calmness:
      return "Calmness";
    case EmojiType::Happy:
      return "Happy";
    default:
      return "None";
  }
}

// The happy picture also serves as the fallback for a type without a case of its own.
const char* MoodSprite(EmojiType type) {
  switch (type) {
    case EmojiType::Anger:
      return "Assets/ProjectRes/Home/mood_anger.png";
    case EmojiType::Calmness:
      return "Assets/ProjectRes/Home/mood_calm.png";
    default:
      return "Assets/ProjectRes/Home/mood_happy.png";
  }
}

}  // namespace

std::shared_ptr<AnimationData> Table(NPCType kind) {
  auto table = std::make_shared<AnimationData>();
  // The slot's clip list holds just the key itself, so the random draw in PlayAnimation has one
  // choice.
  for (const std::string& key : Keys(kind)) table->Animations.push_back({key, {key}});
  for (EmojiType type : {EmojiType::Anger, EmojiType::Calmness, EmojiType::Happy})
    table->EmojiKey.push_back({type, {MoodSprite(type)}});
  return table;
}

void AddBodyClips(eng::AnimationPlayer& player, NPCType kind) {
  for (const std::string& key : Keys(kind)) player.AddClip(Clip(key));
}

// The scale starts at 0.4, overshoots to 1.15 at 0.15 s and settles at 1 at 0.3 s. Unlike the body
// clips, loop is not set here.
void AddEmojiClip(eng::AnimationPlayer& player, EmojiType type) {
  auto clip = std::make_shared<eng::AnimationClip>(MoodName(type));
  AnimationCurve pop;
  pop.AddKey(0, 0.4f);
  pop.AddKey(0.15f, 1.15f);
  pop.AddKey(0.3f, 1.f);
  clip->AddCurve(AnimatedProperty::ScaleX, pop);
  clip->AddCurve(AnimatedProperty::ScaleY, pop);
  player.AddClip(clip);
}

}  // namespace npc_animations
