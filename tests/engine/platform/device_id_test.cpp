#include "engine/platform/device_id.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/data_folder.h"
#include "engine/platform/file_io.h"
#include "tests/engine/platform/temp_dir.h"

namespace eng {
namespace {

using testutil::TempDir;

TEST(DeviceId, DerivedFromTheMachineIdWithoutRevealingIt) {
  TempDir dir;
  const std::string machine = "4f1c2b7a9d8e4c3b8a7f6e5d4c3b2a19";
  ASSERT_TRUE(WriteFileAtomic(dir / "machine-id", machine + "\n"));
  std::string id = DeriveDeviceIdentifier(dir / "machine-id");
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id, DeriveDeviceIdentifier(dir / "machine-id"));
  EXPECT_EQ(id.find(machine.substr(0, 8)), std::string::npos);

  // No machine id: random, so two derivations differ.
  std::string a = DeriveDeviceIdentifier(dir / "absent"),
              b = DeriveDeviceIdentifier(dir / "absent");
  EXPECT_EQ(a.size(), 32u);
  EXPECT_NE(a, b);
}

TEST(DeviceId, StaysTheSameForTheDataFolder) {
  TempDir dir;
  std::string first;
  {
    auto folder = DataFolder::Open(dir / "data", nullptr);
    ASSERT_TRUE(folder);
    first = DeviceIdentifier(*folder);
    EXPECT_GE(first.size(), 8u);
    EXPECT_EQ(DeviceIdentifier(*folder), first);
  }
  auto folder = DataFolder::Open(dir / "data", nullptr);
  ASSERT_TRUE(folder);
  EXPECT_EQ(DeviceIdentifier(*folder), first);

  // A damaged stored id is replaced (and the damaged one kept aside), not used as a key.
  ASSERT_TRUE(WriteFileAtomic(folder->File("device_id"), std::string_view("garbage")));
  std::string replaced = DeviceIdentifier(*folder);
  EXPECT_EQ(replaced.size(), 32u);
  EXPECT_EQ(DeviceIdentifier(*folder), replaced);
  EXPECT_EQ(ReadFile(folder->File("device_id.malformed")).text(), "garbage");

  // So is one far too large to be an id, without reading it into memory.
  std::filesystem::resize_file(folder->File("device_id"), uint64_t{300} << 20);
  std::string fresh = DeviceIdentifier(*folder);
  EXPECT_EQ(fresh.size(), 32u);
  EXPECT_EQ(DeviceIdentifier(*folder), fresh);
  EXPECT_EQ(std::filesystem::file_size(folder->File("device_id.malformed.1")), uint64_t{300} << 20);
}

}  // namespace
}  // namespace eng
