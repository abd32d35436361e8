#include "platform/Http.h"

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>
#include <emscripten/threading.h>

#include <atomic>
#include <cstring>
#else
#include "platform/CurlLibrary.h"
#endif
#include "platform/Log.h"
#include "platform/MainThread.h"

namespace qm {
namespace {

// Percent-encodes all but the unreserved characters, as form bodies expect.
std::string Escape(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string result;
  result.reserve(text.size());
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      result += static_cast<char>(c);
    } else {
      result += '%';
      result += kHex[c >> 4];
      result += kHex[c & 0x0f];
    }
  }
  return result;
}

struct Request {
  std::string url;
  std::optional<std::string> postBody;
  HttpCallback callback;
  size_t maxBodyBytes = 0;
#ifndef __EMSCRIPTEN__
  std::string body;
  bool bodyTooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};
#endif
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

HttpResult Failure(std::string error) {
  HttpResult result;
  result.error = std::move(error);
  return result;
}

// Every request counts as pending until its callback runs; a client that is shut down answers
// it at once. False when it was answered so.
bool Admit(const std::shared_ptr<Ledger>& ledger, Request& request, bool shutDown) {
  {
    std::lock_guard count(ledger->mutex);
    ++ledger->pending;
  }
  if (!shutDown) return true;
  Post(ledger, std::move(request.callback), Failure("HTTP client is shut down"));
  return false;
}

#ifndef __EMSCRIPTEN__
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

CURL* NewTransfer(const CurlLibrary& curl, Request& request, const HttpOptions& options) {
  CURL* easy = curl.easyInit();
  if (!easy) return nullptr;
  auto set = [&](CURLoption option, auto value) { curl.easySetopt(easy, option, value); };
  set(CURLOPT_URL, request.url.c_str());
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, 5L);
  set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
  set(CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
  set(CURLOPT_NOSIGNAL, 1L);  // signals and worker threads do not mix
  // Closing a transfer whose name lookup has not answered must not wait for the lookup: quitting
  // the app would otherwise hang on a network that does not answer.
  set(CURLOPT_QUICK_EXIT, 1L);
  set(CURLOPT_ACCEPT_ENCODING, "");
  set(CURLOPT_USERAGENT, "Quillmoor/1.0");
  set(CURLOPT_WRITEFUNCTION, &AppendBody);
  set(CURLOPT_WRITEDATA, static_cast<void*>(&request));
  set(CURLOPT_ERRORBUFFER, static_cast<char*>(request.errorBuffer));
  set(CURLOPT_PRIVATE, static_cast<void*>(&request));
  if (request.postBody) {
    set(CURLOPT_POSTFIELDSIZE, static_cast<long>(request.postBody->size()));
    set(CURLOPT_POSTFIELDS, request.postBody->c_str());
  }
  return easy;
}

HttpResult ResultOf(const CurlLibrary& curl, CURL* easy, CURLcode code, Request& request) {
  HttpResult result;
  curl.easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
  result.body = std::move(request.body);
  if (request.bodyTooLarge) {
    result.error = "answer larger than " + std::to_string(request.maxBodyBytes) + " bytes";
  } else if (code != CURLE_OK) {
    result.error = request.errorBuffer[0] ? request.errorBuffer : curl.easyStrerror(code);
  } else if (result.status < 200 || result.status >= 400) {
    result.error = "HTTP status " + std::to_string(result.status);
  } else {
    result.ok = true;
  }
  return result;
}

#endif

}  // namespace

#ifdef __EMSCRIPTEN__
#include "platform/web/HttpFetchImpl.h"
#else
struct Http::Impl {
  explicit Impl(HttpOptions opts) : options(opts) {}

  void Submit(std::unique_ptr<Request> request) {
    std::lock_guard lock(mutex);
    if (!Admit(ledger, *request, shutDown)) return;
    if (!multi && !Start()) {
      Post(ledger, std::move(request->callback),
           Failure("HTTP client cannot start: " + startError));
      return;
    }
    incoming.push_back(std::move(request));
    curl->multiWakeup(multi);
  }

  // Called with the mutex held. A client that could not start does not try again: the reason
  // is logged once and given to every request.
  bool Start() {
    if (!startError.empty()) return false;
    curl = CurlLibrary::Load(options.curlLibrary, startError);
    multi = curl ? curl->multiInit() : nullptr;
    if (!multi) {
      if (curl) startError = "curl_multi_init failed";
      Log::Warn("Http: no HTTP client (" + startError + "); requests fail");
      return false;
    }
    worker = std::thread([this] { Run(); });
    return true;
  }

  void Run() {
    std::map<CURL*, std::unique_ptr<Request> > active;
    for (;;) {
      if (!AdmitIncoming(active)) break;
      int running = 0;
      curl->multiPerform(multi, &running);
      CollectFinished(active);
      curl->multiPoll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& [easy, request] : active) {
      curl->multiRemoveHandle(multi, easy);
      curl->easyCleanup(easy);
    }
  }

  // Starts the newly queued requests; false once shutting down.
  bool AdmitIncoming(std::map<CURL*, std::unique_ptr<Request> >& active) {
    std::deque<std::unique_ptr<Request> > fresh;
    {
      std::lock_guard lock(mutex);
      if (shutDown) return false;
      fresh.swap(incoming);
    }
    for (auto& request : fresh) {
      CURL* easy = NewTransfer(*curl, *request, options);
      if (easy && curl->multiAddHandle(multi, easy) == CURLM_OK) {
        active.emplace(easy, std::move(request));
        continue;
      }
      if (easy) curl->easyCleanup(easy);
      Deliver(std::move(request->callback), Failure("cannot start request"));
    }
    return true;
  }

  void CollectFinished(std::map<CURL*, std::unique_ptr<Request> >& active) {
    int left = 0;
    while (CURLMsg* message = curl->multiInfoRead(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      CURL* easy = message->easy_handle;
      auto it = active.find(easy);
      HttpResult result = ResultOf(*curl, easy, message->data.result, *it->second);
      Deliver(std::move(it->second->callback), std::move(result));
      curl->multiRemoveHandle(multi, easy);
      curl->easyCleanup(easy);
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
      if (multi) curl->multiWakeup(multi);
      joining = std::move(worker);
    }
    if (joining.joinable()) joining.join();
    std::lock_guard lock(mutex);
    if (multi) curl->multiCleanup(multi);
    multi = nullptr;
  }

  const HttpOptions options;
  mutable std::mutex mutex;
  bool shutDown = false;
  const CurlLibrary* curl = nullptr;
  std::string startError;  // why the client could not start; empty until it tried
  CURLM* multi = nullptr;
  std::thread worker;
  std::deque<std::unique_ptr<Request> > incoming;
  std::shared_ptr<Ledger> ledger = std::make_shared<Ledger>();
};

#endif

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

void Http::Reopen() {
  std::lock_guard lock(impl_->mutex);
  impl_->shutDown = false;  // the worker starts again with the next request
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
