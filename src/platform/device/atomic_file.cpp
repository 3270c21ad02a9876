/*
 * Works on a raw file descriptor because the flush needs one; each failure after the open removes
 * the temporary file and returns false.
 */
#include "platform/device/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <ctime>

namespace sw {

bool WriteFileAtomically(const std::filesystem::path& file, const std::string& contents) {
    const std::filesystem::path tmp = file.string() + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t written = 0;
    while (written < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n <= 0) {
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        // A write may take fewer bytes than asked: if 4096 of 10000 go out, the next call asks for
        // the remaining 5904.
        written += static_cast<size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced || ::rename(tmp.c_str(), file.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}


}  // namespace sw
