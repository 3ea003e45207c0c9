#include "DeviceSet.h"

#include <dirent.h>
#include <sys/epoll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "NodeFacts.h"
#include "PlaybackDeviceMark.h"

namespace olvane::evdev {
namespace {

constexpr std::uint64_t kFolderId = 0;
constexpr int kBatch = 32;

bool IsEventNode(const std::string& name) {
    return name.rfind("event", 0) == 0 && name.size() > 5;
}

// The nodes in the folder, in the order of their numbers.
std::vector<std::string> EventNodes(const std::string& folder) {
    std::vector<std::string> names;
    DIR* directory = opendir(folder.c_str());
    if (directory == nullptr) {
        return names;
    }
    while (const dirent* entry = readdir(directory)) {
        if (IsEventNode(entry->d_name)) {
            names.emplace_back(entry->d_name);
        }
    }
    closedir(directory);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return names;
}

}  // namespace

DeviceSet::DeviceSet(DeviceKinds wanted, std::string folder, std::string sysfsClass)
    : wanted_(wanted),
      folder_(std::move(folder)),
      sysfsClass_(std::move(sysfsClass)),
      ownPhys_(OwnPlaybackPhys()) {
    epollFd_ = epoll_create1(EPOLL_CLOEXEC);
    if (epollFd_ < 0) {
        error_ = errno;
    }
    // Watched before the folder is listed, so that no node made in between is missed.
    inotifyFd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotifyFd_ < 0) {
        error_ = errno;
    } else if (inotify_add_watch(inotifyFd_, folder_.c_str(),
                                 IN_CREATE | IN_ATTRIB | IN_MOVED_TO | IN_DELETE) < 0) {
        error_ = errno;
    } else if (epollFd_ >= 0) {
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.u64 = kFolderId;
        if (epoll_ctl(epollFd_, EPOLL_CTL_ADD, inotifyFd_, &event) != 0) {
            error_ = errno;
        }
    }
    for (const std::string& name : EventNodes(folder_)) {
        Consider(name);
    }
}

DeviceSet::~DeviceSet() {
    devices_.clear();
    if (inotifyFd_ >= 0) {
        close(inotifyFd_);
    }
    if (epollFd_ >= 0) {
        close(epollFd_);
    }
}

InputDevice* DeviceSet::FindByNode(const std::string& node) const {
    for (const auto& device : devices_) {
        if (device->Node() == node) {
            return device.get();
        }
    }
    return nullptr;
}

void DeviceSet::ForgetProblem(const std::string& node) {
    problems_.erase(std::remove_if(problems_.begin(), problems_.end(),
                                   [&node](const DeviceProblem& p) { return p.node == node; }),
                    problems_.end());
}

InputDevice* DeviceSet::Consider(const std::string& name) {
    const std::string node = folder_ + "/" + name;
    if (FindByNode(node) != nullptr) {
        return nullptr;
    }
    const NodeFacts facts = ReadNodeFacts(name, sysfsClass_);
    if (facts.phys == ownPhys_) {
        return nullptr;  // our own playback device: never opened, never read
    }
    InputDevice::Opened opened = InputDevice::Open(node);
    ForgetProblem(node);
    if (opened.device == nullptr) {
        // A node that has gone again is no problem; one of no kind we read is none of ours.
        if (opened.error != ENOENT && opened.error != ENODEV && facts.kinds.AnyOf(wanted_)) {
            problems_.push_back(
                DeviceProblem::Of(node, facts.name, opened.error, DeviceProblem::Use::Read));
        }
        return nullptr;
    }
    if (!opened.device->Kinds().AnyOf(wanted_) || opened.device->Phys() == ownPhys_) {
        return nullptr;
    }
    const std::uint64_t id = nextId_++;
    if (epollFd_ >= 0) {
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.u64 = id;
        if (epoll_ctl(epollFd_, EPOLL_CTL_ADD, opened.device->Fd(), &event) != 0) {
            problems_.push_back(
                DeviceProblem::Of(node, facts.name, errno, DeviceProblem::Use::Read));
            return nullptr;
        }
    }
    devices_.push_back(std::move(opened.device));
    ids_.push_back(id);
    return devices_.back().get();
}

void DeviceSet::Remove(std::size_t index) {
    if (epollFd_ >= 0) {
        // A device that has gone may already have left the set by itself.
        epoll_ctl(epollFd_, EPOLL_CTL_DEL, devices_[index]->Fd(), nullptr);
    }
    devices_.erase(devices_.begin() + static_cast<std::ptrdiff_t>(index));
    ids_.erase(ids_.begin() + static_cast<std::ptrdiff_t>(index));
}

void DeviceSet::ReadFolderChanges(DeviceSink& sink) {
    alignas(inotify_event) char buffer[4096];
    while (true) {
        const ssize_t got = read(inotifyFd_, buffer, sizeof buffer);
        if (got <= 0) {
            return;  // EAGAIN: all read
        }
        for (ssize_t offset = 0; offset < got;) {
            const auto* change = reinterpret_cast<const inotify_event*>(buffer + offset);
            offset += static_cast<ssize_t>(sizeof(inotify_event) + change->len);
            const std::string name = change->len > 0 ? change->name : "";
            if (!IsEventNode(name)) {
                continue;
            }
            if ((change->mask & IN_DELETE) != 0) {
                ForgetProblem(folder_ + "/" + name);
            } else if (InputDevice* added = Consider(name)) {
                sink.OnAdded(*added);
            }
        }
    }
}

void DeviceSet::Dispatch(DeviceSink& sink) {
    if (epollFd_ < 0) {
        return;
    }
    epoll_event ready[kBatch];
    const int count = epoll_wait(epollFd_, ready, kBatch, 0);
    for (int i = 0; i < count; ++i) {
        const std::uint64_t id = ready[i].data.u64;
        if (id == kFolderId) {
            ReadFolderChanges(sink);
            continue;
        }
        const auto found = std::find(ids_.begin(), ids_.end(), id);
        if (found == ids_.end()) {
            continue;  // removed earlier in this batch
        }
        const auto index = static_cast<std::size_t>(found - ids_.begin());
        InputDevice& device = *devices_[index];
        const InputDevice::ReadStatus status =
            device.ReadAvailable([&](const input_event& event) { sink.OnEvent(device, event); });
        if (status == InputDevice::ReadStatus::Gone) {
            sink.OnRemoved(device);
            Remove(index);
        }
    }
}

bool DeviceSet::AnyKeyDownNow() const {
    return std::any_of(devices_.begin(), devices_.end(),
                       [](const auto& device) { return device->KeysDownNow().any(); });
}

}  // namespace olvane::evdev
