#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "platform/playgames/PlayGamesPlatform.h"
#include "services/playgames/SAVEDATA.h"

// Play Games: signs the user in, posts the chip count to the leaderboard, opens the leaderboard
// screen, and keeps a copy of the profile in the saved game "Quillmoor", from which a new
// installation restores the user's progress. Every answer of the service arrives on the main
// thread; a synchronisation may start while another is still running, and both then work on
// the same savedCloudDetail.
class GoogleLeaderboard : public qm::Component {
 public:
  static constexpr int64_t kMinuteMs = 60 * 1000;
  static GoogleLeaderboard* Inst;

  std::string saveGame = "Quillmoor";
  std::string leaderBoardID;
  SAVEDATA savedCloudDetail;

  // The lobby's refresh of the dashboard after a restore.
  static std::function<void()> onDetailsRestored;

  ~GoogleLeaderboard() override;
  void OnCreated() override;
  void OnStart() override;
  void OnDestroyed() override;

  bool socialAuthenitcated() const;
  void AuthenticateGplusService();
  void WriteUpdateData();
  void AuthenticateANDReport(int64_t score);
  void AuthenticateANDShowLeaderboard();
  void WriteUpdatedScore();
  void ReadSavedGame(
      const std::string& filename,
      std::function<void(qm::SavedGameStatus, const qm::SavedGameMetadata&)> callback);
  void WriteSavedGame(
      const qm::SavedGameMetadata& game, int64_t totalTimePlayedMs, std::vector<uint8_t> savedData,
      std::function<void(qm::SavedGameStatus, const qm::SavedGameMetadata&)> callback);
  void UpdateDetails();

  qm::Json DescribeState() const;

 private:
  void OnOpened(qm::SavedGameStatus status, const qm::SavedGameMetadata& game);
  void OnRead(const qm::SavedGameMetadata& game, qm::SavedGameStatus status,
              const std::vector<uint8_t>& bytes);
  void Merge(const std::vector<uint8_t>& bytes);
  void Finish(const std::string& outcome);
  // Wraps a service answer so it is dropped once this component is gone.
  template <typename... Args, typename Answer>
  std::function<void(Args...)> Guard(Answer answer);

  int syncsInFlight_ = 0;
  int syncsDone_ = 0;
  std::string lastSync_;
  qm::SavedGameMetadata savedGame_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
