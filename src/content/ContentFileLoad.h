#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace rimshot {

// Reads a content file whole and hands its text to Data::Parse; a file that cannot be read gives a Data
// whose error names it.
template <class Data>
Data LoadContentFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Data data;
        data.error = file.string() + ": cannot be read";
        return data;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Data::Parse(text.str(), file.string());
}

} // namespace rimshot
