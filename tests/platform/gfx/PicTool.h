#pragma once
// Runs the independent PNG and GIF reader of the tests and returns its answers by key.

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using PicFacts = std::map<std::string, std::vector<std::string>>;

// The reader lies beside this header.
inline std::string PicToolPath() {
    std::string here = __FILE__;
    return here.substr(0, here.find_last_of('/') + 1) + "pictools.py";
}

inline PicFacts ReadWithPicTool(const char* kind, const std::string& path) {
    PicFacts facts;
    std::string cmd = "/usr/bin/python3 '" + PicToolPath() + "' " + kind + " '" + path + "' 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe)
        return facts;
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0)
        out.append(buf, n);
    int status = pclose(pipe);
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string key, word;
        words >> key;
        std::vector<std::string> values;
        while (words >> word)
            values.push_back(word);
        facts[key] = values;
    }
    if (status != 0)
        facts["error"] = {out};
    return facts;
}

inline int FactInt(const PicFacts& f, const std::string& key, size_t i = 0) {
    auto it = f.find(key);
    if (it == f.end() || i >= it->second.size())
        return -999;
    return std::stoi(it->second[i]);
}

// A folder of its own for a test's files, removed with everything in it.
struct TempFolder {
    std::string path;
    TempFolder() {
        char buf[] = "/tmp/vantrel-gfx-XXXXXX";
        path = mkdtemp(buf);
    }
    ~TempFolder() {
        std::string cmd = "rm -rf '" + path + "'";
        (void)!std::system(cmd.c_str());
    }
    std::string File(const std::string& name) const { return path + "/" + name; }
};
