/*
 * Reads whole files into memory and writes them only when the bytes differ. New content goes to a
 * temporary file beside the target, which is then renamed over it, so the old content stays until
 * the new file takes its place. The text functions pass through the byte ones.
 */
#include "files.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace cg {

std::optional<std::vector<uint8_t>> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  // One read of the whole file: the emoji artwork alone is 25 MB.
  std::vector<uint8_t> bytes(size_t(std::max<std::streamoff>(0, in.tellg())));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size())))
    return std::nullopt;
  return bytes;
}

std::optional<std::string> ReadText(const std::string& path) {
  auto b = ReadFile(path);
  if (!b) return std::nullopt;
  return std::string(b->begin(), b->end());
}

bool WriteFileIfChanged(const std::string& path, const std::vector<uint8_t>& bytes) {
  // A missing or unreadable file yields no value and falls through to the write.
  if (auto old = ReadFile(path); old && *old == bytes) return true;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::string tmp = path + ".tmp";
  {
    // The inner scope closes the stream before the rename below moves the file.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "contentgen: cannot write %s\n", tmp.c_str());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) std::fprintf(stderr, "contentgen: cannot replace %s\n", path.c_str());
  return !ec;
}

bool WriteTextIfChanged(const std::string& path, const std::string& text) {
  return WriteFileIfChanged(path, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace cg
