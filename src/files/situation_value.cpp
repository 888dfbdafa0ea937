#include "files/situation_value.h"

namespace files {

int LastBodyNamed(const engine::BodyTable& t, const std::string& name) {
    int found = 0;
    for (int i = 1; i <= t.objects; ++i)
        if (t.objname[i] == name) found = i;
    return found;
}

}  // namespace files
