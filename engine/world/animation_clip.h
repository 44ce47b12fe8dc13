#pragma once
// Animation data: a clip holds sprite keys (frames shown from a time on) and float curves that
// drive one property of an object at a path below the player ("" = the player's own object,
// "Body/Hat" = a descendant), plus events at times. Clips are plain data, shared by players.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct Sprite;

enum class CurveInterpolation {
  Constant,  // holds each key's value until the next key
  Linear,
  Smooth,  // cubic through the keys, flat at the ends and at turning points
};

struct Keyframe {
  float time = 0;  // seconds
  float value = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::vector<Keyframe> keys,
                 CurveInterpolation interp = CurveInterpolation::Linear);
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve Smooth(float t0, float v0, float t1, float v1);

  void AddKey(float time, float value);  // keeps keys sorted by time
  const std::vector<Keyframe>& keys() const { return keys_; }
  CurveInterpolation interpolation() const { return interp_; }
  void SetInterpolation(CurveInterpolation i) { interp_ = i; }
  // Before the first key: its value; after the last: the last value.
  float Evaluate(float time) const;
  float duration() const { return keys_.empty() ? 0 : keys_.back().time; }

 private:
  float Tangent(size_t i) const;
  std::vector<Keyframe> keys_;
  CurveInterpolation interp_ = CurveInterpolation::Linear;
};

enum class AnimatedProperty {
  PositionX,
  PositionY,
  PositionZ,  // local position
  ScaleX,
  ScaleY,
  ScaleZ,    // local scale
  Rotation,  // local degrees about z
  ColorR,
  ColorG,
  ColorB,
  ColorA,  // of the ColorTarget on the object (sprite renderer, image)
};

struct PropertyCurve {
  std::string path;
  AnimatedProperty property = AnimatedProperty::PositionX;
  AnimationCurve curve;
};

struct SpriteKey {
  float time = 0;
  std::shared_ptr<Sprite> sprite;
};

// A track of sprites for the sprite renderer at `path`.
struct SpriteTrack {
  std::string path;
  std::vector<SpriteKey> keys;  // sorted by time
};

struct AnimationEvent {
  float time = 0;
  std::string name;  // what listeners switch on
  std::string stringParameter;
  float floatParameter = 0;
  int intParameter = 0;
};

class AnimationClip {
 public:
  explicit AnimationClip(std::string name = {}) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  bool loop = false;
  // Length in seconds; when unset (negative), the end of the last key, frame or event.
  float length() const;
  void SetLength(float seconds) { length_ = seconds; }

  // Sprite frames shown one after the other at `frameRate` frames per second from time 0; the
  // clip lasts until the last frame has had its time.
  SpriteTrack& AddSpriteFrames(std::vector<std::shared_ptr<Sprite>> frames, float frameRate,
                               std::string path = {});
  PropertyCurve& AddCurve(AnimatedProperty property, AnimationCurve curve, std::string path = {});
  // All four colour channels keyed together.
  void AddColorCurves(std::vector<std::pair<float, Color>> keys, CurveInterpolation interp,
                      std::string path = {});
  void AddEvent(AnimationEvent e);
  void AddEvent(float time, std::string name) {
    AddEvent(AnimationEvent{time, std::move(name), {}, 0, 0});
  }

  std::vector<SpriteTrack> spriteTracks;
  std::vector<PropertyCurve> curves;
  std::vector<AnimationEvent> events;  // sorted by time

 private:
  std::string name_;
  float length_ = -1;
  float frameEnd_ = 0;
};

}  // namespace eng
