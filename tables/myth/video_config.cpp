#include "tables/myth/config.h"

namespace tables::myth {

engine::video::VideoConfig video_config() {
    return {};
}

}  // namespace tables::myth
