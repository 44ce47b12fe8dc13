#pragma once
// The identity service's request: a form POST of the number and the name, both percent-encoded
// (an "&" or "=" typed into the number cannot add a field), with the application code in the
// "Authorization" header. Sent over HTTPS with the peer checked by the engine's web client.
#include <string>

#include "engine/platform/web_request.h"

namespace verify_request {

constexpr const char* kPath = "/idcheck/Post";
constexpr const char* kContentType = "application/x-www-form-urlencoded; charset=UTF-8";

// `base` + `path` with exactly one slash between them.
std::string JoinUrl(const std::string& base, const std::string& path);
std::string FormBody(const std::string& cardNo, const std::string& realName);
eng::WebRequestOptions Make(const std::string& baseUrl, const std::string& appCode,
                            const std::string& cardNo, const std::string& realName);

}  // namespace verify_request
