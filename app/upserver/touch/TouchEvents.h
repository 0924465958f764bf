#pragma once

#include <cstdint>

// Touches and mouse events of the room display's touch input. Positions are 0..65535 across a
// picture: the Base Unit's picture on input, the whole virtual desktop after the mapping.
namespace lptouch {

struct TouchEvent {
    enum Type : int32_t { Cancel = 0, Down = 1, Up = 2, Move = 3 };
    uint32_t id = 0;   // always 0 in this client
    uint16_t x = 0;
    uint16_t y = 0;
    uint32_t time = 0; // local time of day in ms when the touch was processed
    int32_t type = Cancel;
};

struct MouseEvent {
    uint16_t x = 0;
    uint16_t y = 0;
    bool leftButton = false;
    bool rightButton = false;
    bool doubleClick = false;
};

template <typename Event>
class Processor {
public:
    virtual ~Processor() = default;
    virtual void process(Event event) = 0;
};

// A touch processor that hands its result to a next processor (not owned).
template <typename In, typename Out>
class ProcessorElement : public Processor<In> {
public:
    void setNext(Processor<Out>* next) { m_next = next; }
    Processor<Out>* next() const { return m_next; }

protected:
    void forward(Out event)
    {
        if (m_next)
            m_next->process(event);
    }

private:
    Processor<Out>* m_next = nullptr;
};

// |a - b| of two 16-bit positions.
inline uint16_t distance(uint16_t a, uint16_t b)
{
    return a > b ? static_cast<uint16_t>(a - b) : static_cast<uint16_t>(b - a);
}

} // namespace lptouch
