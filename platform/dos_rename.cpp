// DOS function 56h on the host file system: names are host paths relative to the working
// directory, as for the other file services. rename(2) replaces an existing target in one step.

#include <cstdio>

#include "platform/pc.h"

namespace platform {

bool Pc::dos_rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace platform
