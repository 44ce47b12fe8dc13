#pragma once
// The rows of the find-level list: plain records the recycling list presents. A common row holds
// two levels; a special row holds one large-picture level.
#include <memory>
#include <string>

struct CellItemData {
  std::string name;  // the level number in decimal ("1" ...)
};

struct SpeciaCellItemData {
  std::string name;
};

// Row kinds; each has its own row template.
enum class FindListRowType { Common = 0, Specia = 1 };

class FindListBaseModel {
 public:
  virtual ~FindListBaseModel() = default;
  virtual FindListRowType CachedType() const = 0;
};

class CommonItemModel : public FindListBaseModel {
 public:
  CellItemData cellItemData1, cellItemData2;
  FindListRowType CachedType() const override { return FindListRowType::Common; }
};

class SpeciaItemModel : public FindListBaseModel {
 public:
  SpeciaCellItemData speciaCellItem;
  FindListRowType CachedType() const override { return FindListRowType::Specia; }
};

using FindListRow = std::shared_ptr<FindListBaseModel>;
