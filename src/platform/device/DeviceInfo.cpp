/*
 * Builds the model text from uname on the first call and keeps it, including the fallback text if
 * that call fails.
 */
#include "platform/device/DeviceInfo.h"

#include <sys/utsname.h>

namespace rimshot {

namespace {

std::string ReadDesktopModel() {
    utsname names{};
    if (uname(&names) != 0) {
        return "Unknown desktop";
    }
    return std::string(names.sysname) + " " + names.machine + " desktop";
}

} // namespace

std::string DeviceInfo::Model() {
    static const std::string model = ReadDesktopModel();
    return model;
}

} // namespace rimshot
