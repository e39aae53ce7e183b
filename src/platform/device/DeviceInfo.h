#pragma once

#include <string>

namespace rimshot {

// What the program runs on, for reports and support texts. Values are read once and kept.
class DeviceInfo {
public:
    // The device's model; on the desktop "<system> <machine> desktop", e.g. "Linux x86_64 desktop".
    static std::string Model();
};

} // namespace rimshot
