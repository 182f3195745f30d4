#pragma once
// A real browser engine on built pages: a local web server over the output folder that logs every
// request and its answer, and headless Chromium that loads a page and prints its document.

#include "tests/platform/store/TestFolder.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace browsercheck {

inline constexpr char kChromium[] = "/usr/bin/chromium";
inline constexpr char kPython[] = "/usr/bin/python3";

// One request the page made of the web server, and its answer.
struct Request {
    std::string method, path;
    int status = 0;
};

// A web server over the output folder that logs every request and its answer: the check sees each file
// the page asked for, also those a style or a script asks for. Names are read back byte for byte.
inline const char kServer[] = R"(
import http.server, os, sys, urllib.parse
root, log = sys.argv[1], open(sys.argv[2], 'a', buffering=1)
class Handler(http.server.SimpleHTTPRequestHandler):
    def translate_path(self, path):
        path = path.split('?', 1)[0].split('#', 1)[0]
        parts = [urllib.parse.unquote(p, errors='surrogateescape') for p in path.split('/')]
        return os.path.join(root, *[p for p in parts if p not in ('', '.', '..')])
    def log_request(self, code='-', size='-'):
        log.write('%s %s %s\n' % (self.command, self.path, getattr(code, 'value', code)))
    def log_message(self, *args):
        pass
    def end_headers(self):
        self.send_header('Cache-Control', 'no-store')
        super().end_headers()
server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
)";

// Starts a program with its output into a file; 0 when it could not start.
inline pid_t Spawn(std::vector<std::string> args, const std::string& output) {
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : 0;
}

// Waits for the process to end; kills it when the time runs out. FALSE then.
inline bool WaitFor(pid_t pid, std::chrono::seconds limit) {
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

class WebServer {
public:
    explicit WebServer(const std::string& root) : m_log(root + "/../requests.log") {
        const std::string portFile = root + "/../port.txt";
        m_pid = Spawn({kPython, "-c", kServer, root, m_log}, portFile);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (m_pid && m_port == 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            std::string text = ReadText(portFile);
            if (text.find('\n') != std::string::npos)
                m_port = std::atoi(text.c_str());
        }
    }
    ~WebServer() {
        if (m_pid) {
            ::kill(m_pid, SIGTERM);
            WaitFor(m_pid, std::chrono::seconds(10));
        }
    }
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;

    int Port() const { return m_port; }
    std::vector<Request> Requests() const {
        std::vector<Request> requests;
        std::istringstream lines(ReadText(m_log));
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream in(line);
            Request request;
            in >> request.method >> request.path >> request.status;
            requests.push_back(request);
        }
        return requests;
    }

private:
    std::string m_log;
    pid_t m_pid = 0;
    int m_port = 0;
};

// Runs the browser on the harness and answers what it printed; empty when it could not run.
inline std::string DumpDom(const std::string& url, const std::string& profile, const std::string& output) {
    pid_t pid =
        Spawn({kChromium, "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync",
               "--user-data-dir=" + profile, "--virtual-time-budget=5000", "--dump-dom", url},
              output);
    if (!pid || !WaitFor(pid, std::chrono::seconds(90)))
        return {};
    return ReadText(output);
}

} // namespace browsercheck
