/*
 * Rebuilds the chapter's map in one pass: levels, then caches, each with the path that leads to
 * it, and last the bonus badges. Widgets are placed by the zone's coordinates and carry its id in
 * their own, which is how a badge is found again when it has to slide. The model decides what is
 * open and whether opening effects begin with a flourish. After the build the badges run by
 * themselves: each label's countdown shows, ticks and hides its badge, and touches on it drive the
 * one shared bubble.
 */
#include "Classes/view/story/chapter/ChapterMap.h"

#include "Classes/app/ViewMgr.h"
#include "Classes/base/Actions.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/TimeUtil.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/dataInfo/story/StoryInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/widget/DrawLine.h"
#include "Classes/view/common/widget/button/ImgBtn.h"
#include "Classes/view/common/widget/icon/IconStyle.h"
#include "Classes/view/common/widget/label/TimeLabel.h"
#include "Classes/view/story/StoryWidgets.h"
#include "lumo/lxml/WidgetHelper.h"
#include "lumo/util/TimeUtil.h"
#include "lumo/widget/Image.h"

namespace velmora {
namespace {

constexpr char kClosedPath[] = "story_2/line_2.png";
constexpr char kBuffIdPrefix[] = "buff_level_";
constexpr Color kBuffTimeColor{48, 253, 255};
/// How long a tapped badge tells its bonus.
constexpr float kTappedBuffSeconds = 4;
// Names the timer that closes the bubble, so that the next touch on the same badge can cancel it.
constexpr char kTappedBuffKey[] = "ChapterMap_tappedBuff";

/// The widgets inside a button, which the button's layout does not find.
class ButtonFace {
 public:
  explicit ButtonFace(const lumo::Button& button) : root_(button.getUpState()) {}

  template <class T = lumo::Widget>
  T* find(std::string_view id) const {
    return lumo::WidgetHelper::find<T>(root_, id);
  }
  // An id that the layout lacks is passed over, so the same calls serve faces with different
  // widgets.
  void setImage(std::string_view id, const std::string& picture) const {
    if (auto* image = find<lumo::Image>(id)) image->setSource(picture);
  }
  void setShown(std::string_view id, bool shown) const {
    if (auto* widget = find(id)) widget->setVisible(shown);
  }

 private:
  lumo::Widget* root_;
};

Vec2 placeOf(const AreaZoneCfg& zone) {
  return {rules::elementOr(zone.getCoordinate(), 0), rules::elementOr(zone.getCoordinate(), 1)};
}

bool isBossLevel(const AreaZoneCfg& zone) { return zone.getIcon_type() == static_cast<int>(rules::LevelIcon::Boss); }

int buffKindOf(const AreaZoneCfg& zone) { return story().getBuffCfg(zone.getChapter_id()).kind; }

void openLevel(const AreaZoneCfg& zone) { ViewMgr::getInstance()->showPanel(PanelType::Level, zone.getZone_id()); }

/// The light on what can be played next. Right after the battle that opened it, it begins with a flourish.
Armature* createOpenEffect(LevelVO* level, const std::string& idle) {
  Armature* effect = Armature::create("ui_effect/story/data.xml");
  // Both flags are needed: the level's own, and the story's, which updateLevelList clears at the
  // end of a build. A rebuild therefore starts with the idle movement, as does a level without a
  // record.
  if (!level || !level->getNeedEffect() || !story().getNeedPlayUnlockEffect()) {
    effect->play(idle);
    return effect;
  }

  const std::string flourish = "New" + idle;
  // The callback hears the idle movement's events too, hence the check of the name. The level's
  // flag falls only once the flourish has played to its end, and the handle is weak because the
  // level may be gone by then.
  effect->setMovementEventCallfunc([level = WeakHandle<LevelVO>(level), flourish, idle](
                                       Armature* self, Armature::MovementEventType type, const std::string& movement) {
    if (type != Armature::MovementEventType::Complete || movement != flourish) return;
    if (level) level->setNeedEffect(false);
    self->play(idle);
  });
  effect->play(flourish);
  return effect;
}

void showLevelIcon(lumo::Button& button, const AreaZoneCfg& zone, bool opened) {
  const ButtonFace face(button);
  // An elite boss level gives "story_2/hard_boss", and so the pictures "story_2/hard_boss_bg.png"
  // and "story_2/hard_boss_frame.png".
  const std::string style = std::string("story_2/") +
                            (story().getChapterType() == ChapterType::Elite ? "hard" : "normal") +
                            (isBossLevel(zone) ? "_boss" : "");
  face.setImage("level_bg", style + "_bg.png");
  face.setImage("level_frame", style + "_frame.png");
  face.setImage("level_icon", IconStyle::resPicture(zone.getPicture()));
  face.setShown("box_boss", isBossLevel(zone));
  // The click keeps a reference to the table row, not a copy, so the row must outlive the button.
  bindClick(&button, [&zone] { openLevel(zone); });
  button.setEnabled(opened);
}

void showLevelStars(const ButtonFace& face, const AreaZoneCfg& zone, LevelVO& level) {
  if (lumo::Widget* holder = level.getNewOpen() ? face.find("box_effect") : nullptr) {
    Armature* effect = createOpenEffect(&level, "Open1");
    if (isBossLevel(zone)) effect->setScale(1.3f);
    holder->addWidget(effect);
  }
  face.setShown("box_star", level.getGrade() > 0);
  // Grade 2 fills star_1 and star_2 and leaves star_3 as the layout has it. The cap keeps a higher
  // grade from asking for stars beyond the full count.
  for (uint32_t star = 1; star <= std::min(level.getGrade(), rules::kFullGrade); ++star) {
    face.setImage(formatText("star_%d", star), IconStyle::kStarPicture);
  }
}

ImgBtn* createRewardButton(LevelVO* level, bool opened, bool done) {
  ImgBtn* button = ImgBtn::create(opened ? "story_2/btn_reward_1.png" : "story_2/btn_reward_2.png");
  button->setScaleModeFactor(0.9f);
  button->setSrcDisabled("story_2/btn_reward_3.png");
  // Only a finished cache is disabled. A closed one still takes taps, so that addCache can tell
  // the player why it does not open.
  button->setEnabled(!done);
  if (opened && !done) {
    Armature* effect = createOpenEffect(level, "Open2");
    effect->setPosition(centreOf(*button));
    button->addChild(effect);
  }
  return button;
}

}  // namespace

std::string ChapterMap::getBuffIconSmall(int kind) { return storyui::buffPicture("story_2/buff_icon_%d1.png", kind); }

std::string ChapterMap::getBuffIconBig(int kind) { return storyui::buffPicture("story_2/buff_icon_%d2.png", kind); }

void ChapterMap::updateLevelList() {
  const StoryInfo::ChapterCfg* levels = story().getChapterCfg();
  const ChapterVO* chapter = story().getChapterVO();
  box_ = scene_.find("box_level");
  // Returns before anything is cleared, so a map drawn earlier stays when the chapter's data is
  // not there.
  if (!box_ || !levels || !chapter) return;

  box_->removeAllWidget();
  hideBuffDesc();
  for (const AreaZoneCfg* zone : levels->mainLevels) addLevel(*zone);
  for (const AreaZoneCfg* zone : levels->extraLevels) addCache(*zone);
  // Cleared only after both loops, since createOpenEffect reads it for levels and caches alike.
  story().setNeedPlayUnlockEffect(false);
  for (const uint32_t levelId : chapter->getAddonLevels1()) createBuffIcon(levelId);
  for (const uint32_t levelId : chapter->getAddonLevels2()) createBuffIcon(levelId);
}

void ChapterMap::addLevel(const AreaZoneCfg& zone) {
  const bool opened = story().hasOpened(zone.getZone_id());
  // Drawn before the button is looked up, so the path shows even if the icon's layout has no
  // button.
  addPath(zone, opened ? "story_2/line_1.png" : kClosedPath);

  const Layout icon("story/levelIcon.xml");
  auto* button = icon.find<lumo::Button>("btn_level");
  if (!button) return;
  place(*icon.getRoot(), zone, "level_");
  showLevelIcon(*button, zone, opened);
  if (LevelVO* level = story().getLevelVO(zone.getZone_id())) showLevelStars(ButtonFace(*button), zone, *level);
}

void ChapterMap::addCache(const AreaZoneCfg& zone) {
  LevelVO* level = story().getLevelVO(zone.getZone_id());
  const bool opened = story().hasOpened(zone.getZone_id());
  addPath(zone, opened ? "story_2/line_3.png" : kClosedPath);

  // A cache counts as done once its record is no longer newly open. One without a record is not
  // done, whether it is open or closed.
  ImgBtn* button = createRewardButton(level, opened, level && !level->getNewOpen());
  place(*button, zone, "level_");
  // The open state is the one at the time of the build; a cache that opens later answers as closed
  // until the map is built again.
  bindClick(button, [&zone, opened] {
    opened ? openLevel(zone) : ToastView::Toast(Lang::get("view", "story", "error", "open_reward"));
  });
}

void ChapterMap::addPath(const AreaZoneCfg& zone, const char* picture) {
  // Zone 0 stands for no predecessor, so the first level has no path; nor has a level whose
  // predecessor is not in the table.
  const AreaZoneCfg* before = zone.getBefore_zone() != 0 ? story().getZoneCfg(zone.getBefore_zone()) : nullptr;
  if (!before) return;
  DrawLine* line = DrawLine::create();
  line->setHeight(18);
  line->setSource(picture, {3, 9, 1, 1});
  line->setPosition2(placeOf(*before), placeOf(zone));
  // Order 1 keeps paths beneath the icons, whose order from place is a product of distances and
  // normally far larger.
  box_->addWidget(line, 1);
}

/// What is lower and further left lies on top; `sink` puts a widget just beneath its level's icon.
void ChapterMap::place(lumo::Widget& widget, const AreaZoneCfg& zone, const char* idPrefix, float sink) {
  const Vec2 position = placeOf(zone);
  const Size map = box_->getContentSize();
  widget.ignoreAnchorPointForPosition(false);
  widget.setPosition(position);
  // On a map of 1000 by 600, a level at (200, 100) gets 800 * 500 = 400000, and one at (300, 100)
  // gets 350000 and lies beneath it. A badge at the first level with a sink of 5 gets 795 * 495 =
  // 393525, just under its icon.
  box_->addWidget(&widget, static_cast<int>((map.width - position.x - sink) * (map.height - position.y - sink)),
                  idPrefix + std::to_string(zone.getZone_id()));
}

void ChapterMap::createBuffIcon(uint32_t levelId) {
  const AreaZoneCfg* zone = story().getZoneCfg(levelId);
  // A time of 0 means that there is no window to wait for or to show, so no badge is made.
  if (!zone || story().getBuffTime(levelId) == 0) return;
  const Layout icon("story/buffIcon.xml");
  auto* button = icon.find<lumo::Button>("btn_buff");
  if (!button) return;

  icon.getRoot()->setVisible(false);
  // Must come before updateBuffIcon, which finds the badge in the box by the id given here. It
  // starts hidden at the level's own position and slides out from there.
  place(*icon.getRoot(), *zone, kBuffIdPrefix, 5);
  button->enableLongPress(true);
  button->setLongPressInterval(0.1f);
  // Held, the badge tells its bonus until it is let go; tapped, for a few seconds.
  button->setTouchCallfunc([this, zone](lumo::Widget* self, lumo::TouchType type) {
    // Cancels the timer of an earlier tap, which would otherwise close the bubble in the middle of
    // this touch.
    self->unschedule(kTappedBuffKey);
    if (type != lumo::TouchType::LongPress && type != lumo::TouchType::Click) return hideBuffDesc();
    showBuffDesc(*zone, self->getParent()->getPosition());
    if (type == lumo::TouchType::Click) {
      // The handle is weak because the bubble may be gone when the timer fires.
      self->scheduleOnce(kTappedBuffKey, kTappedBuffSeconds,
                         [bubble = WeakHandle<lumo::Widget>(scene_.find("box_buff"))](float) {
                           if (bubble) bubble->setVisible(false);
                         });
    }
  });

  const ButtonFace face(*button);
  face.setImage("buff_icon", getBuffIconSmall(buffKindOf(*zone)));
  if (auto* time = face.find<TimeLabel>("text_time")) updateBuffIcon(*time, *zone);
}

/// The label counts down to the window's opening while the icon is hidden, and then to its end.
void ChapterMap::updateBuffIcon(TimeLabel& label, const AreaZoneCfg& zone) {
  // The sign tells the phase: -300 means that the window opens in 300 seconds, 300 that it closes
  // in 300 seconds.
  const int seconds = story().getBuffTime(zone.getZone_id());
  if (seconds == 0) return;

  if (seconds < 0) {
    // At the opening the method runs again and asks the model for a fresh time, which should now
    // be positive and lead into the other branch.
    label.setCallfuncOver([this, &zone](TimeLabel* self) { updateBuffIcon(*self, zone); });
  } else {
    const float reach = isBossLevel(zone) ? 95 : 65;
    updateBuffAct(zone, reach);
    label.setCallfuncTextChange(
        [this](TimeLabel* self, int left, const std::string& text) { updateBuffTime(*self, left, text); });
    // Slides back by the same distance, so the badge vanishes behind its level where it started.
    label.setCallfuncOver([this, &zone, reach](TimeLabel*) {
      updateBuffAct(zone, -reach);
      hideBuffDesc();
    });
  }
  label.setTimeRange(lumo::TimeUtil::getTimestamp() + std::abs(seconds), 0);
}

void ChapterMap::updateBuffAct(const AreaZoneCfg& zone, float dx) {
  lumo::Widget* icon = lumo::WidgetHelper::findWidgetByID(box_, kBuffIdPrefix + std::to_string(zone.getZone_id()));
  if (!icon) return;
  engine::Action* slide = act::moveBy(0.2f, {dx, 0});
  // The sign of the distance chooses between appearing and vanishing.
  if (dx > 0) {
    icon->setVisible(true);
    icon->setOpacity(0);
    icon->runAction(act::spawn(slide, act::fadeIn(0.1f)));
  } else {
    // The fade waits 0.1 seconds and takes 0.1, so it ends together with the 0.2 second slide,
    // after which the badge is hidden but stays in the box.
    icon->runAction(act::spawn(act::sequence(slide, act::hide()), act::sequence(act::delay(0.1f), act::fadeOut(0.1f))));
  }
}

/// The last minute blinks.
void ChapterMap::updateBuffTime(TimeLabel& label, int seconds, const std::string& text) {
  scene_.setText("buff_time", text);
  // The colour flips at each change of the text: with one change a second, 59 turns red, 58 finds
  // it red and turns it back, 57 is red again. From 60 upwards it keeps the usual colour.
  const bool red = seconds < kSecondsPerMinute && label.getTextColor() != Color::kRed;
  label.setTextColor(red ? Color::kRed : kBuffTimeColor);
}

/// The bubble stands off towards the middle of the map.
void ChapterMap::showBuffDesc(const AreaZoneCfg& zone, Vec2 position) {
  lumo::Widget* bubble = scene_.find("box_buff");
  const AreaCfg* area = story().getAreaCfg(zone.getChapter_id());
  if (!bubble || !area) return;

  const Vec2 middle = centreOf(*bubble->getParent());
  const Size reach = bubble->getContentSize() * 0.7f;
  bubble->setVisible(true);
  // With a bubble of 200 by 100 the reach is 140 by 70. A badge at (100, 500) on a map whose
  // middle is (400, 300) puts the bubble at (240, 430), to the right and below.
  bubble->setPosition(position.x + (position.x < middle.x ? reach.width : -reach.width),
                      position.y + (position.y < middle.y ? reach.height : -reach.height));
  scene_.setImage("buff_icon", getBuffIconBig(buffKindOf(zone)));
  scene_.setText("buff_title", Lang::get("view", "story", "buff", std::to_string(buffKindOf(zone))));
  scene_.setText("buff_desc", area->getDescription());
}

}  // namespace velmora
