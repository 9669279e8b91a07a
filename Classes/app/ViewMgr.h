#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "Classes/app/EngineTypes.h"
#include "Classes/app/PanelType.h"
#include "Classes/app/SceneType.h"
#include "Classes/base/util/Singleton.h"

namespace velmora {

class ViewPanel;
class ViewScene;

/// The one place where screens are switched. A scene fills the window and panels open over it; both are children of one
/// root scene that runs for the whole process. Whatever is on top has the focus.
///
/// A scene switch hides the previous scene and its panels at once and removes them in the next frame, so it is safe to
/// ask for one from inside their callbacks.
class ViewMgr : public Singleton<ViewMgr> {
 public:
  using SceneFactory = std::function<ViewScene*(const Value& argument)>;
  using PanelFactory = std::function<ViewPanel*(const Value& argument)>;

  /// What the manager can make: a scene or a panel type and the name that the tools give it.
  struct Registered {
    std::string name;
    int32_t id = 0;
    bool isScene = false;
  };

  /// Binds a type to a class under a name. Its `create` is given the argument if it takes one; a panel that is opened
  /// with a typed subject maps the argument onto that in a factory of its own.
  template <class Scene>
  void add(SceneType type, std::string name) {
    add(type, std::move(name), SceneFactory(&createView<Scene>));
  }
  template <class Panel>
  void add(PanelType type, std::string name) {
    add(type, std::move(name), PanelFactory(&createView<Panel>));
    panelTypes_[typeid(Panel)] = type;
  }
  template <class Panel>
  void add(PanelType type, std::string name, PanelFactory factory) {
    add(type, std::move(name), std::move(factory));
    panelTypes_[typeid(Panel)] = type;
  }
  void add(SceneType type, std::string name, SceneFactory factory);
  void add(PanelType type, std::string name, PanelFactory factory);
  /// Another factory for a type, under the name it has.
  void add(SceneType type, SceneFactory factory) { sceneFactories_[type] = std::move(factory); }
  void add(PanelType type, PanelFactory factory) { panelFactories_[type] = std::move(factory); }

  /// For the tools that open every panel by type (the benchmarks): how a panel that shows nothing without an argument
  /// is given the one that a screen opening it would give, in the form its registration reads. `argument` picks it
  /// from the models' state, or says that they lack what the panel needs (none); `after` is the panel whose answers
  /// the models then need first, as the screen that opens this one has them.
  struct Example {
    std::function<std::optional<Value>()> argument;
    PanelType after = PanelType::None;
  };
  /// Named in the panel's registration, beside its factory.
  void addExample(PanelType type, Example example) { examples_[type] = std::move(example); }
  /// Null for a panel that opens without an argument.
  const Example* findExample(PanelType type) const;

  /// Every registered scene and panel, scenes first and each by its id.
  std::vector<Registered> getRegistered() const;
  /// The same list without a running manager, for tools that need it before the game starts.
  static std::vector<Registered> listRegistered();
  /// The registered view of that name, or null.
  const Registered* findRegistered(std::string_view name) const;

  /// Opens a registered panel on its subject, `views.open<MailDetailUI>(mailId)`: what `showPanel` does, with the
  /// class's own `create`. An open panel of that class is raised, and the subject ignored.
  template <class Panel, class... Args>
  Panel* open(Args&&... subject) {
    const auto type = panelTypes_.find(typeid(Panel));
    if (type == panelTypes_.end()) return nullptr;
    if (ViewPanel* open = getPanel(type->second)) return dynamic_cast<Panel*>(showPanel(open));
    if (keptPanel_) return nullptr;
    return dynamic_cast<Panel*>(showPanel(tagged(Panel::create(std::forward<Args>(subject)...), type->second)));
  }

  /// Switches scenes and closes all panels. A running scene of that type is kept, and the argument ignored. Null, with
  /// nothing changed, when the scene cannot be made.
  ViewScene* showScene(SceneType type, const Value& argument = {});
  void showScene(ViewScene* scene);
  /// Switches scenes and opens a panel that outlasts the switch. No other panel can be opened until the next frame.
  ViewScene* showSceneWithPanel(SceneType sceneType, PanelType panelType, const Value& sceneArgument = {},
                                const Value& panelArgument = {});

  /// Puts a panel on top. An open panel of that type is raised, and the argument ignored. Null when nothing opens.
  ViewPanel* showPanel(PanelType type, const Value& argument = {});
  ViewPanel* showPanel(ViewPanel* panel);
  /// Every panel calls this as it leaves the screen.
  void removePanelFromQueue(ViewPanel* panel);

  /// The open panel of that type, or null: `getPanel<BagPanel>(PanelType::Bag)`.
  ViewPanel* getPanel(PanelType type) const;
  template <class Panel>
  Panel* getPanel(PanelType type) const {
    return dynamic_cast<Panel*>(getPanel(type));
  }
  ViewPanel* getTopPanel() const;
  ViewScene* getRunningScene() const;
  SceneType getRuningSceneType() const;
  /// Differs from one scene to the next, and is already the new one while a scene is being created by type.
  uint32_t getSceneSerial() const { return sceneSerial_; }

  /// Each tells the top panel, or the scene when no panel is open.
  void focus();
  void blur();
  /// A new server day. What lies beneath the top panel hears of it as it comes to the top.
  void crossDay();
  /// The design size has changed from `before`: every scene and panel on the root, shown or waiting to leave, is laid
  /// out for the new one, and the mask covers the window again.
  void followWindow(Size before);

  /// Runs every frame: removes what a scene switch has replaced.
  void update(float seconds);

 private:
  friend Singleton;
  ViewMgr();
  ~ViewMgr();

  template <class View>
  static View* createView(const Value& argument) {
    if constexpr (requires { View::create(argument); }) {
      return View::create(argument);
    } else {
      return View::create();
    }
  }

  explicit ViewMgr(bool running);
  bool init();
  static ViewPanel* tagged(ViewPanel* panel, PanelType type);
  void switchTo(ViewScene& scene);
  void returnToScene();
  bool isQueued(const ViewPanel* panel) const;
  template <class Call>
  void tellTop(Call call);

  std::unordered_map<SceneType, SceneFactory> sceneFactories_;
  std::unordered_map<PanelType, PanelFactory> panelFactories_;
  std::unordered_map<PanelType, Example> examples_;
  std::unordered_map<std::type_index, PanelType> panelTypes_;
  std::vector<Registered> registered_;
  bool running_ = true;

  // The root scene owns the screens.
  WeakHandle<ViewScene> runningScene_;
  std::vector<WeakHandle<ViewScene>> oldScenes_;
  /// Popups that showed themselves outside the queue over the scene being left: they go with it.
  std::vector<WeakHandle<ViewPanel>> oldPopups_;
  std::vector<ViewPanel*> panels_;  // bottom to top; each takes itself out
  ViewPanel* keptPanel_ = nullptr;
  uint32_t sceneSerial_ = 0;
  bool crossDayPending_ = false;
  bool switchPending_ = false;
};

}  // namespace velmora
