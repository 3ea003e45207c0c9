#include "NodeRecorder.h"

#include <linux/input.h>

#include <chrono>
#include <cstdio>
#include <exception>

#include "EventReader.h"

namespace olvane::evdev::bench {

NodeRecorder::NodeRecorder(const std::string& node, std::size_t count, int quietMs)
    : thread_(&NodeRecorder::Run, this, node, count, quietMs) {
    // Events written before the node is open are not read at all.
    while (!ready_.load()) {
        std::this_thread::yield();
    }
}

NodeRecorder::~NodeRecorder() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

void NodeRecorder::Run(std::string node, std::size_t count, int quietMs) {
    try {
        test::EventReader reader(node);
        ready_ = true;
        bool reportSeen = false;  // the report at hand has its stamp already
        while (stamps_.size() < count) {
            const auto event = reader.Next(std::chrono::milliseconds(quietMs));
            if (!event) {
                break;
            }
            const std::uint16_t type = event->event.type;
            if (type == EV_SYN) {
                dropped_ = dropped_ || event->event.code == SYN_DROPPED;
                reportSeen = false;
            } else if ((type == EV_KEY || type == EV_REL || type == EV_ABS) && !reportSeen) {
                reportSeen = true;
                stamps_.push_back(
                    std::chrono::duration_cast<std::chrono::nanoseconds>(event->time).count());
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "reading %s: %s\n", node.c_str(), error.what());
        ready_ = true;
    }
}

std::vector<std::int64_t> NodeRecorder::Collect(bool& dropped) {
    thread_.join();
    dropped = dropped_.load();
    return stamps_;
}

}  // namespace olvane::evdev::bench
