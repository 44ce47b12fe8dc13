/*
 * Holds the DES-CBC, MD5, Base64, UTF-8 and URL-encoding routines to fixed answers, to round trips
 * and to input they must refuse. The hex helpers turn written-out keys and vectors into bytes, and
 * AsText turns decrypted or decoded bytes back into a string to compare. The tests share no state,
 * so they can run in any order.
 */
#include "engine/platform/crypto.h"

#include <gtest/gtest.h>

#include "engine/platform/base64.h"
#include "engine/platform/url_encoding.h"
#include "engine/platform/utf8.h"

namespace eng {
namespace {

// Reads two digits at a time, so an odd last digit is dropped: "0a1" gives the single byte 0x0a. A
// pair such as "zz" makes std::stoi throw.
std::vector<uint8_t> FromHex(std::string_view hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

// The text must spell no more bytes than A holds, since the copy goes by the text's length; a
// shorter one leaves the rest zero.
template <class A>
A Array(std::string_view hex) {
  auto v = FromHex(hex);
  A a{};
  std::copy(v.begin(), v.end(), a.begin());
  return a;
}

std::string AsText(const std::vector<uint8_t>& v) {
  return {v.begin(), v.end()};
}

// The CBC example of FIPS 81 (key 0123456789abcdef, IV 1234567890abcdef).
TEST(DesCbc, MatchesThePublishedCbcExample) {
  auto key = Array<DesKey>("0123456789abcdef");
  auto iv = Array<DesIv>("1234567890abcdef");
  std::string plain = "Now is the time for all ";
  auto cipher = DesCbcEncrypt(key, iv, AsBytes(plain));
  // 24 bytes of text are three whole blocks; PKCS#7 then adds a fourth block of padding.
  ASSERT_EQ(cipher.size(), 32u);
  EXPECT_EQ(HexLower(std::span(cipher).first(24)),
            "e5c7cdde872bf27c43e934008c389c0f683788499a7c05f6");
  auto back = DesCbcDecrypt(key, iv, cipher);
  ASSERT_TRUE(back);
  EXPECT_EQ(AsText(*back), plain);
}

TEST(DesCbc, RoundTripsEveryLengthAroundTheBlockSize) {
  auto key = *DesKeyFromText("3fbd0bc200cb48c0");  // first 8 characters of a device id
  DesIv iv = {1, 2, 3, 4, 5, 6, 7, 8};
  std::string text = "1|#|level|#|3|*|2|#|name|#|小猫";
  // n counts bytes, so some cuts fall inside the three-byte characters at the end; the cipher must
  // return those pieces unchanged too.
  for (size_t n = 0; n <= text.size(); ++n) {
    auto plain = AsBytes(std::string_view(text).substr(0, n));
    auto cipher = DesCbcEncrypt(key, iv, plain);
    // Padding is added even to whole blocks: 7 bytes give 8, but 8 bytes give 16.
    EXPECT_EQ(cipher.size(), (n / 8 + 1) * 8) << n;
    auto back = DesCbcDecrypt(key, iv, cipher);
    ASSERT_TRUE(back) << n;
    EXPECT_TRUE(std::equal(back->begin(), back->end(), plain.begin(), plain.end())) << n;
  }
}

// CBC carries no checksum, so a wrong key shows only as bad padding, and by chance about one in
// 256 would pass. Keys, IV and text are fixed here, which keeps the outcome the same on each run.
TEST(DesCbc, AWrongKeyOrDamagedInputFailsCleanly) {
  DesIv iv = {9, 8, 7, 6, 5, 4, 3, 2};
  auto right = *DesKeyFromText("a1b2c3d4");
  auto cipher = DesCbcEncrypt(right, iv, AsBytes("1|#|level|#|3|*|2|#|name|#|abc"));
  // DES ignores the low bit of each key byte, so "a1b2c3d5" would be the same key.
  for (const char* wrong : {"a1b2c3d6", "00000000", "ffffffff", "b1b2c3d4"})
    EXPECT_FALSE(DesCbcDecrypt(*DesKeyFromText(wrong), iv, cipher)) << wrong;
  // The 30 bytes of text became 32 of cipher; 31 is not a whole number of blocks.
  EXPECT_FALSE(DesCbcDecrypt(right, iv, std::span(cipher).first(cipher.size() - 1)));
  // Even empty text encrypts to one block of padding, so an empty cipher is refused.
  EXPECT_FALSE(DesCbcDecrypt(right, iv, std::span<const uint8_t>()));
  EXPECT_FALSE(DesKeyFromText("short"));
}

// The last input is 80 bytes long, more than MD5's 64-byte block, so state must carry over between
// blocks.
TEST(Md5, MatchesTheReferenceDigests) {
  std::pair<const char*, const char*> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (auto [in, out] : cases) EXPECT_EQ(Md5Hex(in), out) << in;
}

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
  std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xfb\xff", "+/8="},
  };
  for (auto [plain, coded] : cases) {
    EXPECT_EQ(Base64Encode(AsBytes(plain)), coded);
    auto back = Base64Decode(coded);
    ASSERT_TRUE(back) << coded;
    EXPECT_EQ(AsText(*back), plain);
  }
}

// Padding is required, and the URL-safe signs '-' and '_' are not accepted.
TEST(Base64, RefusesTextThatIsNotBase64) {
  for (const char* bad : {"Zg", "Zg=", "Zm9v!", "Zm9v-_", "Z", "1|#|level|#|3"})
    EXPECT_FALSE(Base64Decode(bad)) << bad;
}

TEST(Utf8, ValidatesCountsAndCutsByCodePoint) {
  std::pair<std::string, bool> validity[] = {
      {"", true},
      {"abc", true},
      {"小猫咖啡", true},
      {"\xF0\x9F\x98\x80", true},   // U+1F600
      {"\xC0\xAF", false},          // overlong '/'
      {"\xED\xA0\x80", false},      // surrogate
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\xE5\xB0", false},          // cut short
      {"\x80", false},
  };
  for (const auto& [text, valid] : validity) EXPECT_EQ(Utf8Valid(text), valid) << text;

  // The literal is split because 'b' is a hex digit and would be read as part of the escape before
  // it. It holds 1 + 3 + 4 + 1 = 9 bytes but four code points.
  std::string mixed =
      "a小\xF0\x9F\x98\x80"
      "b";
  EXPECT_EQ(Utf8Length(mixed), 4u);
  EXPECT_EQ(Utf8Substring(mixed, 1, 2), "小\xF0\x9F\x98\x80");
  EXPECT_EQ(Utf8Substring(mixed, 3), "b");
  // A start past the end gives empty text, not an error.
  EXPECT_EQ(Utf8Substring(mixed, 9, 2), "");
  EXPECT_EQ(Utf8Substring(mixed, 0), mixed);
  EXPECT_EQ(Utf8Length("\xE5\xB0"
                       "a"),
            3u);  // each bad byte counts once
  EXPECT_EQ(Utf8Sanitize("a\xC0\xAF"
                         "b"),
            "a\xEF\xBF\xBD\xEF\xBF\xBD"
            "b");
}

TEST(UrlEncoding, PercentEncodesUtf8BytesAndDecodesBack) {
  std::pair<const char*, const char*> cases[] = {
      {"张三", "%E5%BC%A0%E4%B8%89"},
      {"a b&c=d+e", "a%20b%26c%3Dd%2Be"},
      {"AZaz09-._~", "AZaz09-._~"},
      {"", ""},
  };
  for (auto [plain, coded] : cases) {
    EXPECT_EQ(UrlEncode(plain), coded);
    EXPECT_EQ(UrlDecode(coded), plain);
  }
  // An escape needs two hex digits after the percent sign.
  for (const char* bad : {"%G1", "%4", "abc%"}) EXPECT_FALSE(UrlDecode(bad)) << bad;
}

}  // namespace
}  // namespace eng
