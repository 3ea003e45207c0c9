#pragma once
// What a name the user types can stand for besides a regular file, made in a
// test's own folder: a folder, a pipe, a device, symbolic links to each, a file
// its reader may not open. POSIX only.

#include <filesystem>
#include <string>
#include <vector>

#include "PipeUnblocker.h"

namespace olvane::test {

enum class NodeKind {
    Regular,
    Folder,
    Pipe,
    Device,  // a null device: reads give nothing, writes vanish
    LinkToRegular,
    LinkToFolder,
    LinkToPipe,
    LinkToDevice,
    Unreadable,  // a regular file its owner may not read (no such thing for root)
};

struct NodeCase {
    const char* name;
    NodeKind kind;
};

// Every kind, for tables of cases.
const std::vector<NodeCase>& AllNodeKinds();

// Makes `path` of that kind; a regular file (or a link's regular target) holds
// `content`. False with the reason when this machine cannot have it (root reads
// everything; a device node needs root, else /dev/null is linked, which only
// root could replace).
bool MakeNode(const std::filesystem::path& path, NodeKind kind, const std::string& content,
              std::string& whyNot);

// What is at `path` now, not following a link, and what a link leads to: so a
// test sees that a node was left as it was.
std::string DescribeNode(const std::filesystem::path& path);

}  // namespace olvane::test
