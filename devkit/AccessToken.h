#pragma once

#include <string>

namespace devkit {

/// The token that the stand-in SDK issues to a user, and that the stand-in server expects of that user. It guards
/// nothing: both ends run on the developer's own machine.
inline std::string accessTokenFor(const std::string& user) { return "standin-token-of-" + user; }

}  // namespace devkit
