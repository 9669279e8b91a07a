#pragma once

#include <string>
#include <string_view>

namespace velmora {

/// The player's counts for one activity, read from the "a|b|c" text that the server sends with it. A part that the
/// text lacks leaves its field alone.
class ActivityVO {
 public:
  virtual ~ActivityVO() = default;
  virtual void parseInfo(std::string_view info) = 0;
  /// Entries used today; 0 for a kind that does not count them.
  virtual int getEnterCount() const { return 0; }
};

/// An activity whose text starts with the entries used today.
class ActivityVOCounted : public ActivityVO {
 public:
  void parseInfo(std::string_view info) override;
  int getEnterCount() const override { return enterCount_; }
  void setEnterCount(int count) { enterCount_ = count; }

 private:
  int enterCount_ = 0;
};

/// "entries|purchases"
class ActivityVOStory : public ActivityVOCounted {
 public:
  explicit ActivityVOStory(std::string_view info) { ActivityVOStory::parseInfo(info); }
  void parseInfo(std::string_view info) override;

  int getBuyCount() const { return buyCount_; }
  void setBuyCount(int buyCount) { buyCount_ = buyCount; }

 private:
  int buyCount_ = 0;
};

class ActivityVOGuard final : public ActivityVOCounted {
 public:
  explicit ActivityVOGuard(std::string_view info) { parseInfo(info); }
};

class ActivityVOHotPot final : public ActivityVOCounted {
 public:
  explicit ActivityVOHotPot(std::string_view info) { parseInfo(info); }
};

/// "right|wrong": the quiz counts as entered once any question has been answered.
class ActivityVOAnswer final : public ActivityVOCounted {
 public:
  explicit ActivityVOAnswer(std::string_view info) { parseInfo(info); }
  void parseInfo(std::string_view info) override;
};

/// "begin time|hit points|killer|boss level"
class ActivityVOWorldBoss : public ActivityVO {
 public:
  explicit ActivityVOWorldBoss(std::string_view info) { ActivityVOWorldBoss::parseInfo(info); }
  void parseInfo(std::string_view info) override;

  int getBeginTime() const { return beginTime_; }
  int getBossHp() const { return bossHp_; }
  int getBossLevel() const { return bossLevel_; }
  const std::string& getKillerName() const { return killerName_; }

 private:
  int beginTime_ = 0;
  int bossHp_ = 0;
  int bossLevel_ = 0;
  std::string killerName_;
};

}  // namespace velmora
