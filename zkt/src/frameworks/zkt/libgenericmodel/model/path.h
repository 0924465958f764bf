#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace zkt::frameworks::genericmodel::model {

// The address of a model element: node names from the outermost (where a lookup starts) to
// the addressed element. The model's users build every path with the separator '.'.
class Path {
public:
    Path() = default;
    // Splits at every separator, skipping empty parts ("a..b." gives a, b); an empty text
    // gives one element, the empty name.
    Path(const std::string& text, char separator = '.');
    // The same splitting; a null pointer and an empty text give the empty path.
    Path(const char* text, char separator = '.');
    Path(const Path& parent, const std::string& child);
    // Takes the names over; reversed first when names were collected from a node up to the root.
    Path(std::vector<std::string> names, bool reverse);

    uint32_t numNodes() const { return static_cast<uint32_t>(m_names.size()); }
    bool isEmpty() const { return m_names.empty(); }
    // Assert when the index is not below numNodes().
    const std::string& getNodeName(uint32_t idx) const;
    // Counted from the last element (index 0 is the last).
    const std::string& getNodeNameReverse(uint32_t idx) const;
    // Assert "Path is empty!!" for the empty path.
    const std::string& getLast() const;
    const std::vector<std::string>& getNames() const { return m_names; }

    void append(const std::string& name);
    void prepend(const std::string& name);
    // True for an empty prefix; false for a longer one.
    bool startsWith(const Path& prefix) const;
    // The names joined with the separator, empty names left out.
    std::string toString(char separator = '.') const;
    // "/a/b. ": the form embedded in the model's messages.
    void print(std::ostream& stream) const;

    bool operator==(const Path& other) const { return m_names == other.m_names; }
    bool operator!=(const Path& other) const { return m_names != other.m_names; }
    // Lexicographic over the names, byte-wise; a proper prefix orders first.
    bool operator<(const Path& other) const { return m_names < other.m_names; }

private:
    std::vector<std::string> m_names;
};

// "/" before every element: the path a.b prints as /a/b, the empty path as nothing.
std::ostream& operator<<(std::ostream& stream, const Path& path);

} // namespace zkt::frameworks::genericmodel::model
