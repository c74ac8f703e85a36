#pragma once

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <future>
#include <pthread.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace quarnel::testing {

// A named pipe where the game expects a file, for tests of code that must
// never wait on one. Nothing ever writes to it, so code that opens it the
// ordinary way blocks until the test lets it go: a regression fails its test
// instead of hanging the run.
class NamedPipe {
public:
    explicit NamedPipe(std::string path) : path_(std::move(path)) { made_ = ::mkfifo(path_.c_str(), 0666) == 0; }
    ~NamedPipe() { ::unlink(path_.c_str()); }
    NamedPipe(const NamedPipe&) = delete;
    NamedPipe& operator=(const NamedPipe&) = delete;

    bool made() const { return made_; }
    const std::string& path() const { return path_; }

    // Runs `call` on a thread of its own; true when it returned within
    // `bound`. A call still waiting then is released, and awaited, so no
    // thread outlives the test: opening the pipe for reading and writing
    // lets a blocked open of either end go on, and closing it again ends a
    // blocked read (end of file) or write (EPIPE; SIGPIPE is blocked on that
    // thread, so it cannot end the test program).
    bool returnsWithin(const std::function<void()>& call,
                       std::chrono::milliseconds bound = std::chrono::seconds(5)) const {
        std::packaged_task<void()> task([&call] {
            sigset_t pipeSignal;
            sigemptyset(&pipeSignal);
            sigaddset(&pipeSignal, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
            call();
        });
        std::future<void> done = task.get_future();
        std::thread worker(std::move(task));
        const bool returned = done.wait_for(bound) == std::future_status::ready;
        for (int attempt = 0; done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready; ++attempt) {
            // Waiting on something other than the pipe: nothing here can
            // free it, and the thread must not outlive the test.
            if (attempt == 200) {
                std::fprintf(stderr, "A call on the named pipe %s still waits after its release\n", path_.c_str());
                std::abort();
            }
            const int fd = ::open(path_.c_str(), O_RDWR | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        }
        worker.join();
        return returned;
    }

private:
    std::string path_;
    bool made_ = false;
};

}  // namespace quarnel::testing
