#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qm {

struct HttpResult {
  // No transport error and a 2xx or 3xx status.
  bool ok = false;
  // 0 when no answer arrived.
  long status = 0;
  std::string body;
  // Why the request failed; empty when ok.
  std::string error;
};

using HttpCallback = std::function<void(const HttpResult&)>;
using FormFields = std::vector<std::pair<std::string, std::string>>;

struct HttpOptions {
  std::chrono::milliseconds connectTimeout{10000};
  std::chrono::milliseconds totalTimeout{10000};
  // Larger answers fail rather than fill memory.
  size_t maxBodyBytes = 8 * 1024 * 1024;
  // Opened with the first request; when it cannot be, every request fails with the reason.
  std::string curlLibrary = "libcurl.so.4";
};

// An HTTP client that never blocks its caller: requests run on a worker thread (all at once, over
// curl's multi interface) and their callbacks are posted to the main-thread queue
// (platform/MainThread.h), which the frame drains. Only http and https URLs are fetched,
// redirects included. libcurl is loaded by the first request, not at start.
class Http {
 public:
  static Http& Instance();

  explicit Http(HttpOptions options = {});
  ~Http();
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;

  void Get(const std::string& url, HttpCallback callback);
  // An application/x-www-form-urlencoded POST of the fields, in the order given.
  void PostForm(const std::string& url, const FormFields& fields, HttpCallback callback);

  // Cancels requests in flight, drops undelivered results and joins the worker. Requests made
  // afterwards fail with an error delivered through the queue, until Reopen.
  void Shutdown();
  // Takes requests again after Shutdown (a restarted app).
  void Reopen();

  // Requests made whose callbacks have not run yet.
  size_t pending() const;

  // The urlencoded body PostForm sends for these fields.
  static std::string EncodeForm(const FormFields& fields);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qm
