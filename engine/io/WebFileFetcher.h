#pragma once

#include <string>

#include "engine/io/StreamedAssets.h"

namespace engine {

// The browser's fetcher: content file `name` comes from `baseUrl` + name (the page's own
// folder) and is written to `contentRoot` + name in the in-memory file system. The
// network side is web/streaming.js.
class WebFileFetcher : public FileFetcher {
 public:
  WebFileFetcher(std::string baseUrl, std::string contentRoot);
  int start(const std::string& name) override;
  State poll(int id, std::uint64_t& bytes) override;

  // A content name as a URL path: every byte but the unreserved ones and '/' escaped.
  static std::string urlPathOf(const std::string& name);

 private:
  std::string baseUrl;
  std::string contentRoot;
};

}  // namespace engine
