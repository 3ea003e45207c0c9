#include "SystemError.h"

#include <cerrno>

#include "ErrorCodes.h"

namespace olvane {

std::uint32_t ErrorFromErrno(int error) {
    switch (error) {
        case EMFILE:
        case ENFILE:
            return kErrorTooManyOpenFiles;
        case ENOMEM:
        case ENOSPC:  // the kernel's limit of watched descriptors
            return kErrorNotEnoughMemory;
        case EPERM:
        case EACCES:
            return kErrorAccessDenied;
        case EINVAL:
            return kErrorInvalidParameter;
        default:
            return kErrorGenFailure;
    }
}

}  // namespace olvane
