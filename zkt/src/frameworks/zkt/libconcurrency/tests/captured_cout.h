/*
 * Replaces the stream buffer of std::cout with one that appends to a string under a mutex, and
 * puts the earlier buffer back on destruction. A test can therefore compare console text while
 * other threads are still writing. A small counting helper for text sits beside it.
 */
#pragma once

#include <iostream>
#include <mutex>
#include <streambuf>
#include <string>

namespace zkt_test {

// Collects what any thread writes to std::cout while it exists; readable at any time.
class CapturedCout {
public:
    // m_buffer is declared before m_previous, so it is fully built when rdbuf installs it and
    // hands back the old buffer.
    CapturedCout() : m_previous(std::cout.rdbuf(&m_buffer)) {}
    ~CapturedCout() { std::cout.rdbuf(m_previous); }
    CapturedCout(const CapturedCout&) = delete;
    CapturedCout& operator=(const CapturedCout&) = delete;

    std::string text() const { return m_buffer.text(); }

private:
    class Buffer : public std::streambuf {
    public:
        std::string text() const
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            return m_text;
        }

    protected:
        int_type overflow(int_type c) override
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!traits_type::eq_int_type(c, traits_type::eof()))
                m_text.push_back(traits_type::to_char_type(c));
            // not_eof turns eof into another value; returning eof itself would report a failed
            // write to the stream.
            return traits_type::not_eof(c);
        }
        std::streamsize xsputn(const char* s, std::streamsize n) override
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_text.append(s, static_cast<size_t>(n));
            return n;
        }

    private:
        mutable std::mutex m_mutex;
        std::string m_text;
    };

    Buffer m_buffer;
    std::streambuf* m_previous;
};

// The search resumes one character after each hit, so overlapping hits count: "aa" occurs twice in
// "aaa".
inline size_t occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + 1))
        ++count;
    return count;
}

} // namespace zkt_test
