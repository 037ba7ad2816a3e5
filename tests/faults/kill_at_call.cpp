// Preloaded into a child of the kill tests: KILL_AT_CALL="rename:3" kills the process at its
// third rename (or link putting a file in place), before the call happens; "fsync:N" counts fsync
// and fdatasync alike, "ftruncate:N" the cuts of a file to a length. The point is a chosen system
// call, so that every step of a file replace can be cut in turn.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

namespace {

int calls = 0;

void count(const char *kind)
{
    const char *at = std::getenv("KILL_AT_CALL");
    const std::size_t length = std::strlen(kind);
    if (!at || std::strncmp(at, kind, length) != 0 || at[length] != ':')
        return;
    if (++calls == std::atoi(at + length + 1))
        std::raise(SIGKILL);
}

template <typename F> F next(F, const char *name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

int rename(const char *from, const char *to)
{
    count("rename");
    return next(&rename, "rename")(from, to);
}

int renameat(int fromDir, const char *from, int toDir, const char *to)
{
    count("rename");
    return next(&renameat, "renameat")(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned int flags)
{
    count("rename");
    return next(&renameat2, "renameat2")(fromDir, from, toDir, to, flags);
}

// A new file that QSaveFile writes unnamed is put in place by a link.
int linkat(int fromDir, const char *from, int toDir, const char *to, int flags)
{
    count("rename");
    return next(&linkat, "linkat")(fromDir, from, toDir, to, flags);
}

// A file written over in place is cut to its new length after the write.
int ftruncate(int fd, off_t length)
{
    count("ftruncate");
    return next(&ftruncate, "ftruncate")(fd, length);
}

int fsync(int fd)
{
    count("fsync");
    return next(&fsync, "fsync")(fd);
}

int fdatasync(int fd)
{
    count("fsync");
    return next(&fdatasync, "fdatasync")(fd);
}
}
