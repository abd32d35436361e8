#pragma once

// The browser build's HTTP client behind Http (included by platform/Http.cpp alone): each request
// is the browser's own fetch, started on the main thread (whose event loop delivers its answer)
// from whichever thread asked. The browser follows redirects itself; the answer goes through the
// main-thread queue as the desktop's does. It sits inside namespace qm, after Http.cpp's Request,
// Ledger, Post and Failure.

namespace {

bool IsHttpUrl(const std::string& url) {
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// One request in flight; it outlives a shutdown of its client, whose answer it then drops.
struct Flight {
  std::unique_ptr<Request> request;
  std::shared_ptr<Ledger> ledger;
  std::shared_ptr<std::atomic<bool>> closed;
  unsigned timeoutMs = 0;
};

void FetchFinished(emscripten_fetch_t* fetch) {
  std::unique_ptr<Flight> flight(static_cast<Flight*>(fetch->userData));
  HttpResult result;
  result.status = fetch->status;
  if (fetch->numBytes > flight->request->maxBodyBytes) {
    result.error = "answer larger than " + std::to_string(flight->request->maxBodyBytes) + " bytes";
  } else if (fetch->status == 0) {
    result.error = fetch->statusText[0] ? std::string("no answer: ") + fetch->statusText
                                        : std::string("no answer");
  } else if (fetch->status < 200 || fetch->status >= 400) {
    result.error = "HTTP status " + std::to_string(fetch->status);
  } else {
    result.ok = true;
    result.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
  }
  emscripten_fetch_close(fetch);
  if (!*flight->closed)
    Post(flight->ledger, std::move(flight->request->callback), std::move(result));
}

void StartFetch(void* argument) {
  auto* flight = static_cast<Flight*>(argument);
  static const char* const kFormHeaders[] = {"Content-Type", "application/x-www-form-urlencoded",
                                             nullptr};
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  const Request& request = *flight->request;
  std::strcpy(attr.requestMethod, request.postBody ? "POST" : "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = flight->timeoutMs;
  attr.userData = flight;
  attr.onsuccess = FetchFinished;
  attr.onerror = FetchFinished;
  if (request.postBody) {
    attr.requestHeaders = kFormHeaders;
    attr.requestData = request.postBody->data();
    attr.requestDataSize = request.postBody->size();
  }
  emscripten_fetch(&attr, request.url.c_str());
}

}  // namespace

struct Http::Impl {
  explicit Impl(HttpOptions opts) : options(opts) {}

  void Submit(std::unique_ptr<Request> request) {
    std::lock_guard lock(mutex);
    if (!Admit(ledger, *request, shutDown)) return;
    if (!IsHttpUrl(request->url)) {
      Post(ledger, std::move(request->callback),
           Failure("only http and https addresses are fetched"));
      return;
    }
    auto* flight = new Flight{std::move(request), ledger, closed,
                              static_cast<unsigned>(options.totalTimeout.count())};
    if (emscripten_is_main_runtime_thread()) {
      StartFetch(flight);
    } else {
      emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_VI, &StartFetch, flight);
    }
  }

  void Shutdown() {
    std::lock_guard lock(mutex);
    if (shutDown) return;
    shutDown = true;
    // Answers of requests still in flight are dropped; requests after a reopen get a new token.
    *closed = true;
    closed = std::make_shared<std::atomic<bool>>(false);
    std::lock_guard count(ledger->mutex);
    ++ledger->era;  // answers already posted are dropped
    ledger->pending = 0;
  }

  const HttpOptions options;
  mutable std::mutex mutex;
  bool shutDown = false;
  std::shared_ptr<std::atomic<bool>> closed = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<Ledger> ledger = std::make_shared<Ledger>();
};
