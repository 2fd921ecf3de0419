/*
 * Measures cells in characters and pads them into columns. widen must have seen a row before line
 * writes it; str does this in two passes over rows_.
 */
#include "zamrun/common/text_table.h"

#include <algorithm>

namespace zam::cli {

TextTable::Cell TextTable::plain(std::string utf8)
{
    // Characters, not bytes: every byte but a continuation byte starts one.
    std::size_t width =
        static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }));
    return {std::move(utf8), width};
}

void TextTable::widen(std::vector<std::size_t> &widths, const std::vector<Cell> &row)
{
    widths.resize(std::max(widths.size(), row.size()));
    for (std::size_t i = 0; i < row.size(); ++i)
        widths[i] = std::max(widths[i], row[i].width);
}

std::string TextTable::line(const std::vector<Cell> &row, const std::vector<std::size_t> &widths)
{
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
        line += row[i].shown;
        // In a column 5 wide, a cell of width 3 gets 5 - 3 + 2 = 4 blanks. The last cell gets
        // none. Widths not widened by this row could make the unsigned difference wrap.
        if (i + 1 < row.size())
            line += std::string(widths[i] - row[i].width + 2, ' ');
    }
    return line + "\n";
}

std::string TextTable::str() const
{
    std::vector<std::size_t> widths;
    for (const auto &row : rows_)
        widen(widths, row);
    std::string out;
    for (const auto &row : rows_)
        out += line(row, widths);
    return out;
}

} // namespace zam::cli
