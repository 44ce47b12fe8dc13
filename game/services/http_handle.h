#pragma once
// The leaderboard web client: submits a score and asks for a ranking list, each a JSON object
// of strings POSTed to the leaderboard service (leaderboard_base_url + "index.php/"). The
// answer's text is logged and not read. Nothing in the game calls it yet.
//
// The plain calls keep one completion slot per operation, as the service's first callers
// expect: each call replaces the slot, and every answer that arrives runs whatever the slot
// holds then. Callers that need to know which request finished, and how, use the overloads
// whose completion belongs to their request alone.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/platform/web_request.h"

struct RankAnswer {
  bool ok = false;  // a 2xx answer came
  int status = 0;   // 0 when nothing was answered
  std::string body;
};

class HttpHandle : public eng::Component {
 public:
  static inline eng::Ref<HttpHandle> instance;
  static constexpr const char* addRangking = "addGameRanking";
  static constexpr const char* getRanking = "getGameRankingList";
  static constexpr const char* kContentType = "application/json;charset=utf-8";

  using Action = std::function<void()>;
  using AnswerAction = std::function<void(const RankAnswer&)>;

  std::string basePostUrl;  // set from the settings when it wakes, unless set before
  Action SetCompleteEvent;
  Action GetCompleteEvent;

  void AddScoreRank(const std::string& game, const std::string& uid, const std::string& score,
                    const std::string& name, const std::string& ext, Action complete);
  void GetScoreRank(const std::string& game, const std::string& limit, Action complete);
  void AddScoreRank(const std::string& game, const std::string& uid, const std::string& score,
                    const std::string& name, const std::string& ext, AnswerAction complete);
  void GetScoreRank(const std::string& game, const std::string& limit, AnswerAction complete);

  // The answer is not interpreted.
  void SerializeData(const std::string&) {}

  static std::string SubmissionBody(const std::string& game, const std::string& uid,
                                    const std::string& score, const std::string& name,
                                    const std::string& ext);
  static std::string RankingBody(const std::string& game, const std::string& limit);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Post(const std::string& operation, std::string body,
            std::function<void(const eng::WebRequest&)> done);
};
