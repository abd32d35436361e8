/*
 * Runs the Http client against small loopback servers and checks what its callbacks receive. A
 * request is carried out in the background and its result is put into MainThreadQueue; the
 * callback runs when a thread drains that queue, which the fixture's Await does in a loop. Capture
 * stores the result and the thread it came on, so the usual order is to start a server, send a
 * request with Capture, then call Await. Before a second Await, delivered_ must be reset, or the
 * old result comes back at once.
 */
#include "platform/Http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "platform/MainThread.h"
#include "support/MappedLibraries.h"

namespace qm {
namespace {

using namespace std::chrono_literals;

// Listens on a free loopback port and serves one connection: records the request, then sends the
// canned response, or with no response holds the connection open and silent until destroyed.
class OneShotServer {
 public:
  // The zeroed address asks for port 0, so the system picks a free port and getsockname reads back
  // which one. Listening begins before the thread starts, so a client may connect as soon as the
  // constructor returns, even if Serve has not reached accept yet.
  explicit OneShotServer(std::optional<std::string> response) : response_(std::move(response)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener_, 1) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      ADD_FAILURE() << "cannot listen on loopback";
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  // Raises stop_ before joining, since a server that was never contacted, or one that stays
  // silent, ends its wait only on that flag. The listener is closed after the join because the
  // thread may still be polling it until then.
  ~OneShotServer() {
    stop_ = true;
    thread_.join();
    close(listener_);
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Complete once the client has its answer.
  std::string request() const { return request_; }

 private:
  // Waits for the socket to be readable, giving up when the server is being torn down.
  bool WaitReadable(int fd) {
    // A timeout (0) or a failed poll (-1) goes round again. The 20 ms limit bounds how long a
    // raised stop_ goes unnoticed.
    while (!stop_) {
      pollfd entry{fd, POLLIN, 0};
      if (poll(&entry, 1, 20) > 0) return true;
    }
    return false;
  }

  void Serve() {
    if (!WaitReadable(listener_)) return;
    int connection = accept(listener_, nullptr, nullptr);
    // The request is stored before the response goes out; that order lets a test call request()
    // once it has its result.
    ReadRequest(connection);
    if (response_) {
      // MSG_NOSIGNAL makes a write to a client that has hung up return an error instead of raising
      // SIGPIPE, which would end the test process.
      send(connection, response_->data(), response_->size(), MSG_NOSIGNAL);
    } else {
      while (!stop_) std::this_thread::sleep_for(10ms);
    }
    close(connection);
  }

  void ReadRequest(int connection) {
    std::string text;
    char buffer[4096];
    // One recv may bring just part of a request, so pieces are joined until it is complete. A
    // closed connection or an error ends the loop with whatever has arrived.
    while (!RequestComplete(text) && WaitReadable(connection)) {
      ssize_t got = recv(connection, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      text.append(buffer, static_cast<size_t>(got));
    }
    request_ = text;
  }

  // Complete means the blank line has come and, if the headers give a length, that many body bytes
  // after it. With headerEnd at 100 and a length of 20, that is 100 + 4 + 20 = 124 bytes. A length
  // found past headerEnd is body text and does not count.
  static bool RequestComplete(const std::string& text) {
    size_t headerEnd = text.find("\r\n\r\n");
    if (headerEnd == std::string::npos) return false;
    size_t lengthAt = text.find("Content-Length: ");
    if (lengthAt == std::string::npos || lengthAt > headerEnd) return true;
    // Skips the 16 characters of the header name, colon and space; stoul stops at the carriage
    // return.
    size_t length = std::stoul(text.substr(lengthAt + 16));
    return text.size() >= headerEnd + 4 + length;
  }

  std::optional<std::string> response_;
  int listener_ = -1;
  int port_ = 0;
  // Atomic because the destructor sets it while the server thread is reading it.
  std::atomic<bool> stop_{false};
  std::string request_;
  std::thread thread_;
};

// Content-Length tells the client where the body ends, and the close header matches a server that
// handles a single connection.
std::string Response(const std::string& statusLine, const std::string& body) {
  return "HTTP/1.1 " + statusLine + "\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

// A loopback port with nothing listening on it.
int ClosedPort() {
  // Binding makes the system choose a free port; closing the socket without ever listening gives
  // it back, so a connection there is refused.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  bind(fd, reinterpret_cast<sockaddr*>(&address), length);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

class HttpTest : public ::testing::Test {
 protected:
  // A proxy set in the environment must not take the loopback requests elsewhere.
  void SetUp() override { setenv("no_proxy", "127.0.0.1", 1); }

  // Drains the main-thread queue from this thread until one result has been delivered.
  std::optional<HttpResult> Await() {
    // After 10 s the loop ends and nullopt is returned, so a callback that never comes fails the
    // caller's ASSERT instead of hanging the run.
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!delivered_ && std::chrono::steady_clock::now() < deadline) {
      MainThreadQueue::Instance().Drain();
      std::this_thread::sleep_for(2ms);
    }
    return delivered_;
  }

  // The callback holds a pointer to the fixture, so it must not run after the test object is gone.
  // It copies the result, which keeps it usable after the call.
  HttpCallback Capture() {
    return [this](const HttpResult& result) {
      delivered_ = result;
      callbackThread_ = std::this_thread::get_id();
    };
  }

  std::optional<HttpResult> delivered_;
  std::thread::id callbackThread_;
};

TEST_F(HttpTest, GetDeliversTheAnswerOnlyFromTheQueueOnTheDrainingThread) {
  OneShotServer server(Response("200 OK", "pong"));
  Http http;
  // The queue is shared by the whole process, so the test counts from what is already waiting
  // there.
  const size_t queued = MainThreadQueue::Instance().pending();
  http.Get(server.Url("/check"), Capture());
  EXPECT_EQ(http.pending(), 1u);
  // The answer arrives in the background...
  auto deadline = std::chrono::steady_clock::now() + 10s;
  // Watches the queue without draining it; a drain here would run the callback and hide whether
  // the result was really held back.
  while (MainThreadQueue::Instance().pending() == queued &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(2ms);
  }
  ASSERT_EQ(MainThreadQueue::Instance().pending(), queued + 1);
  EXPECT_FALSE(delivered_);  // ...but is only handed over by the queue
  std::optional<HttpResult> result = Await();
  ASSERT_TRUE(result);
  EXPECT_EQ(callbackThread_, std::this_thread::get_id());
  EXPECT_TRUE(result->ok);
  EXPECT_EQ(result->status, 200);
  EXPECT_EQ(result->body, "pong");
  EXPECT_EQ(result->error, "");
  EXPECT_EQ(http.pending(), 0u);
  EXPECT_EQ(server.request().rfind("GET /check HTTP/1.1\r\n", 0), 0u) << server.request();
  EXPECT_TRUE(testing::LibraryMapped("libcurl.so"));  // loaded by the request, not linked
}

TEST_F(HttpTest, WithoutLibcurlEveryRequestFailsWithTheReasonLoggedOnce) {
  struct Case {
    const char* library;
    const char* reason;
  };
  // One library cannot be opened, the other opens but lacks a curl function. Both requests of a
  // client must fail with the reason, though the log mentions it once.
  for (const Case& c :
       {Case{"libqm-no-such-library.so.0", "libqm-no-such-library.so.0: cannot open"},
        Case{"libsqlite3.so.0", "libsqlite3.so.0 has no curl_global_init"}}) {
    OneShotServer server(Response("200 OK", "pong"));
    Http http({.curlLibrary = c.library});
    std::vector<HttpResult> results;
    for (int i = 0; i < 2; ++i) {
      // Without this reset the second Await would return the first answer without draining
      // anything.
      delivered_.reset();
      http.Get(server.Url("/check"), Capture());
      std::optional<HttpResult> result = Await();
      ASSERT_TRUE(result) << c.library;
      results.push_back(*result);
    }
    for (const HttpResult& result : results) {
      EXPECT_FALSE(result.ok) << c.library;
      EXPECT_EQ(result.status, 0) << c.library;
      EXPECT_EQ(result.error.rfind(std::string("HTTP client cannot start: ") + c.reason, 0), 0u)
          << result.error;
    }
    EXPECT_EQ(http.pending(), 0u);
    const std::string warning = std::string("W: Http: no HTTP client (") + c.reason;
    int warnings = 0;
    // The recent log also holds lines from elsewhere, but the reason differs between the cases, so
    // the prefix matches this client's warnings alone. Each match adds 1.
    for (const std::string& line : Log::Recent()) warnings += line.rfind(warning, 0) == 0;
    EXPECT_EQ(warnings, 1) << c.library;
  }
}

TEST_F(HttpTest, PostFormSendsUrlencodedFieldsInOrder) {
  OneShotServer server(Response("200 OK", R"({"status":"ok"})"));
  Http http;
  http.PostForm(server.Url("/config"), {{"method", "ad_config"}, {"package_name", "com.q m&x=1"}},
                Capture());
  std::optional<HttpResult> result = Await();
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->ok);
  EXPECT_EQ(result->body, R"({"status":"ok"})");
  const std::string request = server.request();
  EXPECT_EQ(request.rfind("POST /config HTTP/1.1\r\n", 0), 0u) << request;
  EXPECT_NE(request.find("Content-Type: application/x-www-form-urlencoded\r\n"), std::string::npos)
      << request;
  // The value "com.q m&x=1" holds a space, an ampersand and an equals sign. Left bare, the
  // ampersand would split it into a third field.
  const std::string body = "method=ad_config&package_name=com.q%20m%26x%3D1";
  // Compares the tail of the request, so extra bytes after the body would also fail the check.
  EXPECT_EQ(request.substr(request.size() - body.size()), body);
}

TEST_F(HttpTest, StatusDecidesSuccessAndTheBodyIsKeptEitherWay) {
  struct Case {
    const char* statusLine;
    long status;
    bool ok;
  };
  for (const Case& c : {Case{"204 No Content", 204, true}, Case{"304 Not Modified", 304, true},
                        Case{"404 Not Found", 404, false}, Case{"503 Busy", 503, false}}) {
    delivered_.reset();
    // HTTP allows no body with 204 or 304, so the server sends none and none is expected.
    const std::string body = c.status == 204 || c.status == 304 ? "" : "page text";
    OneShotServer server(Response(c.statusLine, body));
    Http http;
    http.Get(server.Url("/"), Capture());
    std::optional<HttpResult> result = Await();
    ASSERT_TRUE(result) << c.statusLine;
    EXPECT_EQ(result->status, c.status) << c.statusLine;
    EXPECT_EQ(result->ok, c.ok) << c.statusLine;
    EXPECT_EQ(result->body, body) << c.statusLine;
    // An error status fills in the error text too, while 304 counts as success and leaves it
    // empty.
    EXPECT_EQ(result->error, c.ok ? "" : "HTTP status " + std::to_string(c.status));
  }
}

TEST_F(HttpTest, TransportFailuresReportAnErrorAndNoStatus) {
  OneShotServer silent(std::nullopt);
  const std::string cases[] = {
      "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/check",  // refused
      silent.Url("/check"),                                           // never answers
      "file:///etc/hostname",                                         // not http(s)
  };
  for (const std::string& url : cases) {
    delivered_.reset();
    // The 300 ms total limit ends the request to the silent server long before Await's own 10 s
    // run out.
    Http http({.connectTimeout = 2s, .totalTimeout = 300ms});
    http.Get(url, Capture());
    std::optional<HttpResult> result = Await();
    ASSERT_TRUE(result) << url;
    EXPECT_FALSE(result->ok) << url;
    EXPECT_EQ(result->status, 0) << url;
    EXPECT_NE(result->error, "") << url;
    EXPECT_EQ(result->body, "") << url;
  }
}

TEST_F(HttpTest, AnswerLargerThanTheLimitFails) {
  OneShotServer server(Response("200 OK", std::string(5000, 'x')));
  // The answer is a proper 200 of 5000 bytes, yet passing the limit of 1000 turns the request into
  // a failure.
  Http http({.maxBodyBytes = 1000});
  http.Get(server.Url("/big"), Capture());
  std::optional<HttpResult> result = Await();
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->ok);
  EXPECT_EQ(result->error, "answer larger than 1000 bytes");
}

TEST_F(HttpTest, ShutdownCancelsRequestsInFlightAndLaterRequestsFailUntilReopened) {
  OneShotServer silent(std::nullopt);
  Http http;
  http.Get(silent.Url("/slow"), Capture());
  // Gives the request time to get under way, so Shutdown has something to cancel.
  std::this_thread::sleep_for(50ms);
  http.Shutdown();  // must not wait for the ten-second timeout
  EXPECT_EQ(http.pending(), 0u);
  // Draining shows that the cancelled request left no callback behind that could still fire.
  MainThreadQueue::Instance().Drain();
  EXPECT_FALSE(delivered_);

  // A request made after Shutdown still gets its callback, carrying an error, so a caller is not
  // left waiting.
  http.Get(silent.Url("/again"), Capture());
  std::optional<HttpResult> result = Await();
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->ok);
  EXPECT_EQ(result->error, "HTTP client is shut down");

  // A restarted app's client fetches again.
  OneShotServer answering(Response("200 OK", "back"));
  http.Reopen();
  // The refusal is still stored here and would otherwise be taken for the new answer.
  delivered_.reset();
  http.Get(answering.Url("/"), Capture());
  result = Await();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->body, "back");
}

TEST_F(HttpTest, CallbackMayStartTheNextRequest) {
  OneShotServer first(Response("200 OK", "one"));
  OneShotServer second(Response("200 OK", "two"));
  Http http;
  std::string chain;
  // Runs inside the Drain that Await calls. The first answer does not touch delivered_, so Await
  // keeps draining until the second request, sent from here, has been captured.
  http.Get(first.Url("/"), [&](const HttpResult& result) {
    chain += result.body;
    http.Get(second.Url("/"), Capture());
  });
  std::optional<HttpResult> result = Await();
  ASSERT_TRUE(result);
  EXPECT_EQ(chain + result->body, "onetwo");
}

TEST(HttpFormTest, EncodesReservedAndNonAsciiCharacters) {
  struct Case {
    FormFields fields;
    std::string body;
  };
  // A space becomes %20 rather than a plus sign, and a literal plus becomes %2B. Non-ASCII text is
  // encoded byte by byte from UTF-8, so ë gives %C3%AB. A field with an empty value keeps its
  // equals sign.
  for (const Case& c :
       {Case{{}, ""}, Case{{{"method", "get"}}, "method=get"},
        Case{{{"a", ""}, {"b", "1"}}, "a=&b=1"},
        Case{{{"k y", "a/b?c=d&e+f"}}, "k%20y=a%2Fb%3Fc%3Dd%26e%2Bf"},
        Case{{{"name", "Zoë"}}, "name=Zo%C3%AB"}, Case{{{"id", "a-b.c_d~e"}}, "id=a-b.c_d~e"}}) {
    EXPECT_EQ(Http::EncodeForm(c.fields), c.body);
  }
}

}  // namespace
}  // namespace qm
