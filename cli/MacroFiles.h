#pragma once
// Macros and texts to and from files, where a path of "-" is standard input or
// output. Macro files are read and written by the library (ReadMacroFile,
// WriteMacroFile); standard input and output go through a temporary file so
// that the library stays the one reader and writer of the format.
//
// Every function reports its failure itself, one line naming the file, and
// returns false.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "OlvaneLib.h"

namespace olvane::cli {

using Macro = std::vector<OlvaneEventMsg>;

// How a path is named in messages: "standard input"/"standard output" for "-".
std::string ShownName(const std::string& path, bool output);

// What to say of a path the library found no macro file in, or could not
// replace with `error`: the library does not tell a folder, a pipe or a device
// from other files, so the file is asked what it is.
std::string NoMacroReason(const std::string& path);
std::string WriteFailureReason(const std::string& path, std::uint32_t error);

// Whether the path is read as a stream: "-", or a pipe it names (a shell's
// <(...)); the library reads only files, so these go through a private copy.
bool IsStream(const std::string& path);

bool LoadMacro(const std::string& path, Macro& events);
bool SaveMacro(const std::string& path, const Macro& events);
// Whether a macro could be written to the path now (a regular file that may
// be replaced or written, or a name in a folder that takes new files), for a
// verb that writes only much later, such as a recording; says why not.
bool CheckWritable(const std::string& path);
bool LoadText(const std::string& path, std::string& text);
// A file is replaced whole or left as it was.
bool SaveText(const std::string& path, std::string_view text);
// Lets whoever may read the file run it too (nothing for standard output).
bool MakeExecutable(const std::string& path);

}  // namespace olvane::cli
