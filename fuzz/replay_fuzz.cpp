// The replay interpreter on arbitrary scripts: every line written is valid
// JSON; a bad line ends the run with status 2 and a message naming the line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "cli/replay/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out, err;
    shipmark::ReplayOptions options;
    options.max_line_bytes = 4096;  // small, so that the limit is reached too
    const int status = shipmark::run_replay(in, out, err, options);
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        if (!nlohmann::json::accept(line)) std::abort();
    if (status == 2 ? err.str().rfind("line ", 0) != 0 : status != 0 || !err.str().empty()) std::abort();
    return 0;
}
