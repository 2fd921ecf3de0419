#pragma once

#include "zamrun/common/command.h"

namespace zam::cli {

// zam-run encode unary|binary PROGRAM [-o FILE]: the text ConvertiP or
// Convertib leave in the window's editor for the same file.
void addEncodeCommand(CLI::App &app, Command &chosen);

} // namespace zam::cli
