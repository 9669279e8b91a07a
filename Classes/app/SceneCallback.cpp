/*
 * Stamps a function with the scene serial at construction and hands it out only while ViewMgr
 * still reports that serial.
 */
#include "Classes/app/SceneCallback.h"

#include "Classes/app/ViewMgr.h"

namespace velmora {

SceneCallback::SceneCallback(Function function)
    : function_(std::move(function)), sceneSerial_(ViewMgr::getInstance()->getSceneSerial()) {}

SceneCallback::Function SceneCallback::ifStillValid() const {
  return function_ && sceneSerial_ == ViewMgr::getInstance()->getSceneSerial() ? function_ : nullptr;
}

}  // namespace velmora
