// Writes the window's stored description as JSON to standard output, at
// build time, for the page to carry: the page draws the window from it
// before the module has arrived.
#include <cstdio>
#include <string>

#include "web/layout_json.h"

int main() {
    const std::string json = shipmark::web::layout_json();
    return std::fwrite(json.data(), 1, json.size(), stdout) == json.size() && std::fflush(stdout) == 0 ? 0 : 1;
}
