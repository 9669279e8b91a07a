#include "Classes/app/ViewFolders.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/model/dataInfo/modes/ActivityInfo.h"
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
  views.add<LevelPanel>(PanelType::Level, "Level");
  views.add<StoryHostingPanel>(PanelType::StoryHosting, "StoryHosting");
  views.add<ChapterRewardPanel>(PanelType::ChapterReward, "ChapterReward");
  views.add<ActivityStoryPanel>(PanelType::ActivityStory, "ActivityStory");
  // Without an activity, the one that the model has selected.
  views.add<ActivityStoryDifficulty>(
      PanelType::ActivityStoryDifficulty, "ActivityStoryDifficulty", [](const Value& activityId) -> ViewPanel* {
        return ActivityStoryDifficulty::create(activityId.isNull() ? activities().getActivityID() : activityId.asInt());
      });

  // These have no panel type: their two managers open them.
  DialogueMgr::setLayerFactory([]() -> DialogueOverlay* { return DialogueLayer::create(); });
  NewbieMgr::setLayerFactory([]() -> NewbieOverlay* { return NewbieLayer::create(); });
  NewbieMgr::setRulerFactory([]() -> ViewPanel* { return NewbieRuler::create(); });
}

VELMORA_VIEWS(registerStoryViews);

}  // namespace velmora
