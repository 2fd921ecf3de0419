// The numeric reading and the rounding of rows over arbitrary bytes.

#include "fuzz_check.h"
#include "machine/machine.h"
#include "machine/readings.h"

#include <cmath>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char *>(data), size);
    double value = zam::numericValue(text);
    ZAM_CHECK(!std::isnan(value));
    ZAM_CHECK(zam::numericValue(text) == value); // no hidden state

    // Blanks, tabs and line feeds are skipped wherever they stand.
    std::string spaced;
    for (char c : text)
        (spaced += c) += ' ';
    ZAM_CHECK(zam::numericValue(spaced) == value);

    if (auto row = zam::roundHalfEven32(value))
        ZAM_CHECK(std::fabs(*row - value) <= 0.5);
    static zam::Machine machine;
    if (auto row = zam::stateRow(machine, text))
        ZAM_CHECK(*row >= 0 && *row <= 10000);
    return 0;
}
