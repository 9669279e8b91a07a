#include "Classes/app/ViewFolders.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/dataInfo/modes/ActivityInfo.h"
#include "Classes/view/common/OpeningValue.h"
#include "Classes/view/story/activity/ActivityStoryDifficulty.h"
#include "Classes/view/story/activity/ActivityStoryPanel.h"
#include "Classes/view/story/chapter/ChapterRewardPanel.h"
#include "Classes/view/story/chapter/StoryScene.h"
#include "Classes/view/story/guide/DialogueLayer.h"
#include "Classes/view/story/guide/NewbieLayer.h"
#include "Classes/view/story/guide/NewbieRuler.h"
#include "Classes/view/story/level/LevelPanel.h"
#include "Classes/view/story/level/StoryHostingPanel.h"

namespace velmora {

void registerStoryViews(ViewMgr& views) {
  views.add(SceneType::Story, "Story", [](const Value& argument) -> ViewScene* {
    const Value* type = opening::entry(argument, "chaptertype");
    return StoryScene::create(type && !type->isNull() ? std::optional(static_cast<ChapterType>(type->asInt()))
                                                      : std::nullopt);
  });
  // By type, the level's id, and the star box's stage.
  views.add<LevelPanel>(PanelType::Level, "Level",
                        [](const Value& levelId) -> ViewPanel* { return LevelPanel::create(levelId.asUnsigned()); });
  // By type, a map of "levelid" and "count".
  views.add<StoryHostingPanel>(PanelType::StoryHosting, "StoryHosting", [](const Value& argument) -> ViewPanel* {
    if (argument.getType() != Value::Type::Map) return nullptr;
    const ValueMap& subject = argument.asValueMap();
    return StoryHostingPanel::create(engine::valueAt(subject, "levelid").asUnsigned(),
                                     engine::valueAt(subject, "count").asUnsigned());
  });
  views.add<ChapterRewardPanel>(PanelType::ChapterReward, "ChapterReward", [](const Value& stage) -> ViewPanel* {
    return ChapterRewardPanel::create(stage.asInt());
  });
  views.add<ActivityStoryPanel>(PanelType::ActivityStory, "ActivityStory", [](const Value& activityId) {
    return ActivityStoryPanel::create(activityId.isNull() ? std::nullopt : std::optional(activityId.asInt()));
  });
  // By type, the activity's id; the list records its choice itself.
  views.add<ActivityStoryDifficulty>(
      PanelType::ActivityStoryDifficulty, "ActivityStoryDifficulty", [](const Value& activityId) -> ViewPanel* {
        return activityId.isNull() ? nullptr : ActivityStoryDifficulty::create(activityId.asInt());
      });
  // The tools open the story's first level, which the veteran has won with three stars, and sweep it once; and the
  // first dungeon of the adventures' list, which chooses it as a touch on its card would.
  const auto firstLevel = []() -> std::optional<int> {
    if (cfgRows<AreaZoneCfg>().empty()) return std::nullopt;
    return cfgRows<AreaZoneCfg>().front()->getId();
  };
  views.addExample(PanelType::Level, {[firstLevel]() -> std::optional<Value> {
                     if (const auto level = firstLevel()) return Value(*level);
                     return std::nullopt;
                   }});
  views.addExample(PanelType::StoryHosting, {[firstLevel]() -> std::optional<Value> {
                     if (const auto level = firstLevel()) return Value(ValueMap{{"levelid", *level}, {"count", 1}});
                     return std::nullopt;
                   }});
  views.addExample(PanelType::ActivityStoryDifficulty,
                   {[]() -> std::optional<Value> {
                      for (const ActivityInfo::ActivityData& activity : activities().getActivityList()) {
                        if (activity.sort != ActivitySort::Story1 && activity.sort != ActivitySort::Story2) continue;
                        activities().doOpenActivity(activity.id, true);
                        return Value(activity.id);
                      }
                      return std::nullopt;
                    },
                    PanelType::ActivityStory});

  // These have no panel type: their two managers open them.
  DialogueMgr::setLayerFactory([]() -> DialogueOverlay* { return DialogueLayer::create(); });
  NewbieMgr::setLayerFactory([]() -> NewbieOverlay* { return NewbieLayer::create(); });
  NewbieMgr::setRulerFactory([]() -> ViewPanel* { return NewbieRuler::create(); });
}

VELMORA_VIEWS(registerStoryViews);

}  // namespace velmora
