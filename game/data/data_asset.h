#pragma once
// Base of every static data asset: a named, read-only record that other records refer to by name.
// Value records (reward lines, table entries) are embedded in their owner and are not assets.
#include <string>

class DataAsset {
 public:
  virtual ~DataAsset() = default;
  std::string name;  // unique among the game's static assets
};
