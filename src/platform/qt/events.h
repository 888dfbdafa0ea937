#pragma once

namespace platform {
// Takes the user's locale marks for display masks.
void UseLocaleDisplayMarks();
}  // namespace platform
