#pragma once

#include "Classes/app/EngineTypes.h"
#include "Classes/view/common/widget/icon/IconStyle.h"
#include "lumo/core/Forward.h"
#include "lumo/widget/Widget.h"

namespace velmora {

/// Explains the item of an icon, on a floating card or in a popup. It draws nothing itself.
///
/// There is one card for the whole game; it stands above or below the icon whose tips were shown last.
class ItemIconTips : public lumo::Widget {
 public:
  using TipsType = velmora::TipsType;

  static ItemIconTips* create(TipsType type, int cid) { return engine::make<ItemIconTips>(type, cid); }
  using Widget::init;
  bool init(TipsType type, int cid);

  TipsType getTipsType() const { return type_; }
  void setTipsType(TipsType type);
  int getCId() const { return cid_; }
  void setCId(int cid) { cid_ = cid; }
  /// The node that the card keeps clear of.
  void setAttachedNode(Node* node) { attachedNode_ = node; }

  /// Reads the card ahead of its first showing, if the tips are of the floating type.
  void loadUIXml() const;
  static void loadUIXmlFloating();
  // The popups read their own layouts as they open.
  static void loadUIXmlPanel() {}
  static void loadUIXmlOrigin() {}
  static lumo::WidgetReader* getUIReaderOrigin() { return nullptr; }

  /// By the tips' type. An item that the table lacks shows nothing.
  void show();
  void showUIXmlFloating();
  void showUIXmlPanel();
  void showUIXmlOrigin();
  /// Takes the card away; the popups close themselves.
  void hide();
  static void hideUIXmlFloating();
  static void hideUIXmlPanel() {}
  static void hideUIXmlOrigin() {}
  /// Drops the card. It is read again when it is next shown.
  static void purgeUIXml();

  /// The colour of the item's name on the card.
  static Color getColorByQuality(unsigned quality);
  /// Where a card of that size goes: centred on the screen, in the larger room above or below the attached node.
  Vec2 getTargetPos(Size cardSize) const;

  /// A finger cannot be lifted from an icon that is gone, so its card goes with it.
  void onExit() override;

 private:
  TipsType type_ = TipsType::None;
  int cid_ = 0;
  WeakHandle<Node> attachedNode_;
};

}  // namespace velmora
