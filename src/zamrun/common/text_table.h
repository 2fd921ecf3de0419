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

private:
    std::vector<std::vector<Cell>> rows_;
};

} // namespace zam::cli
