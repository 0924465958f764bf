// The meeting-link search over long bodies that a user's calendar can hold: a one-line body
// without a link, a dial-in heading followed by nothing but "<", and one candidate whose host part
// repeats itself. For each: our search at 0.5 MB and 5 MB, beside python3's re (the same patterns,
// a mature engine) on the same text in the same run.
// Usage: meetinglink_bench [repetitions]   (default 20; needs /usr/bin/python3)
// Targets: linear time (10x the text in at most 15x the time) and at most 3x python3's time at 5 MB.

#include "calendar_service/uclink/MeetingLinkSearch.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using calendar_service::uclink::MeetingLinkSearch;
using calendar_service::uclink::UCLinkType;

namespace {

struct Body {
    const char* name;
    std::function<std::u16string(std::size_t)> make;
    const char* python; // a python3 expression over the text `t`, doing the same search
};

std::u16string oneLine(std::size_t size)
{
    std::u16string text(size, u'x');
    for (std::size_t i = 0; i + 8 < size; i += 4096)
        text.replace(i, 7, u"http:/ ");
    return text;
}

const char* const kPythonDialIn =
    "(re.search('https://[^ >\\n\\r]*', t), re.search('http://[^ >\\n\\r]*', t), "
    "[re.fullmatch('[^<]*<([^>]*)>[\\s\\S]*', t[t.find(h) + len(h):]) for h in ('Join Skype Meeting', "
    "'Join from MS-Lync') if h in t][:1])";

const Body kBodies[] = {
    {"one line without a link", oneLine, kPythonDialIn},
    {"dial-in heading and only <",
     [](std::size_t size) { return u"Join Skype Meeting" + std::u16string(size, u'<'); }, kPythonDialIn},
    {"self-repeating candidate",
     [](std::size_t size) {
         const std::size_t half = size / 2;
         return u"https://" + std::u16string(half, u'a') + u".webex.com/" + std::u16string(half - 1, u'a');
     },
     "(lambda s: s[s.rfind('/', 0, s.find('.webex.com/')) + 1:s.find('.webex.com/')])(t) * 2 in t"},
};

double bestSeconds(int repetitions, const std::function<void()>& work)
{
    double best = 1e9;
    for (int i = 0; i < repetitions; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

double ourSeconds(const MeetingLinkSearch& search, const std::u16string& text, int repetitions)
{
    return bestSeconds(repetitions, [&] {
        std::u16string link;
        UCLinkType type = UCLinkType::Unknown;
        if (search.extractMeetingLink(text, link, type))
            std::printf("unexpected link of %zu units\n", link.size());
    });
}

// The text goes to python3 as UTF-8 in a file; python3 times its own search, best of the repetitions.
double pythonSeconds(const std::u16string& text, const char* expression, int repetitions)
{
    char path[] = "/tmp/meetinglink_bench_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return -1;
    close(fd);
    {
        std::ofstream out(path, std::ios::binary);
        for (char16_t c : text)
            out.put(static_cast<char>(c)); // the bodies are ASCII
    }
    const std::string command = std::string("/usr/bin/python3 -c \"import re, sys, time\nt = open(sys.argv[1]).read()\n"
                                            "best = 1e9\nfor _ in range(") + std::to_string(repetitions) +
                                "):\n    s = time.perf_counter(); r = " + expression +
                                "; best = min(best, time.perf_counter() - s)\nprint(best)\" " + path;
    double seconds = -1;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        if (std::fscanf(pipe, "%lf", &seconds) != 1)
            seconds = -1;
        pclose(pipe);
    }
    unlink(path);
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const std::size_t small = 512 * 1024, large = 5 * 1024 * 1024;
    MeetingLinkSearch search;
    bool met = true;
    std::printf("%-26s %12s %12s %8s %14s %8s\n", "body", "ours 0.5 MB", "ours 5 MB", "growth", "python3 5 MB",
                "ratio");
    for (const auto& body : kBodies) {
        const std::u16string smallText = body.make(small), largeText = body.make(large);
        const double ours0 = ourSeconds(search, smallText, repetitions);
        const double ours1 = ourSeconds(search, largeText, repetitions);
        const double python = pythonSeconds(largeText, body.python, repetitions);
        const double growth = ours1 / ours0;
        const double ratio = python > 0 ? ours1 / python : -1;
        std::printf("%-26s %10.2f ms %10.2f ms %7.1fx %12.2f ms %7.2fx\n", body.name, ours0 * 1e3, ours1 * 1e3, growth,
                    python * 1e3, ratio);
        met = met && growth <= 15 && python > 0 && ratio <= 3;
    }
    std::printf("targets: growth <= 15x for 10x the text, ratio to python3 <= 3x: %s\n", met ? "met" : "MISSED");
    return met ? 0 : 1;
}
