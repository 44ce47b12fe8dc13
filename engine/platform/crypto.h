#pragma once
// DES in CBC mode with PKCS#7 padding, MD5 and SHA-256, from Nettle. DES is here only because
// stored records use it; nothing new should be protected with it.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

using DesKey = std::array<uint8_t, 8>;
using DesIv = std::array<uint8_t, 8>;

// Pads with PKCS#7 (always 1..8 bytes) and encrypts.
std::vector<uint8_t> DesCbcEncrypt(const DesKey& key, const DesIv& iv,
                                   std::span<const uint8_t> plain);
// nullopt when the input is not a whole number of blocks or the padding is wrong (the usual sign
// of a wrong key).
std::optional<std::vector<uint8_t>> DesCbcDecrypt(const DesKey& key, const DesIv& iv,
                                                  std::span<const uint8_t> cipher);

// A DES key from the first 8 bytes of `text`; nullopt if it is shorter.
std::optional<DesKey> DesKeyFromText(std::string_view text);

std::array<uint8_t, 16> Md5(std::span<const uint8_t> bytes);
// 32 lowercase hexadecimal digits.
std::string Md5Hex(std::string_view text);

// For checking that stored bytes are the bytes that were kept (MD5 is too weak for that).
std::array<uint8_t, 32> Sha256(std::span<const uint8_t> bytes);

std::string HexLower(std::span<const uint8_t> bytes);

inline std::span<const uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace eng
