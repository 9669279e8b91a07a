/*
 * Answers a friend invitation by turning the yes or no into the protobuf request's own result
 * value, sent after the role id.
 */
#include "Classes/comm/requests/Social.h"

#include "social.pb.h"

namespace velmora::requests {

bool answerInvitation(uint64_t roleId, bool accept) {
  using Request = msg::social::MessageConfirmInvitationRequest;
  const uint32_t result = accept ? Request::eResult_Agree : Request::eResult_Deny;
  return SocketComm::getInstance()->send(eMessageSocial_ConfirmInvitation_C, true, roleId, result);
}

}  // namespace velmora::requests
