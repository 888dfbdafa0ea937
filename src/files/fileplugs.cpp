#include "files/fileplugs.h"

namespace files {
FilePlugs Plugs;
}  // namespace files
