/*
 * Registers the development scenes with the view manager, each under its scene type and a name.
 * The function does nothing until it is called with a manager, and the macro at the end is what
 * hands it over.
 */
#include "Classes/app/ViewFolders.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/view/devscenes/BattleDisplayTest.h"
#include "Classes/view/devscenes/LabelTextTest.h"
#include "Classes/view/devscenes/MechanismTests.h"
#include "Classes/view/devscenes/UITest.h"
#include "Classes/view/devscenes/ViewerScenes.h"

namespace velmora {

// No menu of the game opens these; `./dev play --scene NAME` and the tests do.
void registerDevSceneViews(ViewMgr& views) {
  // In each line the name repeats the scene type's own, so a scene can be found by the same word
  // in both forms.
  views.add<BattleDisplayTest>(SceneType::BattleDisplayTest, "BattleDisplayTest");
  views.add<LabelTextTest>(SceneType::LabelTextTest, "LabelTextTest");
  views.add<UITest>(SceneType::UITest, "UITest");
  views.add<GridViewTest>(SceneType::GridViewTest, "GridViewTest");
  views.add<AnimTest>(SceneType::AnimTest, "AnimTest");
  views.add<DialogueTest>(SceneType::DialogueTest, "DialogueTest");
  views.add<RegexTest>(SceneType::RegexTest, "RegexTest");
  views.add<RichLabelTest>(SceneType::RichLabelTest, "RichLabelTest");
  views.add<TestScene>(SceneType::TestScene, "TestScene");
  views.add<TreasureTest>(SceneType::TreasureTest, "TreasureTest");
  views.add<HotpotTest>(SceneType::HotpotTest, "HotpotTest");
}
// Without this line the function above would have no use in this file, and its scenes would stay
// unregistered.
VELMORA_VIEWS(registerDevSceneViews);

}  // namespace velmora
