#pragma once
// Opening a page in the desktop's browser. A test installs a responder and
// no browser starts.
#include <functional>
#include <string>

namespace platform {

// True when the desktop took the address (a file path or a URL).
using UrlResponder = std::function<bool(const std::string& url)>;

bool OpenUrl(const std::string& url);
void SetUrlResponder(UrlResponder r);

}  // namespace platform
