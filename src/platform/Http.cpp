#include "platform/Http.h"

#include <curl/curl.h>

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/MainThread.h"

namespace qm {
namespace {

void EnsureCurlGlobal() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string Escape(const std::string& text) {
  char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
  std::string result = escaped ? escaped : "";
  curl_free(escaped);
  return result;
}

struct Request {
  std::string url;
  std::optional<std::string> postBody;
  HttpCallback callback;
  size_t maxBodyBytes = 0;
  std::string body;
  bool bodyTooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

// What the answers posted to the main thread need once the client may have shut down or gone:
// an answer posted before a shutdown belongs to an older era and is dropped.
struct Ledger {
  std::mutex mutex;
  size_t pending = 0;  // requests made whose callbacks have not run
  uint64_t era = 0;    // grows at each shutdown
};

void Post(const std::shared_ptr<Ledger>& ledger, HttpCallback callback, HttpResult result) {
  uint64_t era = 0;
  {
    std::lock_guard lock(ledger->mutex);
    era = ledger->era;
  }
  MainThreadQueue::Instance().Post(
      [ledger, era, callback = std::move(callback), result = std::move(result)] {
        {
          std::lock_guard lock(ledger->mutex);
          if (ledger->era != era) return;
          --ledger->pending;
        }
        if (callback) callback(result);
      });
}

size_t AppendBody(char* data, size_t size, size_t count, void* userData) {
  auto* request = static_cast<Request*>(userData);
  const size_t bytes = size * count;
  if (request->body.size() + bytes > request->maxBodyBytes) {
    request->bodyTooLarge = true;
    return 0;  // makes curl abort the transfer
  }
  request->body.append(data, bytes);
  return bytes;
}

CURL* NewTransfer(Request& request, const HttpOptions& options) {
  CURL* easy = curl_easy_init();
  if (!easy) return nullptr;
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>(options.connectTimeout.count()));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // signals and worker threads do not mix
  // Closing a transfer whose name lookup has not answered must not wait for the lookup: quitting
  // the app would otherwise hang on a network that does not answer.
  curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Quillmoor/1.0");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request.errorBuffer);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &request);
  if (request.postBody) {
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.postBody->size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.postBody->c_str());
  }
  return easy;
}

HttpResult ResultOf(CURL* easy, CURLcode code, Request& request) {
  HttpResult result;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
  result.body = std::move(request.body);
  if (request.bodyTooLarge) {
    result.error = "answer larger than " + std::to_string(request.maxBodyBytes) + " bytes";
  } else if (code != CURLE_OK) {
    result.error = request.errorBuffer[0] ? request.errorBuffer : curl_easy_strerror(code);
  } else if (result.status < 200 || result.status >= 400) {
    result.error = "HTTP status " + std::to_string(result.status);
  } else {
    result.ok = true;
  }
  return result;
}

HttpResult Failure(std::string error) {
  HttpResult result;
  result.error = std::move(error);
  return result;
}

}  // namespace

struct Http::Impl {
  explicit Impl(HttpOptions opts) : options(opts) {}

  void Submit(std::unique_ptr<Request> request) {
    std::lock_guard lock(mutex);
    {
      std::lock_guard count(ledger->mutex);
      ++ledger->pending;
    }
    if (shutDown) {
      Post(ledger, std::move(request->callback), Failure("HTTP client is shut down"));
      return;
    }
    if (!multi && !Start()) {
      Post(ledger, std::move(request->callback), Failure("HTTP client cannot start"));
      return;
    }
    incoming.push_back(std::move(request));
    curl_multi_wakeup(multi);
  }

  // Called with the mutex held.
  bool Start() {
    EnsureCurlGlobal();
    multi = curl_multi_init();
    if (!multi) return false;
    worker = std::thread([this] { Run(); });
    return true;
  }

  void Run() {
    std::map<CURL*, std::unique_ptr<Request>> active;
    for (;;) {
      if (!AdmitIncoming(active)) break;
      int running = 0;
      curl_multi_perform(multi, &running);
      CollectFinished(active);
      curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& [easy, request] : active) {
      curl_multi_remove_handle(multi, easy);
      curl_easy_cleanup(easy);
    }
  }

  // Starts the newly queued requests; false once shutting down.
  bool AdmitIncoming(std::map<CURL*, std::unique_ptr<Request>>& active) {
    std::deque<std::unique_ptr<Request>> fresh;
    {
      std::lock_guard lock(mutex);
      if (shutDown) return false;
      fresh.swap(incoming);
    }
    for (auto& request : fresh) {
      CURL* easy = NewTransfer(*request, options);
      if (easy && curl_multi_add_handle(multi, easy) == CURLM_OK) {
        active.emplace(easy, std::move(request));
        continue;
      }
      if (easy) curl_easy_cleanup(easy);
      Deliver(std::move(request->callback), Failure("cannot start request"));
    }
    return true;
  }

  void CollectFinished(std::map<CURL*, std::unique_ptr<Request>>& active) {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      CURL* easy = message->easy_handle;
      auto it = active.find(easy);
      HttpResult result = ResultOf(easy, message->data.result, *it->second);
      Deliver(std::move(it->second->callback), std::move(result));
      curl_multi_remove_handle(multi, easy);
      curl_easy_cleanup(easy);
      active.erase(it);
    }
  }

  // Results of requests that were in flight when the client shut down are dropped.
  void Deliver(HttpCallback callback, HttpResult result) {
    std::lock_guard lock(mutex);
    if (!shutDown) Post(ledger, std::move(callback), std::move(result));
  }

  void Shutdown() {
    std::thread joining;
    {
      std::lock_guard lock(mutex);
      if (shutDown) return;
      shutDown = true;
      incoming.clear();
      {
        std::lock_guard count(ledger->mutex);
        ++ledger->era;  // answers already posted are dropped
        ledger->pending = 0;
      }
      if (multi) curl_multi_wakeup(multi);
      joining = std::move(worker);
    }
    if (joining.joinable()) joining.join();
    std::lock_guard lock(mutex);
    if (multi) curl_multi_cleanup(multi);
    multi = nullptr;
  }

  const HttpOptions options;
  mutable std::mutex mutex;
  bool shutDown = false;
  CURLM* multi = nullptr;
  std::thread worker;
  std::deque<std::unique_ptr<Request>> incoming;
  std::shared_ptr<Ledger> ledger = std::make_shared<Ledger>();
};

Http& Http::Instance() {
  static Http client;
  return client;
}

Http::Http(HttpOptions options) : impl_(std::make_unique<Impl>(options)) {}

Http::~Http() {
  Shutdown();
}

void Http::Get(const std::string& url, HttpCallback callback) {
  auto request = std::make_unique<Request>();
  request->url = url;
  request->callback = std::move(callback);
  request->maxBodyBytes = impl_->options.maxBodyBytes;
  impl_->Submit(std::move(request));
}

void Http::PostForm(const std::string& url, const FormFields& fields, HttpCallback callback) {
  auto request = std::make_unique<Request>();
  request->url = url;
  request->postBody = EncodeForm(fields);
  request->callback = std::move(callback);
  request->maxBodyBytes = impl_->options.maxBodyBytes;
  impl_->Submit(std::move(request));
}

void Http::Shutdown() {
  impl_->Shutdown();
}

size_t Http::pending() const {
  std::lock_guard lock(impl_->ledger->mutex);
  return impl_->ledger->pending;
}

std::string Http::EncodeForm(const FormFields& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += '&';
    body += Escape(name) + '=' + Escape(value);
  }
  return body;
}

}  // namespace qm
