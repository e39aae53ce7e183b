// Feeds arbitrary bytes to the save-file reader. Rejecting them with NrbfError is the expected outcome;
// a crash, a sanitizer report, another exception or a file that does not save again as it loaded is a
// finding.

#include "progress/SaveRecords.h"
#include "progress/nrbf/NrbfError.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using rimshot::SaveRecords::Decode;
    using rimshot::SaveRecords::Encode;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const rimshot::SaveRecords::Record record = Decode(bytes);
        // Whatever loads must save, load and save again to the same bytes.
        std::string saved;
        Encode(record, saved);
        std::string savedAgain;
        Encode(Decode(saved), savedAgain);
        if (saved != savedAgain) {
            std::abort();
        }
    } catch (const rimshot::NrbfError&) {
    }
    return 0;
}
