#pragma once

#include "calendar_service/platform/DynamicLibraries.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

// Passes loads and lookups to the real loader and writes down what was asked, names as given
// (before the back end drops any decoration). Libraries "already in the process" are scripted:
// attach answers only for names in `attached`, by loading the file given for the name.
class RecordingLibraries final : public calendar_service::platform::DynamicLibraries {
public:
    RecordingLibraries() : m_real(calendar_service::platform::make_dynamic_libraries()) {}

    calendar_service::platform::LibraryHandle load(const std::string& path) override
    {
        record(loads, path);
        return m_real->load(path);
    }
    calendar_service::platform::LibraryHandle attach(const std::string& name) override
    {
        record(attaches, name);
        const auto found = attached.find(name);
        return found == attached.end() ? nullptr : m_real->load(found->second);
    }
    void* symbol(calendar_service::platform::LibraryHandle library, const std::string& name) override
    {
        record(symbols, name);
        return m_real->symbol(library, name);
    }
    void release(calendar_service::platform::LibraryHandle library) override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++releases;
        }
        m_real->release(library);
    }

    std::vector<std::string> loadsOf(const std::string& fileName) const
    {
        std::vector<std::string> found;
        for (const auto& path : loads) {
            if (path.size() >= fileName.size() && path.compare(path.size() - fileName.size(), fileName.size(), fileName) == 0)
                found.push_back(path);
        }
        return found;
    }

    std::map<std::string, std::string> attached; // file name -> the file that stands for it
    std::vector<std::string> loads, attaches, symbols;
    int releases = 0;

private:
    void record(std::vector<std::string>& list, const std::string& entry)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        list.push_back(entry);
    }

    std::unique_ptr<calendar_service::platform::DynamicLibraries> m_real;
    std::mutex m_mutex;
};
