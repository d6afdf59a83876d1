#include "tables/haunt/config.h"

namespace tables::haunt {

engine::video::VideoConfig video_config() {
    return {};
}

}  // namespace tables::haunt
