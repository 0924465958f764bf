#pragma once

class QImage;

// What the thumbnail chain's end element reports to: the thumbnail grabber keeps the picture
// (under its own lock; called from the thread-change element's thread) and marks it ready.
class UPThumbnailPictureStore {
public:
    virtual ~UPThumbnailPictureStore() = default;
    virtual void storePicture(const QImage& picture) = 0;
};
