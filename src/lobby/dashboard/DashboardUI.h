#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/state/GameEnums.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"

namespace qm {
template <class Owner>
class StateFields;
class Animator;
class Image;
class Node;
class Text;
}  // namespace qm

// The lobby: the user's picture, name and chips, the quest badges, and the buttons that open
// the tables and every other screen.
class DashboardUI : public qm::Component {
 public:
  static DashboardUI* Inst;
  static constexpr int kCurvePoints = 4;
  static constexpr int kPathSegments = 20;
  static constexpr const char* kPlayGamesPackage = "com.google.android.play.games";

  qm::Image* profilePic = nullptr;
  qm::Text* userName = nullptr;
  qm::Text* userChip = nullptr;
  qm::Text* questCountText = nullptr;
  qm::Text* achievemnentCount = nullptr;
  std::string coinPrefeb = "DashboardUICoin";
  std::string hilowPrefeb = "HiLoUI";
  std::array<qm::Node*, kCurvePoints> _curvequestRef{};
  std::array<qm::Node*, kCurvePoints> _curveAchevRef{};
  std::vector<qm::Vec2> _questpath;
  std::vector<qm::Vec2> _achievpath;
  qm::Animator* _StartAdding = nullptr;
  bool _isQuestUp = false;

  ~DashboardUI() override;
  // Fields: "coinPrefeb", "hilowPrefeb".
  void Configure(const qm::Json& fields);
  void OnCreated() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroyed() override;

  void SetuserDetail();
  void UpdateQuest();
  void OnDashboardBtnClick(const std::string& command);
  // Credits a quest bonus at once and shows it: the counter runs up and coins fly along path.
  void PathAnimation(int64_t coin, const std::vector<qm::Vec2>& path, bool isQuestUp);
  // The same show for chips already credited.
  void ShowCredit(int64_t coin, const std::vector<qm::Vec2>& path, bool isQuestUp);

  qm::Json DescribeState() const;
  static const qm::StateFields<DashboardUI>& StateFieldTable();

 private:
  void BindFeatureButtons();
  void SetFeatureShown(const std::string& command, bool shown);
  std::vector<qm::Vec2> BuildPath(const std::array<qm::Node*, kCurvePoints>& refs) const;
  void FirstStartCheck();
  qm::Sequence HideBannerRepeatedly();
  void DailyCheck();
  void OpenTableSelection(GameMode mode);
  void QuickPlay();
  void OpenQuickPlayTable();
  void OpenScreen(const std::string& templateName, bool popupSound);
  void ShowNotEnoughCoins();
  void Leaderboard();
  void Share();
  qm::Sequence CoinFlight(int64_t coin, std::vector<qm::Vec2> path, qm::Vec2 start);
  void LaunchCoin(const std::vector<qm::Vec2>& path, qm::Vec2 start);
  bool NothingOpenOver() const;

  // The lobby's own children; anything else under it is a screen or a show opened over it.
  std::vector<const qm::Node*> ownChildren_;
};
