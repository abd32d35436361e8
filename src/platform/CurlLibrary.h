#pragma once

#include <curl/curl.h>

#include <string>

namespace qm {

// The parts of libcurl the HTTP client calls. The app does not link libcurl: it is opened when
// the first request is made, so runs that never go online never map it.
struct CurlLibrary {
  // Opened, bound and globally initialised once per name; null, with the reason in `error`,
  // when it is missing, lacks a function or is older than the client needs.
  static const CurlLibrary* Load(const std::string& name, std::string& error);

  decltype(curl_easy_init)* easyInit = nullptr;
  decltype(curl_easy_setopt)* easySetopt = nullptr;
  decltype(curl_easy_getinfo)* easyGetinfo = nullptr;
  decltype(curl_easy_cleanup)* easyCleanup = nullptr;
  decltype(curl_easy_strerror)* easyStrerror = nullptr;
  decltype(curl_multi_init)* multiInit = nullptr;
  decltype(curl_multi_add_handle)* multiAddHandle = nullptr;
  decltype(curl_multi_remove_handle)* multiRemoveHandle = nullptr;
  decltype(curl_multi_perform)* multiPerform = nullptr;
  decltype(curl_multi_poll)* multiPoll = nullptr;
  decltype(curl_multi_wakeup)* multiWakeup = nullptr;
  decltype(curl_multi_info_read)* multiInfoRead = nullptr;
  decltype(curl_multi_cleanup)* multiCleanup = nullptr;
};

}  // namespace qm
