/*
 * Sends leaderboard requests as JSON POSTs through the app's shared web client. The public calls
 * build a body and hand it to Post, which adds the address, header and limits and passes the
 * answer on only while this component is alive. Completions go either to a slot on the component
 * or to a function held by the single request. Awake must run first unless basePostUrl is already
 * set.
 */
#include "game/services/http_handle.h"

#include <nlohmann/json.hpp>

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/platform/web_client.h"
#include "game/base/game_platform.h"
#include "game/base/game_settings.h"
#include "game/base/ya_single_mono.h"
#include "game/verification/verify_request.h"

namespace {

// The client is created on first need and registered with the app, so later calls reuse it.
eng::WebClient* Web() {
  eng::App* app = eng::App::Current();
  if (auto* web = app->GetSystem<eng::WebClient>()) return web;
  return app->AddSystem(std::make_unique<eng::WebClient>(GameSettings().caFile()));
}

// Copies the text, so the answer does not depend on the request object's lifetime.
RankAnswer AnswerOf(const eng::WebRequest& r) {
  return {r.ok(), r.status(), std::string(r.text())};
}

}  // namespace

void HttpHandle::Awake() {
  ClaimFirst(instance, this);
  if (basePostUrl.empty())
    basePostUrl = verify_request::JoinUrl(GameSettings().Text(game_settings::kLeaderboardBaseUrl),
                                          "index.php/");
}

// Drops the callers' functions, and whatever they captured, along with the component.
void HttpHandle::OnDestroy() {
  SetCompleteEvent = nullptr;
  GetCompleteEvent = nullptr;
}

// Every value travels as a JSON string, the score included. Invalid UTF-8 is replaced, since the
// default handler would throw from dump.
std::string HttpHandle::SubmissionBody(const std::string& game, const std::string& uid,
                                       const std::string& score, const std::string& name,
                                       const std::string& ext) {
  nlohmann::ordered_json j = {
      {"game", game}, {"uid", uid}, {"score", score}, {"name", name}, {"ext", ext}};
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string HttpHandle::RankingBody(const std::string& game, const std::string& limit) {
  nlohmann::ordered_json j = {{"game", game}, {"limit", limit}};
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void HttpHandle::Post(const std::string& operation, std::string body,
                      std::function<void(const eng::WebRequest&)> done) {
  eng::WebRequestOptions o;
  o.method = "POST";
  o.url = verify_request::JoinUrl(basePostUrl, operation);
  o.headers = {{"Content-Type", kContentType}};
  o.body = std::move(body);
  o.timeoutSeconds = 20;
  // 4 << 20 is 4,194,304 bytes, or 4 MiB.
  o.maxBodyBytes = 4 << 20;
  eng::Ref<HttpHandle> self(this);
  Web()->Send(o, [self, done = std::move(done)](const eng::WebRequest& r) {
    if (!self) return;  // the handle went with its scene
    eng::LogInfo("排行榜返回: " + std::string(r.text()));
    done(r);
  });
}

// The completion also runs after a failed request, and cannot tell, because the answer is ignored.
// If call A is followed by call B before either answers, B's function runs twice and A's never.
void HttpHandle::AddScoreRank(const std::string& game, const std::string& uid,
                              const std::string& score, const std::string& name,
                              const std::string& ext, Action complete) {
  SetCompleteEvent = std::move(complete);
  eng::Ref<HttpHandle> self(this);
  Post(addRangking, SubmissionBody(game, uid, score, name, ext), [self](const eng::WebRequest&) {
    if (auto* h = self.get(); h && h->SetCompleteEvent) h->SetCompleteEvent();
  });
}

void HttpHandle::GetScoreRank(const std::string& game, const std::string& limit, Action complete) {
  GetCompleteEvent = std::move(complete);
  eng::Ref<HttpHandle> self(this);
  Post(getRanking, RankingBody(game, limit), [self](const eng::WebRequest&) {
    if (auto* h = self.get(); h && h->GetCompleteEvent) h->GetCompleteEvent();
  });
}

// The completion's signature picks the overload: one taking a RankAnswer lands here, one taking
// nothing uses the slot. A bare nullptr would be ambiguous. Failures arrive as ok == false, but
// nothing arrives once the component is destroyed.
void HttpHandle::AddScoreRank(const std::string& game, const std::string& uid,
                              const std::string& score, const std::string& name,
                              const std::string& ext, AnswerAction complete) {
  Post(addRangking, SubmissionBody(game, uid, score, name, ext),
       [complete = std::move(complete)](const eng::WebRequest& r) {
         if (complete) complete(AnswerOf(r));
       });
}

void HttpHandle::GetScoreRank(const std::string& game, const std::string& limit,
                              AnswerAction complete) {
  Post(getRanking, RankingBody(game, limit),
       [complete = std::move(complete)](const eng::WebRequest& r) {
         if (complete) complete(AnswerOf(r));
       });
}
