#include "Classes/view/story/guide/DialogueLayer.h"
#include "Classes/view/story/guide/NewbieLayer.h"
#include "Classes/view/story/guide/NewbieRuler.h"

namespace velmora {

class ViewMgr;

/// These have no panel type: their two managers open them.
void registerGuideViews(ViewMgr&) {
  DialogueMgr::setLayerFactory([]() -> DialogueOverlay* { return DialogueLayer::create(); });
  NewbieMgr::setLayerFactory([]() -> NewbieOverlay* { return NewbieLayer::create(); });
  NewbieMgr::setRulerFactory([]() -> ViewPanel* { return NewbieRuler::create(); });
}

}  // namespace velmora
