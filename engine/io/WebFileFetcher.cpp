/*
 * Fetches content files in an Emscripten build by handing a URL and a target path to two C
 * functions, one that starts a fetch and one that polls it by id. In other builds start gives a
 * dummy id and poll reports failure.
 */
#include "engine/io/WebFileFetcher.h"

#include <cctype>
#include <cstdio>

#ifdef __EMSCRIPTEN__
extern "C" {
int stompolis_fetch_start(const char* url, const char* path);
int stompolis_fetch_poll(int id, double* bytes);
}
#endif

namespace engine {

WebFileFetcher::WebFileFetcher(std::string baseUrlIn, std::string contentRootIn)
    : baseUrl(std::move(baseUrlIn)), contentRoot(std::move(contentRootIn)) {}

std::string WebFileFetcher::urlPathOf(const std::string& name) {
  std::string path;
  // The unsigned type matters: isalnum is undefined for negative values, and a UTF-8 byte such as
  // C3 must print as %C3. A space becomes %20.
  for (unsigned char c : name) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '/') {
      path += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      path += escaped;
    }
  }
  return path;
}

#ifdef __EMSCRIPTEN__
int WebFileFetcher::start(const std::string& name) {
  // Only the URL is escaped; the file is stored under its plain name, which is how the game asks
  // for it.
  return stompolis_fetch_start((baseUrl + urlPathOf(name)).c_str(), (contentRoot + name).c_str());
}

FileFetcher::State WebFileFetcher::poll(int id, std::uint64_t& bytes) {
  double arrived = 0;
  const int state = stompolis_fetch_poll(id, &arrived);
  bytes = static_cast<std::uint64_t>(arrived);
  // Any code other than 0 and 1 counts as a failure.
  return state == 0 ? State::RUNNING : state == 1 ? State::DONE : State::FAILED;
}
#else
// Outside a browser there is no network to stream from: every fetch fails at once.
int WebFileFetcher::start(const std::string&) { return 0; }

FileFetcher::State WebFileFetcher::poll(int, std::uint64_t& bytes) {
  bytes = 0;
  return State::FAILED;
}
#endif

}  // namespace engine
