/*
 * Passes each operation straight to the member behind it, on the caller's thread, so range checks,
 * defaults and return values are the core's. No setting is kept here: the one piece of state is
 * the core pointer, which is used without a null check. The time-stamp provider and the direct
 * access to the core are additions to the overridden interface.
 */
#pragma once

#include "content_source/grabkit/CGrabKitCore.h"

namespace grabkit {

// The engine's facade: owns one core and forwards every operation to it.
class CGrabKit : public CFrameBufferBase {
public:
    explicit CGrabKit(CGrabKitCore::ScreenFactory screenFactory = {}, CGrabKitCore::MsClock clock = {},
                      CGrabKitCore::WindowsFactory windowsFactory = {}, CGrabKitCore::CompositionProbe composition = {});
    ~CGrabKit() override;

    // The core keeps only a weak pointer to the listener, so the caller must hold its own
    // shared_ptr for as long as it wants news.
    void SetListener(std::shared_ptr<GrabKitListener> l) override { m_core->SetListener(std::move(l)); }
    void SetCursorMode(bool on) override { m_core->SetCursorMode(on); }
    void SetScreenCapture(int id) override { m_core->SetScreenCapture(id); }
    void SetCaptureWindow(uint64_t w, bool noPrint) override { m_core->SetCaptureWindow(w, noPrint); }
    void SetRasterOperation(uint32_t rop) override { m_core->SetRasterOperation(rop); }
    void SetRotation(int r) override { m_core->SetRotation(r); }
    void GetWindowSize(int* w, int* h) override { m_core->GetWindowSize(w, h); }
    void GetWindowBitCount(uint16_t* b) override { m_core->GetWindowBitCount(b); }
    void SetMaxFPS(int fps) override { m_core->SetMaxFPS(fps); }
    void SetMaxMouseFPS(int fps) override { m_core->SetMaxMouseFPS(fps); }
    void SetColorFormat(uint32_t f) override { m_core->SetColorFormat(f); }
    void SetRectDist(int rows) override { m_core->SetRectDist(rows); }
    void SetMaxFrameTime(int ms) override { m_core->SetMaxFrameTime(ms); }
    // The core stores cb and user and calls back on its capture thread, not on the thread that
    // called Open.
    int Open(ImageBlockCallback cb, void* user, int w, int h) override { return m_core->Open(cb, user, w, h); }
    void GetFrameBufSize(int* w, int* h) override { m_core->GetFrameBufSize(w, h); }
    int GetFirstFrameTime() override { return m_core->GetFirstFrameTime(); }
    bool Start() override { return m_core->Start(); }
    void RefreshScreen() override { m_core->RefreshScreen(); }
    void Pause() override { m_core->Pause(); }
    void Resume() override { m_core->Resume(); }
    int GetState() override { return m_core->GetState(); }
    void SetCursorScale(double s) override { m_core->SetCursorScale(s); }
    void SetCursorPosition(const Point* p) override { m_core->SetCursorPosition(p); }
    void Stop() override { m_core->Stop(); }
    void Close() override { m_core->Close(); }
    void SetBitCount(uint16_t bits) override { m_core->SetBitCount(bits); }
    void SetRGB565(bool on) override { m_core->SetRGB565(on); }
    void SetEncoderPictures(bool on) override { m_core->SetEncoderPictures(on); }

    void setTimestampProvider(GrabKitTimestampProvider* p) { m_core->setTimestampProvider(p); }
    // The reference points into an object owned here, so it must not be used after the facade is
    // gone.
    CGrabKitCore& core() { return *m_core; }

private:
    std::unique_ptr<CGrabKitCore> m_core;
};

} // namespace grabkit
