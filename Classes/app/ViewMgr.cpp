/*
 * Creates scenes and panels from registered factories and decides which is shown, focused or
 * closed. A scene switch has two halves: `switchTo` brings the new scene in and hides the old
 * scene, panels and popups at once, and the next `update` removes them. Panels stand in the queue
 * `panels_`, whose last entry is the top one; opening blurs what was on top, and removal gives the
 * focus to the panel below or, when the queue is empty, to the scene. The scene serial changes
 * with each new scene, which is how a `SceneCallback` lapses.
 */
#include "Classes/app/ViewMgr.h"

#include <algorithm>
#include <vector>

#include "Classes/app/EmptyScene.h"
#include "Classes/app/ViewFolders.h"
#include "Classes/base/NotifyMgr.h"
#include "Classes/view/common/ViewPanel.h"
#include "Classes/view/common/ViewScene.h"
#include "Classes/view/common/screen/Slide.h"
#include "Classes/view/common/screen/WealthLayer.h"
#include "engine/base/Log.h"
#include "engine/core/Services.h"
#include "engine/scene/Scene.h"

namespace velmora {
namespace {

engine::Scene& rootScene() {
  if (!engine::director().getRunningScene()) engine::director().runScene(engine::Scene::create());
  return *engine::director().getRunningScene();
}

// Counting starts at 1, so 0, the serial of a default `SceneCallback`, is never handed out until
// the counter wraps.
uint32_t newSceneSerial() {
  static uint32_t last = 0;
  return ++last;
}

/// The screen of that type, tagged with it; null when there is none or its `init` fails.
template <class Type, class Factory>
typename Factory::result_type createByType(const std::unordered_map<Type, Factory>& factories, Type type,
                                           const Value& argument) {
  const auto factory = factories.find(type);
  if (factory == factories.end()) {
    engine::logWarning("no screen is registered for the type %d", static_cast<int>(type));
    return nullptr;
  }
  auto* view = factory->second(argument);
  // `getPanel` and `getRuningSceneType` read the type back from this tag.
  if (view) view->setTag(static_cast<int>(type));
  return view;
}

}  // namespace

ViewMgr::ViewMgr() : ViewMgr(true) {}

// With `running` false the views are registered but no update is scheduled, which is enough for
// `listRegistered` to read the names from a temporary instance.
ViewMgr::ViewMgr(bool running) : running_(running) { init(); }

ViewMgr::~ViewMgr() {
  if (running_) engine::scheduler().unscheduleAll(this);
}

bool ViewMgr::init() {
  registerAllViews(*this);
  if (running_) engine::scheduler().schedule(this, "ViewMgr_update", 0, [this](float seconds) { update(seconds); });
  return true;
}

void ViewMgr::add(SceneType type, std::string name, SceneFactory factory) {
  sceneFactories_[type] = std::move(factory);
  // Registering a type again replaces its factory, so the old name is removed to keep one entry
  // for each type.
  std::erase_if(registered_,
                [type](const Registered& known) { return known.isScene && known.id == static_cast<int32_t>(type); });
  registered_.push_back({std::move(name), static_cast<int32_t>(type), true});
}

void ViewMgr::add(PanelType type, std::string name, PanelFactory factory) {
  panelFactories_[type] = std::move(factory);
  std::erase_if(registered_,
                [type](const Registered& known) { return !known.isScene && known.id == static_cast<int32_t>(type); });
  registered_.push_back({std::move(name), static_cast<int32_t>(type), false});
}

const ViewMgr::Example* ViewMgr::findExample(PanelType type) const {
  const auto found = examples_.find(type);
  return found == examples_.end() ? nullptr : &found->second;
}

std::vector<ViewMgr::Registered> ViewMgr::getRegistered() const {
  std::vector<Registered> all = registered_;
  // False sorts before true, so the scenes come first and then the panels, each group by id.
  std::ranges::sort(all, {}, [](const Registered& view) { return std::pair(!view.isScene, view.id); });
  return all;
}

std::vector<ViewMgr::Registered> ViewMgr::listRegistered() { return ViewMgr(false).getRegistered(); }

const ViewMgr::Registered* ViewMgr::findRegistered(std::string_view name) const {
  const auto found = std::ranges::find(registered_, name, &Registered::name);
  return found == registered_.end() ? nullptr : &*found;
}

ViewPanel* ViewMgr::tagged(ViewPanel* panel, PanelType type) {
  if (panel) panel->setTag(static_cast<int>(type));
  return panel;
}

ViewScene* ViewMgr::showScene(SceneType type, const Value& argument) {
  // Without a running scene the current type is also None, so the test below would find them equal
  // and a null scene would be dereferenced.
  if (type == SceneType::None) return nullptr;
  ViewScene* scene = runningScene_;
  if (getRuningSceneType() != type) {
    // The serial changes before the factory runs, so that callbacks made while the scene is being
    // created belong to it. If creation fails, the old serial returns and the callbacks of the
    // scene that stays remain valid. A request for the running type reuses the scene and ignores
    // the argument.
    const uint32_t previousSerial = std::exchange(sceneSerial_, newSceneSerial());
    scene = createByType(sceneFactories_, type, argument);
    if (!scene) {
      sceneSerial_ = previousSerial;
      return nullptr;
    }
  }
  switchTo(*scene);
  return scene;
}

void ViewMgr::showScene(ViewScene* scene) {
  if (!scene) return;
  if (scene != runningScene_) sceneSerial_ = newSceneSerial();
  switchTo(*scene);
}

ViewScene* ViewMgr::showSceneWithPanel(SceneType sceneType, PanelType panelType, const Value& sceneArgument,
                                       const Value& panelArgument) {
  ViewScene* scene = showScene(sceneType, sceneArgument);
  if (panelType == PanelType::None) return scene;

  // The panel is opened even when no scene could be shown.
  ViewPanel* panel = showPanel(panelType, panelArgument);
  // Spares the panel when the pending switch closes the others. It may already have left the queue
  // through its own hooks, and is then not kept.
  if (switchPending_ && isQueued(panel)) keptPanel_ = panel;
  return scene;
}

void ViewMgr::switchTo(ViewScene& scene) {
  switchPending_ = true;
  crossDayPending_ = false;
  keptPanel_ = nullptr;  // it belonged to an earlier switch of this frame
  NotifyMgr::getInstance()->resumeNotify();

  if (&scene != runningScene_) {
    // A scene left earlier in this frame may be wanted again; it is taken off the list so that
    // `update` does not remove it.
    if (std::erase(oldScenes_, &scene) > 0) scene.setVisible(true);
    if (runningScene_) {
      runningScene_->setVisible(false);
      oldScenes_.push_back(runningScene_);
    }
    runningScene_ = &scene;
  }
  if (!scene.getParent()) rootScene().addChild(&scene);
  if (&scene == runningScene_) scene.onFocus();  // it may have moved on as it entered

  // This comes after `onFocus`, where a nested `showSceneWithPanel` may have set `keptPanel_`.
  // Other panels opened there are hidden too and go with the next update.
  for (ViewPanel* panel : panels_) {
    if (panel != keptPanel_) panel->setVisible(false);
  }
  for (ViewPanel* panel : ViewPanel::getPanels()) {
    if (panel->getModalType() != ViewPanel::ModalType::Panel || isQueued(panel)) continue;
    panel->setVisible(false);
    // Held weakly, since a popup may be gone before the update comes.
    oldPopups_.emplace_back(panel);
  }
}

void ViewMgr::update(float) {
  if (!std::exchange(switchPending_, false)) return;

  // The lists are settled first: what leaves may open screens of its own.
  const auto scenes = std::exchange(oldScenes_, {});
  const auto popups = std::exchange(oldPopups_, {});
  const ViewPanel* kept = std::exchange(keptPanel_, nullptr);
  // The handles keep the panels alive once they are off the queue. As they leave it before they
  // are removed, a call of `removePanelFromQueue` for one of them returns at once and moves no
  // focus.
  std::vector<Handle<ViewPanel>> closing;
  std::ranges::copy_if(panels_, std::back_inserter(closing), [kept](const ViewPanel* panel) { return panel != kept; });
  std::erase_if(panels_, [kept](const ViewPanel* panel) { return panel != kept; });

  for (const WeakHandle<ViewScene>& old : scenes) {
    if (!old) continue;
    old->setVisible(true);
    old->removeFromParent();
  }
  for (const Handle<ViewPanel>& panel : closing) panel->removeFromParent();
  for (const WeakHandle<ViewPanel>& popup : popups) {
    if (const Handle<ViewPanel> alive = popup.lock()) alive->removeFromParent();
  }
}

ViewPanel* ViewMgr::showPanel(PanelType type, const Value& argument) {
  // While a kept panel waits for the switch to finish, no other panel is opened and the caller
  // gets null.
  if (keptPanel_) return nullptr;
  // An open panel of this type is brought to the top instead of making a second one, and the new
  // argument is not used.
  ViewPanel* open = getPanel(type);
  return showPanel(open ? open : createByType(panelFactories_, type, argument));
}

ViewPanel* ViewMgr::showPanel(ViewPanel* panel) {
  if (!panel || keptPanel_) return nullptr;
  engine::pooled(Handle(panel));  // the caller may use the result even if a hook below closes it
  rootScene();

  const bool isNew = std::erase(panels_, panel) == 0;
  // Read after the panel has left the queue and before it is added again, so a panel that was
  // already on top does not blur itself.
  ViewPanel* covered = getTopPanel();
  panels_.push_back(panel);
  if (covered) Handle(covered)->onBlur();
  // Only a panel new to the queue blurs the scene, and not while an old scene still waits to be
  // removed.
  if (isNew && oldScenes_.empty() && runningScene_) runningScene_->onBlur();

  panel->show();
  // `show` may have closed the panel again, and then it gets no focus.
  if (isQueued(panel)) panel->onFocus();
  return panel;
}

void ViewMgr::removePanelFromQueue(ViewPanel* panel) {
  if (std::erase(panels_, panel) == 0) return;
  if (panel == keptPanel_) keptPanel_ = nullptr;

  const Handle<ViewPanel> top = getTopPanel();
  if (!top) return returnToScene();
  top->onFocus();
  // The flag stays set here, so each panel uncovered on the way down hears of the new day, until
  // `returnToScene` tells the scene and clears it.
  if (crossDayPending_) top->onCrossDay();
}

void ViewMgr::returnToScene() {
  ViewScene* scene = runningScene_;
  if (!scene) return;
  // The empty scene is only a stop on the way: once its last panel closes, the scene type it was
  // given is shown.
  if (const auto* empty = dynamic_cast<EmptyScene*>(scene)) {
    showScene(empty->getReturnType());
    return;
  }
  scene->onFocus();
  if (std::exchange(crossDayPending_, false)) scene->onCrossDay();
}

bool ViewMgr::isQueued(const ViewPanel* panel) const { return std::ranges::find(panels_, panel) != panels_.end(); }

ViewPanel* ViewMgr::getPanel(PanelType type) const {
  const auto found = std::ranges::find(panels_, static_cast<int>(type), &ViewPanel::getTag);
  return found == panels_.end() ? nullptr : *found;
}

ViewPanel* ViewMgr::getTopPanel() const { return panels_.empty() ? nullptr : panels_.back(); }

ViewScene* ViewMgr::getRunningScene() const { return runningScene_; }

SceneType ViewMgr::getRuningSceneType() const {
  return runningScene_ ? static_cast<SceneType>(runningScene_->getTag()) : SceneType::None;
}

template <class Call>
void ViewMgr::tellTop(Call call) {
  if (const Handle<ViewPanel> top = getTopPanel()) {
    call(*top);
  } else if (runningScene_) {
    call(*runningScene_);
  }
}

void ViewMgr::focus() {
  tellTop([](auto& view) { view.onFocus(); });
}

void ViewMgr::blur() {
  tellTop([](auto& view) { view.onBlur(); });
}

void ViewMgr::followWindow(Size before) {
  engine::Scene* root = engine::director().getRunningScene();
  if (!root) return;
  // The root is as large as the design, as a root made now would be.
  root->setContentSize(engine::director().getWinSize());
  // What slides is fitted at its rest place, and goes on from there in the new window.
  liftSlides();
  // The guide keeps its text and its pointer clear of all that the window shows, the bars and the toasts among it:
  // it places itself once all of that has followed.
  std::vector<Handle<ViewPanel>> guides;
  for (const Handle<Node>& child : root->getChildren()) {
    if (auto* scene = dynamic_cast<ViewScene*>(child.get())) {
      scene->onWindowResized(before);
    } else if (auto* panel = dynamic_cast<ViewPanel*>(child.get())) {
      if (panel->getModalType() == ViewPanel::ModalType::Guide) {
        guides.emplace_back(panel);
      } else {
        panel->onWindowResized(before);
      }
    }
  }
  WealthLayer::followWindow();
  for (const Handle<ViewPanel>& guide : guides) guide->onWindowResized(before);
  ViewPanel::reorderModalVecZorder();
  landSlides();
}

void ViewMgr::crossDay() {
  // Only the top view is told now. With panels open the flag is set for those beneath; without
  // them the scene itself is told, and nothing is left to pass on.
  crossDayPending_ = !panels_.empty();
  tellTop([](auto& view) { view.onCrossDay(); });
}

}  // namespace velmora
