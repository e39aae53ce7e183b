#pragma once

#include <stdexcept>
#include <string>

namespace rimshot {

// The one error the save-file reader raises: the bytes are not a save file it can decode. what() says why
// and where, in words fit for the log.
class NrbfError : public std::runtime_error {
public:
    explicit NrbfError(const std::string& reason) : std::runtime_error(reason) {}
};

} // namespace rimshot
