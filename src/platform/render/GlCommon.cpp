/*
 * Looks up an extension by walking GL's space-separated list and comparing whole words.
 */
#include "platform/render/GlCommon.h"

namespace rimshot {

bool HasGlExtension(std::string_view name) {
    // GL returns null when no context is current; the extension then counts as absent.
    const auto* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (list == nullptr || name.empty()) {
        return false;
    }
    std::string_view rest(list);
    while (!rest.empty()) {
        const size_t end = rest.find(' ');
        if (rest.substr(0, end) == name) {
            return true;
        }
        if (end == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(end + 1);
    }
    return false;
}

} // namespace rimshot
