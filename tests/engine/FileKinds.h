#pragma once
// What a name the user types can stand for besides a regular file, made in a
// test's own folder: a folder, a pipe, a device, symbolic links to each, a file
// its reader may not open. POSIX only.

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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

// For a call that might wait on a pipe for ever: if the call has not returned
// when this is told to stop waiting, or after some seconds, the pipe's other end
// is opened and closed, so the call returns and the test's checks judge what it
// did. A call that never opens the pipe is not touched.
class PipeUnblocker {
public:
    explicit PipeUnblocker(std::filesystem::path pipe);
    ~PipeUnblocker();
    PipeUnblocker(const PipeUnblocker&) = delete;
    PipeUnblocker& operator=(const PipeUnblocker&) = delete;
    // True when the call had to be released: it waited on the pipe.
    bool Released() const { return released_; }

private:
    std::filesystem::path pipe_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::atomic<bool> released_{false};
    std::thread thread_;
};

}  // namespace olvane::test
