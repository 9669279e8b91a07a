#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Classes/battle/BattleTypes.h"
#include "Classes/comm/SocketObserver.h"
#include "Classes/view/common/ViewScene.h"
#include "engine/base/Geometry.h"

namespace engine {
class ColorLayer;
}
namespace lumo {
class Image;
}

namespace velmora {

class BattleDO;
class BattleLoading;
class BattleUI;
class GroundDashAnim;
class PursueEffect;

/// How the whole scene shakes: 1 and 2 die down over the duration, 3 jerks every third frame.
enum class EnumShakeType : int32_t { None = 0, Strong = 1, Hit = 2, Jerky = 3 };

/// The scene on which every battle is shown: the field with its two backgrounds, the figures and the overlays, and
/// the heads-up display on top. It loads the battle's files behind a loading screen, then starts the battle. The
/// display queue player and the figures drive its camera: shakes, dark-in and dark-out, the flash of the last blow,
/// jumps, pans and zooms. It pauses the battle when it loses focus, and leaves the battle when a lost connection
/// comes back.
class BattleScene : public ViewScene, public SocketObserver {
 public:
  static BattleScene* create();
  ~BattleScene() override;

  bool init() override;
  void onExit() override;
  void pause() override;
  void resume() override;
  void onFocus() override;
  void onBlur() override;
  void onConnectStatusChange(bool connected) override;
  /// The field is laid out as a battle begun in the new window lays it out: its pictures, the homes of the line-up
  /// and the zoom for a role in the air. The figures keep their steps from their homes, and the camera its pan and its
  /// jump. The heroes' frames stay one row in the middle.
  void onWindowResized(Size before) override;

  void loadResource(const std::vector<std::string>& files);
  void handlerLoadComplete();
  void drawBattle();
  void putRoleIntoBattle(BattleRole* role);

  void shake(int type, float duration, float delay);
  void darkIn(const RoleList& roles, float delay);
  void darkOut(float delay);
  void jumpUp();
  void jumpDown();
  void finalAttack();
  void pursueStatusEffect(BattleRole* role, PursueStatus status);
  void moveBattle(engine::Vec2 offset, float delay);
  void recoverMoveBattle(float delay);
  void scaleBattle(float scale, float delay);
  void switchPursueEffect(bool on);
  void focusIn(const RoleList& /*roles*/, float /*delay*/) {}
  void focusOut(float /*delay*/) {}
  void beenAtkWithPursue(BattleRole* /*role*/) {}

  BattleUI* getUI() const { return ui_; }
  engine::Node* getFieldLayer() const { return fieldLayer_; }
  engine::Node* getStage() const { return stage_; }
  engine::ColorLayer* getDarkLayer() const { return darkLayer_; }
  engine::ColorLayer* getFlashLayer() const { return flashLayer_; }
  lumo::Image* getBackImage() const { return backImage_; }
  lumo::Image* getFrontImage() const { return frontImage_; }
  bool isLoading() const { return isLoading_; }
  bool hasLostConnection() const { return lostConnection_; }

  /// The pan's and the zoom's action tags on the stage.
  static constexpr int kMoveTag = 1001;
  static constexpr int kScaleTag = 1002;
  /// How far the field draws back while a role is thrown up out of a window of that size.
  static float floatZoom(Size window);

 private:
  /// What the fight and the camera have made of the field beyond what the window gives it.
  struct FieldPose {
    engine::Vec2 pan;                                         ///< the stage from the window's middle
    engine::Vec2 jump;                                        ///< the field from the stage's corner
    engine::Vec2 sky;                                         ///< the far picture from where it hangs
    engine::Vec2 dash;                                        ///< the ground's dust from where it last showed
    std::vector<std::pair<BattleDO*, engine::Vec2>> figures;  ///< where each stands
  };
  FieldPose poseOf() const;
  /// Places what the window decides of the field, for the window as it is now, keeping the pose.
  void placeField(const FieldPose& pose, Size before);

  void shakeTick(int type, float duration, float seconds);
  void leaveWithoutResult(bool withActivity);

  engine::ColorLayer* darkLayer_ = nullptr;
  engine::ColorLayer* flashLayer_ = nullptr;
  engine::Node* fieldLayer_ = nullptr;
  engine::Node* stage_ = nullptr;
  lumo::Image* frontImage_ = nullptr;
  lumo::Image* backImage_ = nullptr;
  GroundDashAnim* groundDash_ = nullptr;
  PursueEffect* pursueEffect_ = nullptr;
  BattleLoading* loading_ = nullptr;
  BattleUI* ui_ = nullptr;
  float shakeElapsed_ = 0;
  float zoom_ = 1;  ///< the zoom last asked for
  bool isLoading_ = false;
  bool lostConnection_ = false;
  bool connected_ = true;
  bool focusWaits_ = false;  ///< the scene was given the focus while its field was not up yet
};

}  // namespace velmora
