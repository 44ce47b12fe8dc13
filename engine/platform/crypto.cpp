/*
 * Wraps Nettle's DES-CBC, MD5 and SHA-256 behind standard containers. Encryption pads a copy of
 * the input and encrypts it in place; decryption reverses this and gives nullopt when the length
 * or padding does not fit. No state outlives a call: the cipher and hash contexts and the chaining
 * block are locals.
 */
#include "engine/platform/crypto.h"

#include <nettle/cbc.h>
#include <nettle/des.h>
#include <nettle/md5.h>
#include <nettle/sha2.h>

namespace eng {

namespace {

// Nettle's CBC routines hand the context over as const void*, while des_encrypt wants a des_ctx,
// so this adapter restores the type.
void EncryptBlocks(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
  des_encrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}
void DecryptBlocks(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
  des_decrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

des_ctx MakeContext(const DesKey& key) {
  des_ctx ctx;
  // des_set_key reports weak keys but sets them up all the same; a key derived from a device id
  // is what it is, and refusing it would make the record unreadable for that device.
  des_set_key(&ctx, key.data());
  return ctx;
}

}  // namespace

std::vector<uint8_t> DesCbcEncrypt(const DesKey& key, const DesIv& iv,
                                   std::span<const uint8_t> plain) {
  // 13 bytes give 8 - 5 = 3 bytes of value 3; 16 bytes give a whole extra block of 8s, so the last
  // byte is a pad count whatever the length.
  size_t pad = DES_BLOCK_SIZE - plain.size() % DES_BLOCK_SIZE;
  std::vector<uint8_t> buffer(plain.begin(), plain.end());
  buffer.insert(buffer.end(), pad, static_cast<uint8_t>(pad));
  des_ctx ctx = MakeContext(key);
  // Nettle overwrites the chaining block as it goes, so it gets a copy and the caller's iv stays
  // as it was.
  DesIv chain = iv;
  cbc_encrypt(&ctx, EncryptBlocks, DES_BLOCK_SIZE, chain.data(), buffer.size(), buffer.data(),
              buffer.data());
  return buffer;
}

std::optional<std::vector<uint8_t>> DesCbcDecrypt(const DesKey& key, const DesIv& iv,
                                                  std::span<const uint8_t> cipher) {
  // Refusing empty input also keeps buffer.back() below valid.
  if (cipher.empty() || cipher.size() % DES_BLOCK_SIZE != 0) return std::nullopt;
  std::vector<uint8_t> buffer(cipher.size());
  des_ctx ctx = MakeContext(key);
  DesIv chain = iv;
  cbc_decrypt(&ctx, DecryptBlocks, DES_BLOCK_SIZE, chain.data(), cipher.size(), buffer.data(),
              cipher.data());
  uint8_t pad = buffer.back();
  if (pad < 1 || pad > DES_BLOCK_SIZE) return std::nullopt;
  // pad is at most 8 and the buffer holds at least one block, so the start index cannot wrap below
  // zero.
  for (size_t i = buffer.size() - pad; i < buffer.size(); ++i)
    if (buffer[i] != pad) return std::nullopt;
  buffer.resize(buffer.size() - pad);
  return buffer;
}

std::optional<DesKey> DesKeyFromText(std::string_view text) {
  if (text.size() < 8) return std::nullopt;
  DesKey key;
  for (size_t i = 0; i < 8; ++i) key[i] = static_cast<uint8_t>(text[i]);
  return key;
}

std::array<uint8_t, 16> Md5(std::span<const uint8_t> bytes) {
  md5_ctx ctx;
  md5_init(&ctx);
  md5_update(&ctx, bytes.size(), bytes.data());
  std::array<uint8_t, 16> digest;
  md5_digest(&ctx, digest.size(), digest.data());
  return digest;
}

std::string Md5Hex(std::string_view text) {
  return HexLower(Md5(AsBytes(text)));
}

std::array<uint8_t, 32> Sha256(std::span<const uint8_t> bytes) {
  sha256_ctx ctx;
  sha256_init(&ctx);
  sha256_update(&ctx, bytes.size(), bytes.data());
  std::array<uint8_t, 32> digest;
  sha256_digest(&ctx, digest.size(), digest.data());
  return digest;
}

std::string HexLower(std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    // High half first: 0x3f gives index 3, then index 15, hence "3f".
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
  }
  return out;
}

}  // namespace eng
