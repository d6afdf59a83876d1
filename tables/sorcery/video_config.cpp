#include "tables/sorcery/config.h"

namespace tables::sorcery {

engine::video::VideoConfig video_config() {
    return {};
}

}  // namespace tables::sorcery
