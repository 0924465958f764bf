#include "virtualcamera/virtualcamera.h"

namespace virtualcamera {

namespace {
class NoVideoInputs : public VideoInputs {
public:
    std::vector<std::shared_ptr<VideoInput>> enumerate() override { return {}; }
};
} // namespace

std::unique_ptr<VideoInputs> make_virtualcamera() { return std::make_unique<NoVideoInputs>(); }

} // namespace virtualcamera
