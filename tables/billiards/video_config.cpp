#include "tables/billiards/config.h"

namespace tables::billiards {

engine::video::VideoConfig video_config() {
    return {};
}

}  // namespace tables::billiards
