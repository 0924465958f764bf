#pragma once

#include <MBPLogFile.h>

#include <testsupport/TempDir.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// A client log opened into a temporary file, read back as lines.
struct LogReader {
    explicit LogReader(int threshold = 700) : path(dir.path() + "/mbp.log") { log.Open(path.c_str(), threshold, false); }
    std::vector<std::string> lines() const
    {
        std::ifstream in(path);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }
    std::vector<std::string> matching(const std::string& text) const
    {
        std::vector<std::string> out;
        for (const std::string& line : lines())
            if (line.find(text) != std::string::npos)
                out.push_back(line);
        return out;
    }
    std::string all() const
    {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    testsupport::TempDir dir;
    std::string path;
    MBPLogFile log;
};
