/*
 * Writes, reads and sets aside whole files through POSIX calls, reporting failures as a message in
 * a Result. Writing and keeping a copy both open a descriptor and pass it on to one routine that
 * writes, flushes and closes it. Moving aside links the file under a new name and then unlinks the
 * old one, or copies it where links are refused. Setting aside also flushes the folder, which
 * holds the new name; a plain write leaves that to its caller.
 */
#include "platform/services/durable_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

namespace sw {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxAsideAttempts = 10000;

std::string Reason(const std::string& what, const fs::path& p, int err) {
    return what + " " + p.string() + ": " + std::strerror(err);
}

// Local time to the second, so two calls within one second give the same stamp and only the number
// in AsideName tells them apart.
std::string AsideStamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Appends to the full name, extension included: save.dat with tag bad and n 2 becomes
// save.dat.bad-STAMP-2. It stays in the same folder because a hard link cannot cross file systems.
fs::path AsideName(const fs::path& file, const std::string& tag, const std::string& stamp, int n) {
    return fs::path(file.string() + "." + tag + "-" + stamp + "-" + std::to_string(n));
}

// Writes all of contents to fd and flushes it; 0 or the errno of the failure.
int WriteAll(int fd, const std::string& contents) {
    const char* p = contents.data();
    size_t left = contents.size();
    // A write may take fewer bytes than asked: if 4 of 10 are taken, p moves on 4 and left becomes
    // 6. Empty contents skip the loop but are still flushed.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Takes over fd and closes it on success and failure alike. A failed close also fails the result,
// but an earlier write error is the one reported.
DurableFile::Result WriteFd(int fd, const fs::path& path, const std::string& contents) {
    DurableFile::Result r;
    r.path = path;
    const int err = WriteAll(fd, contents);
    const int closed = ::close(fd) == 0 ? 0 : errno;
    if (err || closed) {
        r.error = Reason("cannot write", path, err ? err : closed);
        return r;
    }
    r.ok = true;
    return r;
}

}  // namespace

DurableFile::Result DurableFile::Write(const fs::path& path, const std::string& contents) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Result r;
        r.path = path;
        r.error = Reason("cannot create", path, errno);
        return r;
    }
    return WriteFd(fd, path, contents);
}

DurableFile::Result DurableFile::SyncFolder(const fs::path& folder) {
    Result r;
    r.path = folder;
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        r.error = Reason("cannot open", folder, errno);
        return r;
    }
    // The error is saved before close, which may change errno.
    const int err = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    if (err) r.error = Reason("cannot flush", folder, err);
    r.ok = err == 0;
    return r;
}

DurableFile::Result DurableFile::MoveAside(const fs::path& file, const std::string& tag) {
    Result r;
    const std::string stamp = AsideStamp();
    for (int n = 1; n <= kMaxAsideAttempts; ++n) {
        const fs::path target = AsideName(file, tag, stamp, n);
        // A hard link never replaces its target, unlike a rename.
        if (::link(file.c_str(), target.c_str()) == 0) {
            if (::unlink(file.c_str()) != 0) {
                r.error = Reason("cannot remove", file, errno);
                r.path = target;
                return r;  // both names hold it: nothing is lost, but the caller must not go on as if moved
            }
            // A bare file name has an empty parent path, which open would reject, so the current
            // folder stands in.
            SyncFolder(file.parent_path().empty() ? fs::path(".") : file.parent_path());
            r.ok = true;
            r.path = target;
            return r;
        }
        if (errno == EEXIST) continue;
        if (errno == EPERM || errno == EOPNOTSUPP || errno == EMLINK) {
            // A file system without hard links: copy it aside, then remove it.
            std::string contents;
            if (!Read(file, contents)) {
                r.error = Reason("cannot read", file, errno);
                return r;
            }
            // KeepAside flushes the copy before the original is unlinked. It picks its own stamp
            // and number, so the final name comes from its result.
            Result kept = KeepAside(file, tag, contents);
            if (!kept.ok) return kept;
            if (::unlink(file.c_str()) != 0) {
                kept.ok = false;
                kept.error = Reason("cannot remove", file, errno);
            }
            return kept;
        }
        r.error = Reason("cannot set aside", file, errno);
        return r;
    }
    r.error = "no free name to set " + file.string() + " aside";
    return r;
}

DurableFile::Result DurableFile::KeepAside(const fs::path& beside, const std::string& tag, const std::string& contents) {
    Result r;
    const std::string stamp = AsideStamp();
    for (int n = 1; n <= kMaxAsideAttempts; ++n) {
        const fs::path target = AsideName(beside, tag, stamp, n);
        // O_EXCL checks and creates in one step, so an existing file is never overwritten; a taken
        // name moves on to the next number.
        int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            r.error = Reason("cannot create", target, errno);
            return r;
        }
        r = WriteFd(fd, target, contents);
        if (!r.ok) {
            ::unlink(target.c_str());
            return r;
        }
        SyncFolder(beside.parent_path().empty() ? fs::path(".") : beside.parent_path());
        return r;
    }
    r.error = "no free name to keep a copy beside " + beside.string();
    return r;
}

// Leaves out untouched when the file cannot be opened; an empty file gives true and an empty
// string.
bool DurableFile::Read(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

}  // namespace sw
