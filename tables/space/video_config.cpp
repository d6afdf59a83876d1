/*
 * Supplies the space table's video configuration with every setting left at its default.
 */
#include "tables/space/config.h"

namespace tables::space {

engine::video::VideoConfig video_config() {
    return {};
}

}  // namespace tables::space
