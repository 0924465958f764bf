#pragma once

#include "MBPTypes.h"
#include "ProtocolBase.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The command side of the older MBP protocol: login, receiver description and capabilities, what
// the receiver shows, media, input events, keep-alive ("mbpalive" + "ROLL" in, "jtdyunpmYGVW" out)
// and the receiver's notifications. Commands run one at a time under the command mutex, on the
// caller's thread; answers are read by the network thread into the answer destination the
// command set; notifications are handled on the dispatcher thread and acknowledged there.
class CmdClient : public ProtocolBase {
public:
    static constexpr char kAliveGreeting[] = "jtdyunpmYGVW";
    static constexpr int kRockIntervalMs = 3000;

    CmdClient();
    ~CmdClient() override;

    int OpenConnect(bool noDispatcher) override;
    void CloseConnect() override;
    void OnDisconnected() override;
    void HandleRetVal(int code, int result) override;
    int OnCustCommand() override;
    void OnAliveReceived() override;

    // Finds receivers by UDP broadcast (runs on the caller's thread, no connection needed).
    virtual int DeviceDiscover(std::vector<MBPDeviceAnnounce>& found, const std::atomic<bool>* stop, bool firstOnly,
                               uint16_t firstPort, uint16_t lastPort, int timeoutSeconds);
    virtual int GetDeviceCap(MBPDeviceCaps& caps);
    virtual int GetDeviceStatus(uint8_t status[2]);
    virtual int Login(const std::string& name, const std::string& code);
    virtual int LoginEx(const std::string& name, const std::string& code, uint8_t os, uint8_t app, uint8_t poin,
                        uint8_t sb);
    virtual int StartPlayImage(uint8_t position);
    virtual int StartPlayAckImage(uint8_t position);
    virtual int StopPlayImage(uint8_t position, bool force);
    virtual int CheckNCC();
    virtual void SetIgnoreNCC(bool ignore);
    virtual bool GetIgnoreNCC();
    virtual int ConnectToDeviceThruIP(MBPDeviceAnnounce& announce);
    virtual int PausePlayImage(uint8_t position);
    virtual int ChangeValue(const uint8_t name[32], const uint8_t value[32], int timeoutSeconds);
    virtual int GetValue(const uint8_t name[32], std::string& value, int timeoutSeconds);
    virtual int ForwardMessage(uint32_t id, uint32_t size, const char* data, std::string& reply, bool dontReply);
    virtual int HideScreen(uint8_t value);
    virtual int ClearScreen(uint8_t value, int timeoutSeconds);
    virtual int TestPort(uint16_t port);
    virtual int PlayVideo(uint8_t a, uint8_t b, const std::string& path);
    virtual int PlayAudio(const std::string& path, uint32_t value, uint8_t byte);
    virtual int RepeatMedia(const std::string& path);
    virtual int StopVideo(uint8_t value, const std::string& path, const uint8_t extra[4]);
    virtual int PauseVideo(uint8_t value, const std::string& path);
    virtual int SetVideoVol(uint8_t volume);
    virtual int MuteUnmuteVolume();
    virtual int GetMuteState();
    virtual int SeekVideo(uint8_t value, uint32_t offset, const std::string& path);
    virtual int GetVideoPos();
    virtual int GetVideoDuration();
    virtual int GetSenderCount();
    virtual int SetFrameBuffer(uint16_t& width, uint16_t& height, uint8_t& abpp, uint8_t& cs, uint8_t scl, uint8_t cd,
                               uint16_t aw, uint16_t ah, uint8_t rot);
    virtual int SupervisorLogin(const std::string& name);
    virtual int SetPreBufTime(uint16_t time, bool force, bool flag);
    virtual int SendTouchEvent(uint8_t id, uint16_t x, uint16_t y, uint8_t state);
    virtual int SendMouseEvent(bool left, bool right, bool middle, int8_t dx, int8_t dy, int8_t wheel);
    virtual int SendInputEvent(uint16_t type, uint16_t code, uint32_t value);
    virtual int SetPenAttribute(uint8_t r, uint8_t g, uint8_t b, uint8_t width);
    virtual uint16_t GetPreBufTime();
    virtual int GetKey(uint8_t key[4]);
    virtual int GetPlayState();
    virtual void SetPlayState(int state);
    virtual void SetAliveTimeout(int seconds);

    // Capabilities, from the receiver version and the fbf bytes.
    virtual bool SupportsAckImage();
    virtual bool HasVersion112();
    virtual bool HasVersion113();
    virtual bool SupportsPreBufNotice();
    virtual bool HasFbfBit1();
    virtual bool HasFbfBit2();
    virtual bool HasFbfBit3();
    virtual bool HasFbfBit4();
    virtual bool HasFbfBit5();
    virtual bool HasFbfBit6();
    virtual bool HasFbfBit7();
    virtual bool HasFbf2Bit2();
    virtual bool HasFbf2Bit3();
    virtual bool HasVersion119();
    virtual bool HasFbfBit3Enabled();
    virtual bool HasVersion11A();
    virtual bool SupportsPreBufTime();
    virtual bool SupportsSenderId();
    virtual bool HasVersion11D();
    virtual bool HasVersion11E();
    virtual bool HasVersion11F();
    virtual bool HasVersion120();
    virtual bool HasVersion121();
    virtual bool HasVersion122();
    virtual uint16_t GetPreBufTimeScaled();
    virtual bool SupportsLoginEx();
    virtual bool HasFbf2Bit4();
    virtual bool HasVersion124();
    virtual bool HasVersion125();
    virtual bool HasFbf2Bit5();
    virtual bool HasFbf2Bit6();
    virtual bool HasFbf2Bit7();
    virtual bool HasVersion126();
    virtual bool HasVersion127();
    virtual bool SupportsRemoteInput();
    virtual bool HasVersion128();
    virtual bool HasFbf3Bit0();

    // Notification handlers (dispatcher thread).
    virtual int OnStartPlayImage(uint8_t status);
    virtual int OnStopPlayImage(uint8_t status);
    virtual int OnPausePlayImage(uint8_t status);
    virtual int OnChangeValue(const uint8_t name[32], const uint8_t value[32]);
    virtual int OnDeviceNotice(uint8_t notice);
    virtual int OnStopVideo(uint8_t status, const std::string& name, const uint8_t extra[4]);
    virtual int OnRefreshScreen();
    virtual int OnRelayCommand(const std::string& payload);
    virtual int OnKeyboardCommand(const std::string& payload);
    virtual int OnMouseCommand(const std::string& payload);
    virtual int OnTouchEvent(uint8_t id, uint16_t x, uint16_t y, uint8_t state);
    virtual int OnStringInput(const std::string& payload);
    virtual int OnForwardMessage(uint32_t id, uint32_t size, const char* data, std::string& reply);
    virtual int OnSidebar(uint8_t value);
    virtual void OnAckError(int code, int value, int error);
    virtual void OnAliveTick();

    uint16_t receiverVersion() const { return m_version; }
    // For tests and owners that know the receiver already.
    void setReceiverVersion(uint16_t version) { m_version = version; }
    void setCapabilityBytes(uint8_t fbf, uint8_t fbf2, uint8_t fbf3)
    {
        m_fbf = fbf;
        m_fbf2 = fbf2;
        m_fbf3 = fbf3;
    }
    int aliveTimeoutSeconds() const { return m_aliveTimeout; }

protected:
    // Takes the command mutex unless the connection falls meanwhile (false then): keeps a handler
    // on the dispatcher thread from holding up a close that waits for that thread.
    bool lockCommandWhileRunning(std::unique_lock<std::recursive_timed_mutex>& lock);
    std::recursive_timed_mutex m_commandMutex;

private:
    void installReaders();
    void installNotifications();
    void aliveThread();
    int requestByte(uint8_t request, const wchar_t* name, const std::string& payload, int timeoutSeconds,
                    uint8_t& answer);
    int logRet(const char* name, int result, uint8_t answer);
    void startWaitPreBufDone(int slices, bool restoreMute);
    int endPlayRequest(const char* name, int result, uint8_t answer, int previous, const std::string& path);
    void waitPreBufDone(int slices, bool restoreMute);
    void joinPreBufThread();
    std::string loginPayload(const std::string& name, const std::string& code) const;
    bool version(uint16_t at) const { return m_version >= at; }

    // Answer destination: the command sets one of these before RequestCommand.
    uint8_t* m_answerBytes = nullptr;
    std::string* m_answerString = nullptr;
    MBPDeviceCaps* m_answerCaps = nullptr;

    char m_ackHeader[10] = {};
    std::string m_pendingAckExtra;
    std::atomic<uint32_t> m_lastMessageTick{0};
    std::atomic<int> m_playState{0};
    std::atomic<bool> m_muted{false};
    std::atomic<bool> m_ignoreNCC{false};
    std::mutex m_preBufMutex;
    std::condition_variable m_preBufCondition;
    std::atomic<uint16_t> m_version{0};
    std::atomic<uint8_t> m_fbf{0}, m_fbf2{0}, m_fbf3{0};
    std::thread m_preBufThread;
    bool m_lastWasAudio = false;
    uint8_t m_audioByte = 0;
    std::atomic<bool> m_preBufStarted{false};
    std::atomic<int> m_aliveTimeout{20};
    uint16_t m_preBufTime = 0;
    std::atomic<bool> m_preBufDone{false};
    std::atomic<bool> m_preBufCancel{false};
};

// Milliseconds of a steady clock as a 32-bit tick count; compare with unsigned differences.
uint32_t mbpTickCount();
