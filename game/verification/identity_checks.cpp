/*
 * Checks names and identity numbers without any request and works out ages. CheckIdNumber combines
 * the check character, the birth date in the number and today's date, while CheckAdult reads a
 * birthday text and passes it to IsAdultOn. Both ways of reading a date end in DigitsDate, so a
 * CivilDate from either is a real calendar day.
 */
#include "game/verification/identity_checks.h"

#include "engine/platform/utf8.h"
#include "game/base/gmt_date.h"

namespace identity_checks {

namespace {

constexpr char32_t kMiddleDot = 0x00B7;
constexpr int kWeights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
constexpr const char* kCheckCharacters = "10X98765432";

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool RealDate(int year, int month, int day) {
  auto t = eng::DateTime::FromCivil(year, month, day);
  // The parts are compared again so that a date counts only if it comes back unchanged; 2023-02-29
  // does not pass.
  return t && t->Year() == year && t->Month() == month && t->Day() == day;
}

std::optional<CivilDate> DigitsDate(std::string_view eight) {
  if (eight.size() != 8) return std::nullopt;
  // Digits are checked before std::stoi, which would throw on letters and accept a sign or leading
  // spaces.
  for (char c : eight)
    if (!IsDigit(c)) return std::nullopt;
  CivilDate d{std::stoi(std::string(eight.substr(0, 4))),
              std::stoi(std::string(eight.substr(4, 2))),
              std::stoi(std::string(eight.substr(6, 2)))};
  if (!RealDate(d.year, d.month, d.day)) return std::nullopt;
  return d;
}

}  // namespace

bool IsChinese(char32_t c) {
  return (c >= 0x4E00 && c <= 0x9FA5) || (c >= 0x3400 && c <= 0x4DBF);
}

bool CheckName(std::string_view name) {
  if (!eng::Utf8Valid(name)) return false;
  size_t count = 0, pos = 0;
  bool lastWasDot = true;  // a dot may not come first
  while (pos < name.size()) {
    auto c = eng::Utf8Next(name, pos);
    if (!c) return false;
    ++count;
    if (*c == kMiddleDot) {
      if (lastWasDot) return false;
      lastWasDot = true;
    } else if (IsChinese(*c)) {
      lastWasDot = false;
    } else {
      return false;
    }
  }
  // lastWasDot still set here means the name ended in a dot.
  return count >= 2 && count <= 20 && !lastWasDot;
}

char CheckCharacter(std::string_view first17) {
  if (first17.size() != 17) return '\0';
  int sum = 0;
  for (size_t i = 0; i < 17; ++i) {
    if (!IsDigit(first17[i])) return '\0';
    sum += (first17[i] - '0') * kWeights[i];
  }
  // Example: a sum of 189 leaves 2 after division by 11, and index 2 is 'X'.
  return kCheckCharacters[sum % 11];
}

std::optional<CivilDate> BirthDateOf(std::string_view number) {
  if (number.size() != 18) return std::nullopt;
  return DigitsDate(number.substr(6, 8));
}

bool CheckIdNumber(std::string_view number, const eng::DateTime& today) {
  if (number.size() != 18) return false;
  char expected = CheckCharacter(number.substr(0, 17));
  char given = number[17] == 'x' ? 'X' : number[17];
  // The '\0' test comes first, or a number whose last byte is '\0' would match the failure value.
  if (expected == '\0' || given != expected) return false;
  auto birth = BirthDateOf(number);
  if (!birth || birth->year < 1900) return false;
  eng::DateTime day = gmt_date::ToChinaTime(today);
  // Packed as yyyymmdd, so comparing integers compares dates: 20080229 is less than 20080301. A
  // birth date of today is accepted.
  int born = birth->year * 10000 + birth->month * 100 + birth->day;
  int now = day.Year() * 10000 + day.Month() * 100 + day.Day();
  return born <= now;
}

std::optional<CivilDate> ParseBirthday(std::string_view text) {
  // The length is tested before text[4] and text[7] are read, and both separators must be the
  // same.
  if (text.size() >= 10 && (text[4] == '-' || text[4] == '/') && text[7] == text[4]) {
    std::string eight = std::string(text.substr(0, 4)) + std::string(text.substr(5, 2)) +
                        std::string(text.substr(8, 2));
    if (text.size() > 10 && text[10] != ' ' && text[10] != 'T') return std::nullopt;
    return DigitsDate(eight);
  }
  if (text.size() == 8) return DigitsDate(text);
  return std::nullopt;
}

bool IsAdultOn(const CivilDate& birth, const eng::DateTime& today) {
  eng::DateTime day = gmt_date::ToChinaTime(today);
  int years = day.Year() - birth.year;
  if (years != 18) return years > 18;
  // Born 2008-02-29: on 2026-02-28 the months match and 28 >= 29 fails; on 2026-03-01 the month is
  // greater, so the answer is adult.
  if (day.Month() != birth.month) return day.Month() > birth.month;
  return day.Day() >= birth.day;
}

bool CheckAdult(std::string_view birthday, const eng::DateTime& today) {
  if (birthday.empty()) return false;
  auto birth = ParseBirthday(birthday);
  return birth && IsAdultOn(*birth, today);
}

}  // namespace identity_checks
