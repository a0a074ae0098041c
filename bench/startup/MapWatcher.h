#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

struct xcb_connection_t;

// An X server for the measurement: the one of $DISPLAY, or a private Xvfb
// started for the purpose and stopped with the object.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Empty when no server could be reached or started.
    const std::string& Name() const { return name; }
    bool Private() const { return server > 0; }

private:
    std::string name;
    pid_t server = -1;
};

// Sees top-level windows being created, mapped and first drawn into on the
// display's root window. The first drawing is seen through the DAMAGE
// extension, when the server has it.
class MapWatcher {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    struct Shown {
        TimePoint Mapped;
        std::optional<TimePoint> Painted;
    };

    explicit MapWatcher(const std::string& display);
    ~MapWatcher();
    MapWatcher(const MapWatcher&) = delete;
    MapWatcher& operator=(const MapWatcher&) = delete;

    bool Connected() const { return connection != nullptr; }
    bool SeesPaints() const { return damageEvent != 0; }

    // When a window of process `pid` was mapped and first drawn into; empty
    // when none was mapped before the deadline or the process ended first.
    std::optional<Shown> WaitForWindow(pid_t pid, TimePoint deadline);

    // Forgets the events that came meanwhile (windows going away).
    void Drain();

private:
    bool BelongsTo(unsigned window, pid_t pid);
    bool EnableDamage();
    void WatchDrawing(unsigned window);
    // Waits for the next event until the deadline, or until `pid` ends.
    struct EventDeleter {
        void operator()(void* event) const;
    };
    using Event = std::unique_ptr<void, EventDeleter>;
    Event NextEvent(pid_t pid, TimePoint deadline, TimePoint& received);

    xcb_connection_t* connection = nullptr;
    unsigned pidAtom = 0;
    unsigned char damageEvent = 0;  // DamageNotify's event code, 0 without DAMAGE
};
