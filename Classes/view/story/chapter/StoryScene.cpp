#include "Classes/view/story/chapter/StoryScene.h"

#include "Classes/app/Sound.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/app/guide/DialogueMgr.h"
#include "Classes/app/guide/Guides.h"
#include "Classes/base/util/Guarded.h"
#include "Classes/base/util/Numbers.h"
#include "Classes/comm/requests/Level.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/dataInfo/story/StoryInfo.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/widget/icon/IconStyle.h"
#include "Classes/view/common/widget/tab/TabMenu.h"
#include "Classes/view/story/StoryWidgets.h"
#include "Classes/view/story/chapter/ChapterCompleteTips.h"
#include "Classes/view/story/chapter/ChapterIntro.h"
#include "Classes/view/story/chapter/ChapterRewardPanel.h"
#include "lumo/widget/ProgressImage.h"

namespace velmora {
namespace {

constexpr int kEliteTab = 1;
constexpr int kFirstStarBoxTag = 4097;
constexpr int kIntroZ = 99;
/// The guides that lead into a level of the first chapter's map.
constexpr guide::Id kLevelGuides[] = {guide::kFirstLevel, guide::kSecondLevel, guide::kThirdLevel, guide::kFourthLevel,
                                      guide::kFifthLevel, guide::kHiddenCache, guide::kBossLevel};

/// The widgets of the star boxes are numbered from 1.
std::string stageId(std::string_view pattern, int stage) { return formatText(pattern, stage + 1); }

/// The first widget of that id beneath the node, depth first.
lumo::Widget* widgetWithin(engine::Node* node, const std::string& id) {
  if (!node) return nullptr;
  for (engine::Node* child : node->getChildren()) {
    auto* widget = dynamic_cast<lumo::Widget*>(child);
    if (widget && widget->getId() == id) return widget;
    if (lumo::Widget* found = widgetWithin(child, id)) return found;
  }
  return nullptr;
}

void toastStoryTips() { ToastView::Toast(story().getCommonTips()); }

/// A player who has found the second chapter needs no guide to it.
void dropNextChapterGuideIfPassed() {
  NewbieMgr* guides = NewbieMgr::getInstance();
  if (!isGuideRunning(guide::kNextChapter) && guides->getNextNewbieId() != guide::kNextChapter) return;
  const auto& chapters = cfgRows<AreaCfg>();
  if (chapters.empty() || std::cmp_equal(story().getChapterID(), chapters.front()->getId())) return;
  // The guides after it come as usual.
  guides->skipGuide(guide::kNextChapter, "the map shows a later chapter");
}

/// The hidden cache's guide points at its cache, which opens only once the level before it has all its stars. A
/// player who comes to the guide without it goes on to the next one; the cache is the level that the guide's
/// completion names.
void dropCacheGuideIfClosed() {
  NewbieMgr* guides = NewbieMgr::getInstance();
  if (!isGuideRunning(guide::kHiddenCache) && guides->getNextNewbieId() != guide::kHiddenCache) return;
  const NewbieCfg* row = cfgRow<NewbieCfg>(guide::kHiddenCache);
  if (!row) return;
  for (const auto& condition : row->getComplete_cond()) {
    constexpr int kLevelEntered = 2;
    if (condition.size() < 2 || condition.front() != kLevelEntered) continue;
    if (story().hasOpened(static_cast<uint32_t>(condition[1]))) return;
  }
  guides->skipTo(guide::kHiddenCache, NewbieMgr::kFinished);
  guides->hideNewbie();
  guides->triggerNextNewbie();
}

}  // namespace

lumo::Widget* StoryScene::filledStarBox() {
  const ChapterVO* chapter = story().getChapterVO();
  const AreaCfg* area = story().getAreaCfg();
  if (!chapter || !area || story().getChapterType() != ChapterType::Normal) return nullptr;
  for (int stage = 0; stage < rules::kStarStages; ++stage) {
    const bool claimed = rules::isStarBoxDrawn(chapter->getGotReward(), stage);
    if (!claimed && chapter->getStars() >= rules::starBox(*area, stage).stars)
      return find(stageId("btn_star_%d", stage));
  }
  return nullptr;
}

lumo::Widget* StoryScene::levelButtonOf(int guideId) {
  const NewbieCfg* row = cfgRow<NewbieCfg>(guideId);
  if (!row) return nullptr;
  for (const auto& condition : row->getComplete_cond()) {
    constexpr int kLevelEntered = 2;
    if (condition.size() < 2 || condition.front() != kLevelEntered) continue;
    lumo::Widget* level = widgetWithin(findOptional("box_level"), formatText("level_%d", condition[1]));
    lumo::Widget* button = widgetWithin(level, "btn_level");
    return button ? button : level;
  }
  return nullptr;
}

ChapterType StoryScene::getChapterType(int tabIndex) {
  return tabIndex == kEliteTab ? ChapterType::Elite : ChapterType::Normal;
}

int StoryScene::getTabIdx(ChapterType type) { return type == ChapterType::Elite ? kEliteTab : 0; }

std::string StoryScene::getChapterNameBg(ChapterType type) {
  switch (type) {
    case ChapterType::Normal: return "story_2/normal_title_bg.png";
    case ChapterType::Elite: return "story_2/hard_title_bg.png";
  }
  return {};
}

bool StoryScene::init(std::optional<ChapterType> first) {
  if (!initWithLxml("story/story.xml")) return false;
  strip_ = find<TabMenu>("tabmenu");
  if (!strip_) return false;
  tabs_ = TabHost(strip_);

  if (first) requestedType_ = *first;
  bindButtons();
  updateTabMenu();
  updateArrow();
  storyui::addWealthBar(*this);
  layHeldChapter();

  onReply(eMessageLevel_DrawRewards_C, [this](CommData&) { updateStarsButtonStatus(); });
  onReply(eMessageLevel_Chapter_C, [this](CommData&) { showChapter(); });
  onReply(eMessageLevel_ChapterList_C, [this](CommData&) {
    updateTabMenu();
    updateArrow();
    tabs_.select(getTabIdx(story().getChapterType()));
  });
  return true;
}

void StoryScene::bindButtons() {
  onClick("btn_back", [] {
    guide::complete(guide::kBackToTown, 1);
    ViewMgr::getInstance()->showScene(SceneType::Home);
  });
  // A closed tab is chosen too: the model says why it stays closed.
  tabs_.onSelect([this](int index) { onTabClicked(index); }).onClosed([this](int index) { onTabClicked(index); });
  onClick("btn_arrow_l", [this] {
    if (story().doPagePrevChapter()) pullChapterData();
  });
  onClick("btn_arrow_r", [this] { turnToNextChapter(); });

  for (int stage = 0; stage < rules::kStarStages; ++stage) {
    lumo::Widget* box = find(stageId("btn_star_%d", stage));
    if (box) box->setTag(kFirstStarBoxTag + stage);
    bindClick(box, [stage] {
      ViewMgr::getInstance()->open<ChapterRewardPanel>(stage);
      guide::complete(guide::kStarBox, 1);
    });
  }
}

void StoryScene::onEnter() {
  ViewScene::onEnter();
  Sound::getInstance()->playMusic(CfgMgr::getInstance()->getSoundOptionBg("maincity"));
  guide::complete({guide::kFirstLevel, guide::kSecondLevel, guide::kFourthLevel, guide::kFifthLevel}, 1);
}

void StoryScene::onFocus() {
  // An ask that waits, also one that the connection took, brings the list once: asking again would bring it twice.
  if (!isAsking()) ask([] { return requests::getChapterList(); });
}

void StoryScene::onSocketData(CommData* data) { toastIfRefused(data); }

void StoryScene::onTabClicked(int tabIndex) {
  if (const auto requested = std::exchange(requestedType_, std::nullopt)) {
    // Chosen as by a touch, so that the lit tab is the one whose chapter shows.
    if (story().doChangeChapterType(*requested)) return void(tabs_.select(getTabIdx(*requested)));
    if (story().doChangeChapterType(getChapterType(tabIndex))) pullChapterData();
    return toastStoryTips();
  }

  if (!story().doChangeChapterType(getChapterType(tabIndex))) return toastStoryTips();
  if (tabIndex == kEliteTab) guide::complete(guide::kNextChapter, 1);
  pullChapterData();
}

void StoryScene::turnToNextChapter() {
  if (!story().doPageNextChapter()) return toastStoryTips();
  guide::complete(guide::kNextChapter, 1);
  pullChapterData();
}

void StoryScene::pullChapterData() {
  const uint32_t chapterId = story().getChapterID();
  if (!story().isNeedPullChapterData(chapterId)) return showChapter();
  requests::getChapter(chapterId);
}

void StoryScene::showChapter() {
  // A scene that has been replaced lingers, hidden, until the next frame.
  if (!isVisible() || !story().getChapterVO() || !story().getChapterCfg()) return;
  updateChapter();
  updateArrow();
  onFreshData();
}

void StoryScene::layHeldChapter() {
  // The map comes back as it was left, until the answers lay it afresh: the first frame shows the chapter, not an
  // empty ribbon. The effects of what opened meanwhile wait for that fresh map, and the intro and guides for the
  // answers too.
  if (!story().getChapterVO() || !story().getChapterCfg() || !story().getChapterCfg()->area) return;
  const bool effects = story().getNeedPlayUnlockEffect();
  story().setNeedPlayUnlockEffect(false);
  updateChapter();
  updateArrow();
  story().setNeedPlayUnlockEffect(effects);
}

void StoryScene::updateTabMenu() {
  for (const ChapterType type : {ChapterType::Normal, ChapterType::Elite}) {
    strip_->setOpen(getTabIdx(type), story().hasOpened(type));
  }
}

void StoryScene::updateArrow() {
  setShown("btn_arrow_l", story().havePrevChapter());
  setShown("btn_arrow_r", story().haveNextChapter());
}

void StoryScene::updateChapter() {
  const AreaCfg& area = *story().getChapterCfg()->area;
  setImage("chapter_bg", IconStyle::resPicture(area.getBackground()));
  setImage("title_bg", getChapterNameBg(story().getChapterType()));
  setText("title_name", area.getTitle() + " " + area.getName());
  updateStars();
  map_.updateLevelList();
}

void StoryScene::updateStars() {
  const StoryInfo::ChapterCfg& chapter = *story().getChapterCfg();
  const uint32_t stars = story().getChapterVO()->getStars();
  const auto most = static_cast<uint32_t>(rules::kFullGrade * chapter.mainLevels.size());
  const auto percent = [most](double count) { return rules::safeRatio(count * 100, most); };

  setText("text_stars", formatText("%d/%d", stars, most));
  if (auto* bar = find<lumo::ProgressImage>("pi_star")) bar->setPercent(percent(stars));
  for (int stage = 0; stage < rules::kStarStages; ++stage) {
    const uint32_t needed = rules::starBox(*chapter.area, stage).stars;
    setText(stageId("stage_%d_star", stage), needed);
    if (auto* holder = find(stageId("box_star_%d", stage))) holder->setPercentX(percent(needed));
  }
  updateStarsButtonStatus();
}

void StoryScene::updateStarsButtonStatus() {
  const ChapterVO* chapter = story().getChapterVO();
  const AreaCfg* area = story().getAreaCfg();
  if (!chapter || !area) return;

  for (int stage = 0; stage < rules::kStarStages; ++stage) {
    const bool claimed = rules::isStarBoxDrawn(chapter->getGotReward(), stage);
    const bool claimable = !claimed && chapter->getStars() >= rules::starBox(*area, stage).stars;
    setImage(stageId("btn_star_%d", stage), formatText("story_2/box_%d%d.png", stage + 1, claimed ? 1 : 0));
    if (auto* glow = find<Armature>(stageId("tips_effect_%d", stage))) {
      glow->setVisible(claimable);
      if (claimable) glow->play("Flash_box");
    }
  }
}

void StoryScene::onFreshData() {
  setUsable("btn_back", true);
  if (opening_ && opening_->isRunning()) return;  // its end goes on from here

  const auto finish = guarded(this, [this] { finishOpening(); });
  if (ChapterIntro* intro = ChapterIntro::create(story().getChapterID())) {
    opening_ = intro;
    addChild(intro, kIntroZ);
    intro->play(finish);
    if (NewbieMgr::getInstance()->isRunning()) NewbieMgr::getInstance()->fadeOutNewbie();
  } else if (story().getChapterVO()->getNewComplete()) {
    opening_ = ChapterCompleteTips::Show(finish);
  } else {
    finishOpening();
  }
}

void StoryScene::finishOpening() {
  if (const auto opening = std::exchange(opening_, nullptr).lock()) opening->removeFromParent();
  if (!isVisible()) return;

  const bool elite = story().getChapterType() == ChapterType::Elite;
  if (!elite) {
    dropNextChapterGuideIfPassed();
    dropCacheGuideIfClosed();
    // The star box's guide points at a box that its stars have filled; on a map with none, as when the chapter was
    // won before the guide came, there is nothing for it to show.
    if (!filledStarBox()) NewbieMgr::getInstance()->skipGuide(guide::kStarBox, "no star box of this chapter is filled");
    // A level guide leads into the level that its completion names, which this map may not show.
    for (const guide::Id level : kLevelGuides) {
      if (!levelButtonOf(level)) NewbieMgr::getInstance()->skipGuide(level, "its level is not on this map");
    }
  }
  DialogueMgr::getInstance()->onOpenView(elite ? ViewFunc::StoryHard : ViewFunc::Story,
                                         guarded(this, [this](int result) { onNewbie(result); }));
}

void StoryScene::onNewbie(int) {
  using namespace guide;
  NewbieMgr* guides = NewbieMgr::getInstance();
  if (story().getChapterType() == ChapterType::Elite) {
    if (!guides->onOpenView(ViewFunc::StoryHard))
      showAt(kElite, 2, levelButtonOf(kElite), "its level is not on this map");
  } else if (guides->onOpenView(ViewFunc::Story)) {
    showAt(kStarBox, 1, filledStarBox(), "no star box of this chapter is filled");
    for (const Id level : {kThirdLevel, kBossLevel, kHiddenCache}) {
      showAt(level, 1, levelButtonOf(level), "its level is not on this map");
    }
    show({kBackToTown, kNextChapter, kElite}, 1);
  } else {
    for (const Id level : {kFirstLevel, kSecondLevel, kFourthLevel}) {
      advanceTo(level, 2, levelButtonOf(level), "its level is not on this map");
    }
    showAt(kFifthLevel, 2, levelButtonOf(kFifthLevel), "its level is not on this map");
  }
}

}  // namespace velmora
