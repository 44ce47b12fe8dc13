/*
 * Converts between bytes and Base64 text through Nettle, sizing each buffer before the call.
 */
#include "engine/platform/base64.h"

#include <nettle/base64.h>

namespace eng {

std::string Base64Encode(std::span<const uint8_t> bytes) {
  std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
  base64_encode_raw(out.data(), bytes.size(), bytes.data());
  return out;
}

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text) {
  base64_decode_ctx ctx;
  base64_decode_init(&ctx);
  std::vector<uint8_t> out(BASE64_DECODE_LENGTH(text.size()));
  // The buffer is an upper bound: "TQ==" gets 3 bytes but decodes to 1, and length brings back
  // that count for the resize.
  size_t length = out.size();
  if (!base64_decode_update(&ctx, &length, out.data(), text.size(), text.data()) ||
      !base64_decode_final(&ctx))
    return std::nullopt;
  out.resize(length);
  return out;
}

}  // namespace eng
