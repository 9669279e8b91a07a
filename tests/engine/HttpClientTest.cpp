/*
 * Runs a real HTTP server on the loopback address and sends it requests through the shared client.
 * Each answer becomes one string of tag, status and body, so a test waits until the client is no
 * longer busy and then compares the whole list, order included. Status 0 marks a request that got
 * no HTTP response.
 */
#include "engine/platform/HttpClient.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>

#include "tests/support/Stage.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

class Http : public testing::Test {
 protected:
  Http() {
    server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content(request.get_header_value("X-Name") + request.body, "text/plain");
    });
    server.Get("/stall", [this](const httplib::Request&, httplib::Response&) { released.wait(); });
    // Binding before the thread starts makes the port known here; the system picks a free one.
    root = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1"));
    listener = std::jthread([this] { server.listen_after_bind(); });
    stage.await([this] { return server.is_running(); });
  }
  ~Http() override {
    // Lets a handler still waiting in /stall return; while one is held, the server cannot finish
    // and its thread cannot be joined.
    release.set_value();
    server.stop();
  }

  void send(HttpRequest request) {
    client.send(std::move(request), [this, main = std::this_thread::get_id()](const HttpResponse& response) {
      // Answers must arrive on the thread that sent the request, which is why the list needs no
      // lock.
      EXPECT_EQ(std::this_thread::get_id(), main);
      answers.push_back(response.tag + " " + std::to_string(response.status) + " " + response.body +
                        (response.refused ? "refused" : ""));
    });
  }

  test::Stage stage;
  HttpClient& client = HttpClient::getInstance();
  std::promise<void> release;
  std::shared_future<void> released = release.get_future();
  httplib::Server server;
  // Declared after the server, so it is joined before the server is destroyed.
  std::jthread listener;
  std::string root;
  std::vector<std::string> answers;
};

TEST_F(Http, EveryRequestIsAnsweredOnceAndInOrder) {
  send({.url = root + "/stall", .tag = "slow", .timeout = 50ms});
  send({.method = HttpRequest::Method::Post,
        .url = root + "/echo",
        .body = "b",
        .headers = {"X-Name: a"},
        .tag = "post"});
  send({.url = root + "/nowhere", .tag = "absent"});
  send({.url = "file:///etc/hostname", .tag = "file"});
  // A port held but not listened on, which refuses every connection.
  const int held = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(held, reinterpret_cast<sockaddr*>(&address), length), 0);
  // Port 0 left the choice to the system, so the chosen port is read back here.
  ASSERT_EQ(getsockname(held, reinterpret_cast<sockaddr*>(&address), &length), 0);
  send({.url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/", .tag = "closed"});

  stage.await([this] { return !client.isBusy(); });
  close(held);
  EXPECT_THAT(answers, testing::ElementsAre("slow 0 ", "post 200 ab", "absent 404 ", "file 0 ", "closed 0 refused"));
}

TEST_F(Http, ShuttingDownAbandonsAStalledRequestAndTheClientStartsAgain) {
  // With an hour's timeout only shutDown can end this request in time, and it must go without an
  // answer.
  send({.url = root + "/stall", .tag = "abandoned", .timeout = 1h});
  client.shutDown();
  send({.url = root + "/nowhere", .tag = "next"});

  stage.await([this] { return !client.isBusy(); });
  EXPECT_THAT(answers, testing::ElementsAre("next 404 "));
}

}  // namespace
}  // namespace engine
