// Stand-in crash reporter for tests and the demo. Appends one line per start to the file named by
// CRASHREPORTER_RECORD: the number of arguments, then each argument, separated by tabs.
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char* argv[])
{
    const char* record = std::getenv("CRASHREPORTER_RECORD");
    std::string line = std::to_string(argc - 1);
    for (int i = 1; i < argc; ++i)
        line += std::string("\t") + argv[i];
    line += "\n";
    std::FILE* file = record ? std::fopen(record, "a") : stderr;
    if (!file)
        return 1;
    std::fputs(line.c_str(), file);
    if (file != stderr)
        std::fclose(file);
    return 0;
}
