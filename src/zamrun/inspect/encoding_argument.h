#pragma once

#include <CLI/CLI.hpp>

#include <map>
#include <string>

namespace zam::cli {

// The required ENCODING argument of a subcommand that takes a program's
// encoding: "unary" or "binary", given to encoding as unary or binary.
template <typename Encoding>
void addEncodingArgument(CLI::App &command, Encoding &encoding, Encoding unary, Encoding binary)
{
    const std::map<std::string, Encoding> encodings{{"unary", unary}, {"binary", binary}};
    command.add_option("ENCODING", encoding, "unary or binary")
        ->required()
        ->transform(CLI::CheckedTransformer(encodings).description(""))
        ->type_name("unary|binary");
}

} // namespace zam::cli
