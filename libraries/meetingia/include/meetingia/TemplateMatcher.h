#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace meetingia {

// Key-point matching of a grey template against grey frames (8-bit, packed rows). The SIFT matcher
// doubles the input before its scale space, keeps a template key point's nearest frame key point
// when it is nearer than 0.725 times the second nearest, and gives each template key point at most
// one match. Used by one thread at a time.
class TemplateMatcher {
public:
    virtual ~TemplateMatcher() = default;
    // Extracts the template's key points; false when the extraction failed.
    virtual bool setTemplate(const uint8_t* grey, int width, int height) = 0;
    // The template key points matched in the frame; -1 when the analysis failed (out of memory).
    virtual int countMatches(const uint8_t* grey, int width, int height) = 0;
};

using TemplateMatcherFactory = std::function<std::unique_ptr<TemplateMatcher>()>;

// How the template detector recognises the meeting window: the matcher and the template picture.
struct TemplateMatching {
    TemplateMatcherFactory matcher; // empty: SIFT
    std::string templatePath = ":/sift/templates/s1920x1080x125-c100-template.png";
};

// OpenCV's SIFT with a brute-force L2 matcher.
std::unique_ptr<TemplateMatcher> makeSiftTemplateMatcher();

} // namespace meetingia
