#pragma once
// The form's local checks, made before anything is sent: a wrong entry costs the player none of
// the day's three attempts.
//
// Names: 2 to 20 characters (code points, not bytes) of the common CJK block U+4E00-U+9FA5 or
// Extension A (U+3400-U+4DBF); a middle dot U+00B7 may join the parts of a transcribed name, never
// at either end nor twice in a row.
//
// Identity numbers: 18 characters, 17 digits then the GB 11643 check character (weights
// 7 9 10 5 8 4 2 1 6 3 7 9 10 5 8 4 2, the sum mod 11 indexes "10X98765432"; a lower-case x is
// taken as X), carrying a real birth date from 1900-01-01 to today.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/datetime.h"

namespace identity_checks {

struct CivilDate {
  int year = 0, month = 0, day = 0;
};

bool IsChinese(char32_t c);
bool CheckName(std::string_view name);

// The check character the first 17 digits call for; '\0' when they are not 17 digits.
char CheckCharacter(std::string_view first17);
// `today` is the day the check is made (China Standard Time).
bool CheckIdNumber(std::string_view number, const eng::DateTime& today);
// The birth date written in positions 7-14 of an 18-character number, when it is a real date.
std::optional<CivilDate> BirthDateOf(std::string_view number);

// A birthday as the identity service writes it: "yyyy-MM-dd", "yyyy/MM/dd" or "yyyyMMdd"
// (a time after the date is ignored). nullopt when it is not a real date.
std::optional<CivilDate> ParseBirthday(std::string_view text);
// Adult from the 18th birthday itself; someone born on 29 February comes of age on 1 March in a
// common year. An empty or unreadable birthday is not adult.
bool CheckAdult(std::string_view birthday, const eng::DateTime& today);
bool IsAdultOn(const CivilDate& birth, const eng::DateTime& today);

}  // namespace identity_checks
