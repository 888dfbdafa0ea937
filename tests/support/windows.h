#pragma once
// The windows of platform::Windows() as tests reach them: the window of a
// kind opened, made or found. A window that should be there and is not ends
// the test with an exception naming the kind.
#include <stdexcept>
#include <string>

#include "platform/qt/windowregistry.h"

namespace testsupport {

template <class W>
W* Present(W* w, const char* kind) {
    if (!w) throw std::runtime_error(std::string("no window of the kind ") + kind);
    return w;
}

// Opened as its menu entry opens it.
template <class W>
W* Opened(const char* kind) {
    return Present(platform::Windows().Open<W>(kind), kind);
}
// Made (and loaded) when there is none, not shown.
template <class W>
W* Obtained(const char* kind) {
    return Present(platform::Windows().Obtain<W>(kind), kind);
}
// The one that is there.
template <class W>
W* Found(const char* kind) {
    return Present(platform::Windows().Find<W>(kind), kind);
}

}  // namespace testsupport
