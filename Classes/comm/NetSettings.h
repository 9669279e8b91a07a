#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "Classes/comm/transport/Frame.h"

namespace velmora {

/// What the client and its servers must agree on, from one file of the asset tree (see docs/network.md).
struct NetSettings {
  static constexpr std::string_view kFile = "config/network.json";

  std::array<std::string, 2> adminUrls;
  std::string tagUrl;         ///< the user id is appended to it
  std::string tagCredential;  ///< Base64, for Basic authorisation
  CheckKey checkKey;
  std::string webPageUrl;  ///< scheme and host of the consent and support pages; empty when not set

  /// Nothing when a setting is missing or of the wrong type.
  static std::optional<NetSettings> parse(std::string_view json);

  /// The settings in force: those of the file, read on first use. Empty for as long as it cannot be read.
  static const NetSettings& current();
  /// Puts other settings in force; with nothing, the file is read again.
  static void replace(std::optional<NetSettings> settings);
};

}  // namespace velmora
