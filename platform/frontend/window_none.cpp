#include "platform/frontend/window.h"

namespace platform::frontend {

// This build has no window frontend: there is never a display.
std::unique_ptr<Frontend> open_window(const Options& /*options*/, Session& /*session*/,
                                      Pc& /*pc*/) {
    return nullptr;
}

}  // namespace platform::frontend
