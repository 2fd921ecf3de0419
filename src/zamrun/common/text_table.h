#pragma once

#include <string>
#include <vector>

namespace zam::cli {

// Rows of UTF-8 cells as aligned columns, two blanks apart. A cell may carry
// colour codes: its width is given apart.
class TextTable {
public:
    struct Cell {
        std::string shown;
        std::size_t width;
    };
    static Cell plain(std::string utf8);

    void add(std::vector<Cell> row) { rows_.push_back(std::move(row)); }
    std::string str() const;

    // A table written a row at a time, too long to hold: the widths of its
    // columns widened by each row, then each row as a line of them.
    static void widen(std::vector<std::size_t> &widths, const std::vector<Cell> &row);
    static std::string line(const std::vector<Cell> &row, const std::vector<std::size_t> &widths);

private:
    std::vector<std::vector<Cell>> rows_;
};

} // namespace zam::cli
