#include "services/network/NetworkCheck.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "platform/Http.h"
#include "platform/MainThread.h"
#include "platform/Reachability.h"

namespace {

// A loopback HTTP server that answers every request with 204, or closes without answering.
class LoopbackServer {
 public:
  LoopbackServer() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t length = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &length);
    port_ = ntohs(addr.sin_port);
    listen(fd_, 16);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackServer() {
    stop_ = true;
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    thread_.join();
    for (int client : held_) close(client);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  std::atomic<bool> answering{true};
  std::atomic<int> answerDelayMs{0};
  std::atomic<int> requests{0};
  std::atomic<bool> holding{false};  // keeps each connection open without a word, as a hung server
  std::atomic<int> connections{0};

 private:
  void Serve() {
    while (!stop_) {
      int client = accept(fd_, nullptr, nullptr);
      if (client < 0) return;
      ++connections;
      if (holding) {
        held_.push_back(client);
        continue;
      }
      char buffer[2048];
      if (read(client, buffer, sizeof buffer) > 0) ++requests;
      if (answering) {
        std::this_thread::sleep_for(std::chrono::milliseconds(answerDelayMs.load()));
        const char reply[] =
            "HTTP/1.1 204 No Content\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        (void)!write(client, reply, sizeof reply - 1);
      }
      close(client);
    }
  }
  int fd_ = -1;
  int port_ = 0;
  std::vector<int> held_;  // the serving thread's alone until it has ended
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// Steps the World frame by frame, draining the main-thread queue as the app's frame does. The
// World's clock stands still while a probe is out, so each answer lands in the frame after its
// request however slow the machine is, and the outcome never hangs on real time.
void RunSeconds(qm::World& world, float seconds) {
  for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
    world.Step(1.f / 60);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (qm::Http::Instance().pending() > 0 && std::chrono::steady_clock::now() < deadline) {
      qm::MainThreadQueue::Instance().Drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(qm::Http::Instance().pending(), 0u) << "a probe got no answer at all";
    qm::MainThreadQueue::Instance().Drain();
  }
}

class NetworkCheckTest : public ::testing::Test {
 protected:
  void TearDown() override { qm::OverrideReachability(std::nullopt); }
};

TEST_F(NetworkCheckTest, ThreeMissesTurnSpeedToZeroAndOneAnswerRestoresIt) {
  qm::OverrideReachability(true);
  LoopbackServer server;
  server.answering = false;
  qm::World world;
  auto& check = world.sceneRoot().CreateChild("Net").AddComponent<NetworkCheck>();
  check.BaseURL = server.url();
  EXPECT_EQ(NetworkCheck::Speed, 1);
  RunSeconds(world, 2 + 2 * 2 + 0.5f);  // the first wait, then two judged probes
  EXPECT_EQ(check.MissCounter, 2);
  EXPECT_EQ(NetworkCheck::Speed, 1);
  EXPECT_EQ(NetworkCheck::RespTime, 100);
  RunSeconds(world, 2);
  EXPECT_EQ(check.MissCounter, 3);
  EXPECT_EQ(NetworkCheck::Speed, 0);
  server.answering = true;  // the next probe is answered, slower than its window lasts here
  server.answerDelayMs = 300;
  RunSeconds(world, 4);
  EXPECT_EQ(check.MissCounter, 0);
  EXPECT_EQ(NetworkCheck::Speed, 1);
  EXPECT_EQ(NetworkCheck::RespTime, 0);
  EXPECT_GE(server.requests, 4);
}

TEST_F(NetworkCheckTest, TheProbeOutlivesTheSceneItWasCreatedIn) {
  qm::OverrideReachability(true);
  LoopbackServer server;
  qm::World::RegisterScene("NetworkCheckNext", [](qm::Node&) {});
  qm::World world;
  auto& check = world.sceneRoot().CreateChild("Net").AddComponent<NetworkCheck>();
  check.BaseURL = server.url();
  world.LoadScene("NetworkCheckNext");
  RunSeconds(world, 2 + 2 * 2 + 0.5f);
  EXPECT_GE(server.requests, 2);
  EXPECT_EQ(check.MissCounter, 0);
}

// A server that takes the connection and never answers: rounds go by as misses, and no probe
// is sent while the last one is still out.
TEST_F(NetworkCheckTest, AtMostOneProbeIsOutAgainstAServerThatNeverAnswers) {
  qm::OverrideReachability(true);
  LoopbackServer server;
  server.holding = true;
  qm::World world;
  auto& check = world.sceneRoot().CreateChild("Net").AddComponent<NetworkCheck>();
  check.BaseURL = server.url();
  size_t mostOut = 0;
  for (int frame = 0; frame < 30 * 60; ++frame) {
    world.Step(1.f / 60);
    qm::MainThreadQueue::Instance().Drain();
    mostOut = std::max(mostOut, qm::Http::Instance().pending());
  }
  EXPECT_EQ(mostOut, 1u);
  EXPECT_LE(server.connections, 1);
  EXPECT_GE(check.MissCounter, 10);
  EXPECT_EQ(NetworkCheck::Speed, 0);
}

TEST_F(NetworkCheckTest, WithoutReachabilityNothingIsSent) {
  qm::OverrideReachability(false);
  LoopbackServer server;
  qm::World world;
  auto& check = world.sceneRoot().CreateChild("Net").AddComponent<NetworkCheck>();
  check.BaseURL = server.url();
  RunSeconds(world, 6);
  EXPECT_EQ(server.requests, 0);
  EXPECT_EQ(check.MissCounter, 0);
}

}  // namespace
