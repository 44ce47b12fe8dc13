/*
 * Assembles the POST for the identity check from the joined URL, the encoded form body, the
 * headers and the limits, and returns it without sending it.
 */
#include "game/verification/verify_request.h"

#include "engine/platform/url_encoding.h"

namespace verify_request {

std::string JoinUrl(const std::string& base, const std::string& path) {
  // Slashes are stripped on both sides before one is put back: "host//" and "/a" give "host/a",
  // and an empty path or one of slashes alone gives "host/".
  std::string b = base;
  while (!b.empty() && b.back() == '/') b.pop_back();
  size_t start = path.find_first_not_of('/');
  return b + "/" + (start == std::string::npos ? std::string() : path.substr(start));
}

std::string FormBody(const std::string& cardNo, const std::string& realName) {
  return "cardNo=" + eng::UrlEncode(cardNo) + "&realName=" + eng::UrlEncode(realName);
}

eng::WebRequestOptions Make(const std::string& baseUrl, const std::string& appCode,
                            const std::string& cardNo, const std::string& realName) {
  eng::WebRequestOptions o;
  o.method = "POST";
  o.url = JoinUrl(baseUrl, kPath);
  o.headers = {{"Authorization", "APPCODE " + appCode}, {"Content-Type", kContentType}};
  o.body = FormBody(cardNo, realName);
  o.connectTimeoutSeconds = 5;
  o.timeoutSeconds = 10;
  o.maxBodyBytes = 64 * 1024;
  return o;
}

}  // namespace verify_request
