#pragma once
// Child processes of the benchmarks: a program started with a few more environment variables (its standard
// output read back, its errors dropped), and the memory of a process as the kernel counts it.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

struct Child {
    pid_t pid = -1;
    int out = -1; // the read end of its standard output
};

// argv[0] is the program's path. An extra "NAME=value" replaces the variable of that name.
inline Child spawnChild(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv = {}) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        std::string var(*e);
        bool replaced = false;
        for (const std::string& x : extraEnv) {
            replaced = replaced || var.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0;
        }
        if (!replaced) {
            env.push_back(var);
        }
    }
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> args, envp;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    for (const std::string& v : env) {
        envp.push_back(const_cast<char*>(v.c_str()));
    }
    envp.push_back(nullptr);
    int fds[2];
    Child c;
    if (pipe(fds) != 0) {
        return c;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    posix_spawn_file_actions_addclose(&fa, fds[1]);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&c.pid, argv[0].c_str(), &fa, nullptr, args.data(), envp.data()) != 0) {
        c.pid = -1;
    }
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    c.out = fds[0];
    return c;
}

// Reads the child's output to its end and waits for it; answers what it printed.
inline std::string finishChild(Child& c) {
    std::string text;
    char buf[4096];
    for (ssize_t n; c.out >= 0 && (n = read(c.out, buf, sizeof buf)) > 0;) {
        text.append(buf, static_cast<std::size_t>(n));
    }
    if (c.out >= 0) {
        close(c.out);
        c.out = -1;
    }
    if (c.pid > 0) {
        int status = 0;
        waitpid(c.pid, &status, 0);
        c.pid = -1;
    }
    return text;
}

// The number after "key=" in a child's output, or -1.
inline double valueIn(const std::string& text, const std::string& key) {
    std::size_t at = text.find(key + "=");
    return at == std::string::npos ? -1 : std::strtod(text.c_str() + at + key.size() + 1, nullptr);
}

// Resident memory now and at its peak, in MB (VmRSS and VmHWM of /proc/PID/status; "self" for this process),
// and what the resident memory is made of: the process's own (heap, stacks: RssAnon) and the pages of its
// mapped files (the libraries' code and data read so far: RssFile).
struct Memory {
    double rssMb = -1;
    double hwmMb = -1;
    double anonMb = -1;
    double fileMb = -1;
};

inline Memory memoryOf(const std::string& pid) {
    std::ifstream in("/proc/" + pid + "/status");
    Memory m;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string key;
        double kb = 0;
        fields >> key >> kb;
        if (key == "VmRSS:") {
            m.rssMb = kb / 1024;
        } else if (key == "VmHWM:") {
            m.hwmMb = kb / 1024;
        } else if (key == "RssAnon:") {
            m.anonMb = kb / 1024;
        } else if (key == "RssFile:") {
            m.fileMb = kb / 1024;
        }
    }
    return m;
}

} // namespace bench
