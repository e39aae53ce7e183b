#pragma once

#include "progress/nrbf/NrbfDocument.h"

#include <string_view>

namespace rimshot::nrbf {

// Whether a class of this name may appear in the stream at all.
using ClassFilter = bool (*)(std::string_view className);

// Decodes a whole stream, from its header to its end record, into its objects. It reads bytes and never
// types: every length, count and id is checked against the input, only records of the format that save
// files use are accepted, every class must pass the filter, nesting is limited, and ids are unique and
// resolved. Raises NrbfError on anything else. The document keeps views into `bytes`.
Document ReadDocument(std::string_view bytes, ClassFilter acceptClass);

} // namespace rimshot::nrbf
