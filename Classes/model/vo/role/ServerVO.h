#pragma once

#include <string>
#include <utility>

#include "engine/base/Object.h"

namespace velmora {

/// One game server of the server list.
class ServerVO : public engine::Object {
 public:
  int getId() const { return id_; }
  void setId(int id) { id_ = id; }
  int getPId() const { return platformId_; }
  void setPId(int id) { platformId_ = id; }
  /// The key by which a server is selected, remembered and logged into.
  int getSid() const { return sid_; }
  void setSid(int sid) { sid_ = sid; }
  const std::string& getName() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& getIp() const { return ip_; }
  void setIp(std::string ip) { ip_ = std::move(ip); }
  int getPort() const { return port_; }
  void setPort(int port) { port_ = port; }
  bool getMerged() const { return merged_; }
  void setMerged(bool merged) { merged_ = merged; }
  /// The number of the status icon; 0 for none.
  int getStatus() const { return status_; }
  void setStatus(int status) { status_ = status; }
  bool getCommend() const { return commend_; }
  void setCommend(bool commend) { commend_ = commend; }
  bool getClosed() const { return closed_; }
  void setClosed(bool closed) { closed_ = closed; }
  const std::string& getDesc() const { return desc_; }
  void setDesc(std::string desc) { desc_ = std::move(desc); }

  /// Whether a new player may be sent there.
  bool isUsable() const { return !closed_ && status_ != kFirstUnusableStatus && status_ != kSecondUnusableStatus; }

 private:
  static constexpr int kFirstUnusableStatus = 4;
  static constexpr int kSecondUnusableStatus = 5;

  int platformId_ = 0;
  int id_ = 0;
  int sid_ = 0;
  std::string name_;
  std::string ip_;
  int port_ = 0;
  bool merged_ = false;
  int status_ = 0;
  bool commend_ = false;
  bool closed_ = false;
  std::string desc_;
};

}  // namespace velmora
