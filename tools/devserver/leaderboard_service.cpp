/*
 * Answers two JSON POST routes: one stores a player's score when it beats the one already held,
 * the other returns a game's entries ranked from the highest score down. Both handlers parse the
 * body, check its members and answer 400 before they take the mutex that guards the shared boards.
 * Each outcome goes out in one JSON envelope of code and msg, with data added when there is some.
 */
#include "leaderboard_service.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

namespace devserver {

namespace {

// A null `data` leaves the member out. An empty array is not null, so a game without scores still
// answers with "data": [].
void Answer(httplib::Response& res, int status, int code, const std::string& msg,
            nlohmann::json data = nullptr) {
  nlohmann::json j = {{"code", code}, {"msg", msg}};
  if (!data.is_null()) j["data"] = std::move(data);
  res.status = status;
  res.set_content(j.dump(), "application/json; charset=utf-8");
}

// Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted: "é" is the two bytes
// C3 A9 and counts as one.
size_t CodePoints(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// The member as a string no longer than `max` code points, or an error text.
std::string Member(const nlohmann::json& body, const char* key, size_t max, bool allowEmpty,
                   std::string* out) {
  auto it = body.find(key);
  if (it == body.end()) return std::string("missing ") + key;
  if (!it->is_string()) return std::string(key) + " must be a string";
  *out = it->get<std::string>();
  if (!allowEmpty && out->empty()) return std::string(key) + " is empty";
  if (CodePoints(*out) > max) return std::string(key) + " is too long";
  return {};
}

// `max` limits the digits alone, not a leading minus. A lone "-" fails, as nothing follows the
// sign.
bool Digits(const std::string& s, size_t max) {
  size_t start = !s.empty() && s[0] == '-' ? 1 : 0;
  if (s.size() <= start || s.size() - start > max) return false;
  return std::all_of(s.begin() + long(start), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

void LeaderboardService::Install(httplib::Server& s) {
  s.Post("/index.php/addGameRanking",
         [this](const httplib::Request& req, httplib::Response& res) { Add(req, res); });
  s.Post("/index.php/getGameRankingList",
         [this](const httplib::Request& req, httplib::Response& res) { List(req, res); });
}

void LeaderboardService::Add(const httplib::Request& req, httplib::Response& res) {
  // With exceptions off, malformed JSON gives a discarded value, which is not an object either and
  // so gets the same 400.
  nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
  if (!body.is_object()) return Answer(res, 400, 1, "body must be a JSON object");
  std::string game, uid, score, name, ext, why;
  // The chain stops at the first bad member, whose reason is left in `why`. The score may be one
  // character longer than its digit limit, to leave room for a minus.
  if (!(why = Member(body, "game", kMaxId, false, &game)).empty() ||
      !(why = Member(body, "uid", kMaxId, false, &uid)).empty() ||
      !(why = Member(body, "score", kMaxScoreDigits + 1, false, &score)).empty() ||
      !(why = Member(body, "name", kMaxName, true, &name)).empty() ||
      !(why = Member(body, "ext", kMaxExt, true, &ext)).empty())
    return Answer(res, 400, 1, why);
  if (!Digits(score, kMaxScoreDigits)) return Answer(res, 400, 1, "score must be a whole number");
  // Cannot throw: Digits has passed at most 15 digits, which fit a long long.
  long long value = std::stoll(score);
  std::lock_guard<std::mutex> lock(mutex_);
  auto& board = games_[game];
  auto it = board.find(uid);
  // A tie keeps the old entry, with its old name and ext.
  bool better = it == board.end() || value > it->second.score;
  if (better) board[uid] = {value, name, ext};
  Answer(res, 200, 0, better ? "ok" : "kept the better score");
}

void LeaderboardService::List(const httplib::Request& req, httplib::Response& res) {
  nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
  if (!body.is_object()) return Answer(res, 400, 1, "body must be a JSON object");
  std::string game, limit, why;
  if (!(why = Member(body, "game", kMaxId, false, &game)).empty() ||
      !(why = Member(body, "limit", 3, false, &limit)).empty())
    return Answer(res, 400, 1, why);
  // Digits must come first, since stoi throws on text that is not a number.
  if (!Digits(limit, 3) || limit[0] == '-' || std::stoi(limit) < 1 || std::stoi(limit) > kMaxLimit)
    return Answer(res, 400, 1, "limit must be 1 to 100");
  std::vector<std::pair<std::string, Entry>> rows;
  {
    // Rows are copied under the lock and sorted after it is released.
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = games_.find(game);
    if (it != games_.end()) rows.assign(it->second.begin(), it->second.end());
  }
  // The map yields rows by uid and the sort is stable, so equal scores stay in uid order. Scores
  // 10, 10, 5 get ranks 1, 2, 3.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return a.second.score > b.second.score; });
  nlohmann::json list = nlohmann::json::array();
  for (size_t i = 0; i < rows.size() && int(i) < std::stoi(limit); ++i)
    list.push_back({{"rank", i + 1},
                    {"uid", rows[i].first},
                    {"name", rows[i].second.name},
                    {"score", std::to_string(rows[i].second.score)},
                    {"ext", rows[i].second.ext}});
  Answer(res, 200, 0, "ok", list);
}

}  // namespace devserver
