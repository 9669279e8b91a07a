#pragma once

#include <optional>

#include "Classes/comm/SocketObserver.h"
#include "Classes/view/common/ViewScene.h"
#include "Classes/view/common/screen/TabHost.h"
#include "Classes/view/story/chapter/ChapterMap.h"

namespace velmora {

class TabMenu;
enum class ChapterType;

/// The story's chapters, one map at a time, with their star boxes. After each refresh come the chapter's intro or its
/// completion, then its dialogue, then the newcomer guide.
class StoryScene : public ViewScene, public SocketObserver {
 public:
  /// Shows that kind of chapter first, if one is given; by type, null or a map whose "chaptertype" is the kind.
  static StoryScene* create(std::optional<ChapterType> first = {}) { return engine::make<StoryScene>(first); }

  using ViewScene::init;
  bool init(std::optional<ChapterType> first);

  static ChapterType getChapterType(int tabIndex);
  static int getTabIdx(ChapterType type);
  static std::string getChapterNameBg(ChapterType type);

  void onEnter() override;
  /// Asks for the chapter list, unless one asked for has not been answered yet.
  void onFocus() override;
  /// The list is asked for again, to come once the role is back in play.
  void onConnectStatusChange(bool) override { onFocus(); }
  /// Shows the refusals of the story's requests, also those of the panels over it.
  void onSocketData(CommData* data) override;

 private:
  void bindButtons();
  void onTabClicked(int tabIndex);
  void turnToNextChapter();
  void pullChapterData();
  void showChapter();
  /// Lays the chapter that the story model holds from before, if any.
  void layHeldChapter();

  void updateTabMenu();
  void updateArrow();
  void updateChapter();
  void updateStars();
  void updateStarsButtonStatus();

  void onFreshData();
  void finishOpening();
  /// The first star box of the chapter shown whose stars are there and whose reward is not yet claimed, or null.
  lumo::Widget* filledStarBox();
  /// The button of the level that a level guide leads into, when this map shows it.
  lumo::Widget* levelButtonOf(int guideId);
  void onNewbie(int);

  ChapterMap map_{*this};
  TabMenu* strip_ = nullptr;
  TabHost tabs_;
  std::optional<ChapterType> requestedType_;  // for the first choice of a tab
  WeakHandle<Node> opening_;                  // the intro or the completion effect, while it plays
};

}  // namespace velmora
