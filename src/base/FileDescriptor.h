#pragma once
// An open file descriptor that is closed when it goes out of scope.

#include <cerrno>

#include <unistd.h>

namespace velmora {

class TFileDescriptor {
public:
    explicit TFileDescriptor(int fd) : Fd(fd) {}
    ~TFileDescriptor() {
        if (Fd >= 0)
            ::close(Fd);
    }
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;
    TFileDescriptor(TFileDescriptor&& other) noexcept : Fd(other.Fd) { other.Fd = -1; }
    TFileDescriptor& operator=(TFileDescriptor&& other) noexcept {
        if (this != &other) {
            if (Fd >= 0)
                ::close(Fd);
            Fd = other.Fd;
            other.Fd = -1;
        }
        return *this;
    }

    int Get() const { return Fd; }

    // Closes now and gives the error, if any.
    int Close() {
        int error = 0;
        if (::close(Fd) != 0)
            error = errno;
        Fd = -1;
        return error;
    }

private:
    int Fd;
};

} // namespace velmora
