// The template matcher over OpenCV (kept out of every header: its includes are heavy).
#include "meetingia/TemplateMatcher.h"

#include <opencv2/core.hpp>
#include <opencv2/features2d.hpp>

namespace meetingia {

namespace {

// With the second nearest at distance 200, the nearest must lie below 145 to count; an ambiguous
// key point, with two similar candidates, is dropped.
constexpr float kDistanceRatio = 0.725f;

class SiftTemplateMatcher : public TemplateMatcher {
public:
    bool setTemplate(const uint8_t* grey, int width, int height) override
    {
        try {
            // Wraps the caller's pixels without copying them, with rows of exactly `width` bytes;
            // the cast is there because the constructor takes a non-const pointer.
            const cv::Mat image(height, width, CV_8UC1, const_cast<uint8_t*>(grey));
            std::vector<cv::KeyPoint> keypoints;
            m_sift->detectAndCompute(image, cv::noArray(), keypoints, m_templateDescriptors);
            return true;
        } catch (const std::exception&) { // cv::Exception, std::bad_alloc
            // Drops the descriptors, so that a later countMatches() gives 0 instead of matching
            // against a half-made or earlier template.
            m_templateDescriptors.release();
            return false;
        }
    }

    int countMatches(const uint8_t* grey, int width, int height) override
    {
        try {
            const cv::Mat image(height, width, CV_8UC1, const_cast<uint8_t*>(grey));
            std::vector<cv::KeyPoint> keypoints;
            cv::Mat descriptors;
            m_sift->detectAndCompute(image, cv::noArray(), keypoints, descriptors);
            // The ratio test needs two neighbours, so a frame with fewer than two key points
            // counts as no match, as does a template without any.
            if (m_templateDescriptors.empty() || descriptors.rows < 2)
                return 0;
            std::vector<std::vector<cv::DMatch>> nearest;
            m_matcher.knnMatch(m_templateDescriptors, descriptors, nearest, 2);
            int matches = 0;
            // Each pair adds 0 or 1; the comparison is strict, so two equal distances, even both
            // 0, add nothing.
            for (const std::vector<cv::DMatch>& pair : nearest)
                matches += pair.size() == 2 && pair[0].distance < kDistanceRatio * pair[1].distance;
            return matches;
        } catch (const std::exception&) { // cv::Exception, std::bad_alloc
            return -1;
        }
    }

private:
    // The defaults: three layers per octave, contrast 0.04, edges 10, sigma 1.6, the input doubled.
    cv::Ptr<cv::SIFT> m_sift = cv::SIFT::create();
    cv::BFMatcher m_matcher{cv::NORM_L2};
    cv::Mat m_templateDescriptors;
};

} // namespace

std::unique_ptr<TemplateMatcher> makeSiftTemplateMatcher()
{
    return std::make_unique<SiftTemplateMatcher>();
}

} // namespace meetingia
