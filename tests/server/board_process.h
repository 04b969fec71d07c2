// The real board server (rimefold-board) as a process of its own on loopback, for
// end-to-end tests: started on a free port with the options given, ended by a signal,
// and started again with the same options on the same port.
#pragma once

#include <httplib.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace Rimefold::Testing {

class BoardProcess {
public:
    // `options`: where it keeps the board (--sqlite FILE, --postgres CONNINFO) and any
    // other option but the port. `showLog`: its log goes to the test's error output
    // (it says why a crash test lost an entry); otherwise nowhere.
    BoardProcess(std::vector<std::string> options, bool showLog)
        : options_(std::move(options)), showLog_(showLog), port_(FreePort()) {}
    ~BoardProcess() { Signal(SIGKILL); }
    BoardProcess(const BoardProcess&) = delete;
    BoardProcess& operator=(const BoardProcess&) = delete;

    // Starts the server and waits until it answers; false if no port was free, or if it ends first
    // or is silent for half a minute (it answers within a second, but a loaded machine can take many).
    bool Start() {
        if (port_ == 0) return false;
        std::vector<std::string> args = {RIMEFOLD_BOARD_PROGRAM, "--port", std::to_string(port_)};
        args.insert(args.end(), options_.begin(), options_.end());
        std::vector<char*> argv;
        argv.reserve(args.size() + 1);
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
        if (!showLog_) posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (pid_ > 0 && std::chrono::steady_clock::now() < until) {
            if (Ready()) return true;
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) pid_ = -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // Sends `sig` and waits for the process; its exit status, or -1 when a signal ended it
    // (or it was not running).
    int Signal(int sig) {
        if (pid_ <= 0) return -1;
        kill(pid_, sig);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void Stop() { Signal(SIGKILL); }
    bool Ready() const {
        httplib::Client c("127.0.0.1", port_);
        const auto r = c.Get("/v1/health");
        return r && r->status == 200;
    }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    httplib::Client Client() const {
        httplib::Client c("127.0.0.1", port_);
        c.set_read_timeout(5, 0);
        return c;
    }

private:
    // A port nothing listens on now (the server then binds it itself); 0 when none was found.
    static int FreePort() {
        const int probe = socket(AF_INET, SOCK_STREAM, 0);
        if (probe < 0) return 0;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        const bool found = bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                           getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
        close(probe);
        return found ? ntohs(address.sin_port) : 0;
    }

    std::vector<std::string> options_;
    bool showLog_;
    int port_;
    pid_t pid_ = -1;
};

}  // namespace Rimefold::Testing
