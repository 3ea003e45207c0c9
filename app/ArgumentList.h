#pragma once
// Where the system hands the program a list of arguments instead of one text,
// the list is joined into the text that CommandLine reads.

#include <string>
#include <vector>

namespace olvane {

// Joins the arguments with one blank between them. An argument that is empty,
// holds white space or begins with a double quote is wrapped in double quotes,
// so that `Olvane "my file.mac" /record` from a shell names the file
// "my file.mac". What the command-line grammar cannot carry is lost as it would
// be in a typed command line: runs of white space inside a name become one
// blank, and a double quote right before white space ends a quoted name.
std::string JoinArguments(const std::vector<std::string>& arguments);

// The same over main's arguments, the program's own name (argv[0]) left out.
std::string JoinArguments(int argc, const char* const* argv);

}  // namespace olvane
