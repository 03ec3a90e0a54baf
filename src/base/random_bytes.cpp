/*
 * Fills memory with random bytes and builds random names from them. Every request goes through
 * g_source, which starts as system_random, so a source installed with set_random_source also
 * decides what random_name_part returns.
 */
#include "base/random_bytes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

namespace {

bool system_random(void* out, size_t n)
{
    auto* p = static_cast<unsigned char*>(out);
    size_t done = 0;
    while (done < n) {
        ssize_t got = ::getrandom(p + done, n - done, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    if (done == n)
        return true;
    // The device continues at the offset getrandom reached, so bytes already obtained are kept.
    int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    while (done < n) {
        ssize_t got = ::read(fd, p + done, n - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    ::close(fd);
    return done == n;
}

RandomSource g_source = system_random;

} // namespace

bool random_bytes(void* out, size_t n)
{
    return g_source(out, n);
}

std::string random_name_part(size_t n)
{
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    constexpr unsigned kSize = sizeof kAlphabet - 1;
    std::string name;
    unsigned char block[32];
    while (name.size() < n) {
        // Each block yields at most 32 characters, fewer when bytes are dropped, so a name may
        // need several. A failure discards the characters gathered so far.
        if (!random_bytes(block, sizeof block))
            return {};
        for (unsigned char b : block) {
            // 252 is the largest multiple of 36 below 256: no letter is likelier.
            if (b < 252 && name.size() < n)
                name.push_back(kAlphabet[b % kSize]);
        }
    }
    return name;
}

RandomSource set_random_source(RandomSource source)
{
    RandomSource old = g_source;
    // Null is turned into system_random here, which lets random_bytes call g_source without a
    // check.
    g_source = source ? source : system_random;
    return old;
}
