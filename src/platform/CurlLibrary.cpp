/*
 * Resolves libcurl's functions at run time and hands out a filled table of pointers. Load passes
 * BindCurl to LoadLibraryOnce as the step that prepares a newly opened library. BindCurl looks up
 * the symbols, then checks the version, then runs curl's global initialisation, and any failure
 * ends it with false and a reason in `error`.
 */
#include "platform/CurlLibrary.h"

#include "platform/SharedLibrary.h"

namespace qm {
namespace {

// CURLOPT_QUICK_EXIT, the newest option the client sets, came with 7.87.0.
constexpr unsigned kOldestCurl = 0x075700;

bool BindCurl(const SharedLibrary& library, CurlLibrary& curl, std::string& error) {
  decltype(curl_global_init)* globalInit = nullptr;
  decltype(curl_version_info)* versionInfo = nullptr;
  // The && chain stops at the first symbol that fails to bind, so no later lookup runs after it.
  const bool bound = library.Bind(globalInit, "curl_global_init", error) &&
                     library.Bind(versionInfo, "curl_version_info", error) &&
                     library.Bind(curl.easyInit, "curl_easy_init", error) &&
                     library.Bind(curl.easySetopt, "curl_easy_setopt", error) &&
                     library.Bind(curl.easyGetinfo, "curl_easy_getinfo", error) &&
                     library.Bind(curl.easyCleanup, "curl_easy_cleanup", error) &&
                     library.Bind(curl.easyStrerror, "curl_easy_strerror", error) &&
                     library.Bind(curl.multiInit, "curl_multi_init", error) &&
                     library.Bind(curl.multiAddHandle, "curl_multi_add_handle", error) &&
                     library.Bind(curl.multiRemoveHandle, "curl_multi_remove_handle", error) &&
                     library.Bind(curl.multiPerform, "curl_multi_perform", error) &&
                     library.Bind(curl.multiPoll, "curl_multi_poll", error) &&
                     library.Bind(curl.multiWakeup, "curl_multi_wakeup", error) &&
                     library.Bind(curl.multiInfoRead, "curl_multi_info_read", error) &&
                     library.Bind(curl.multiCleanup, "curl_multi_cleanup", error);
  if (!bound) return false;
  const curl_version_info_data* version = versionInfo(CURLVERSION_NOW);
  // version_num packs major, minor and patch into one byte each, so a plain comparison orders
  // releases: 7.86.0 is 0x075600 and refused, 8.0.0 is 0x080000 and accepted.
  if (!version || version->version_num < kOldestCurl) {
    error = library.name() + " is libcurl " + (version ? version->version : "of unknown version") +
            "; 7.87.0 or newer is needed";
    return false;
  }
  // Comes last so that a library refused for its version is never initialised.
  if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    error = library.name() + " cannot initialise";
    return false;
  }
  return true;
}

}  // namespace

const CurlLibrary* CurlLibrary::Load(const std::string& name, std::string& error) {
  return LoadLibraryOnce<CurlLibrary>(name, error, BindCurl);
}

}  // namespace qm
