// The devserver's real-name services: the identity check at "/idcheck/Post" (form POST, the
// "Authorization: APPCODE <code>" header, answers from a registry file of synthetic pairs) and
// the holiday service at "/api/holiday/info[/yyyy-MM-dd]" (from a calendar file, today by the
// server clock in China Standard Time). The identity check logs only its code and verdict.
#pragma once

#include <httplib.h>

#include <deque>
#include <map>
#include <mutex>
#include <string>

#include "server_clock.h"

namespace devserver {

struct VerificationOptions {
  std::string identitiesFile;  // {"identities": [{"name", "cardNo", "birthday"}]}
  std::string holidaysFile;    // {"days": {"yyyy-MM-dd": "name"}}
  std::string appCode;         // empty: every identity request is refused
  int ratePerMinute = 60;      // identity requests a minute before 429
};

class VerificationServices {
 public:
  VerificationServices(VerificationOptions o, const ServerClock& clock);
  // False with `error` set when a file cannot be read.
  bool Load(std::string* error);
  void Install(httplib::Server& s);

  static bool ValidNumber(const std::string& cardNo);
  // Days since 1970-01-01 for a civil date, and back.
  static long DaysFromCivil(int y, int m, int d);
  static void CivilFromDays(long z, int* y, int* m, int* d);

 private:
  void IdCheck(const httplib::Request& req, httplib::Response& res);
  void Holiday(const std::string& date, httplib::Response& res);
  bool OverRate();

  VerificationOptions o_;
  const ServerClock& clock_;
  struct Identity {
    std::string name, birthday;
  };
  std::map<std::string, Identity> identities_;  // by number
  std::map<std::string, std::string> days_;     // date -> holiday name
  std::mutex rateMutex_;
  std::deque<double> recent_;
};

}  // namespace devserver
