#include "Classes/app/ViewFolders.h"
#include "Classes/app/ViewMgr.h"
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
  views.add<StoryScene>(SceneType::Story, "Story");
  // By type, the level's id, and the star box's stage.
  views.add<LevelPanel>(PanelType::Level, "Level",
                        [](const Value& levelId) -> ViewPanel* { return LevelPanel::create(levelId.asUnsigned()); });
  views.add<StoryHostingPanel>(PanelType::StoryHosting, "StoryHosting");
  views.add<ChapterRewardPanel>(PanelType::ChapterReward, "ChapterReward", [](const Value& stage) -> ViewPanel* {
    return ChapterRewardPanel::create(stage.asInt());
  });
  views.add<ActivityStoryPanel>(PanelType::ActivityStory, "ActivityStory");
  // By type, the activity's id; the list records its choice itself.
  views.add<ActivityStoryDifficulty>(
      PanelType::ActivityStoryDifficulty, "ActivityStoryDifficulty", [](const Value& activityId) -> ViewPanel* {
        return activityId.isNull() ? nullptr : ActivityStoryDifficulty::create(activityId.asInt());
      });

  // These have no panel type: their two managers open them.
  DialogueMgr::setLayerFactory([]() -> DialogueOverlay* { return DialogueLayer::create(); });
  NewbieMgr::setLayerFactory([]() -> NewbieOverlay* { return NewbieLayer::create(); });
  NewbieMgr::setRulerFactory([]() -> ViewPanel* { return NewbieRuler::create(); });
}

VELMORA_VIEWS(registerStoryViews);

}  // namespace velmora
