#pragma once

#include <string>

#include "Classes/comm/http/Download.h"
#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// Carries out an update that the administration service announced: a new application is offered for download, and
/// a resource patch is fetched into the update directory, unpacked, recorded and the entry screens started again.
class UpdatePanel : public ViewPanel {
 public:
  static UpdatePanel* create() { return engine::make<UpdatePanel>(); }
  bool init() override;
  void onShowComplete() override;

  void checkUpdate();
  void downloadFile();
  void onDlPorgress(double done, double total);
  void onDlStatus(Download::Status status);
  void onDlError(Download::Error error);

  /// The alert's text key for a downloader's error code; empty for a code that has none.
  static std::string errorKey(int code);

 private:
  std::string updateVersion_;
  std::string updateUrl_;
};

}  // namespace velmora
