/*
 * Finds an X display, or starts a private Xvfb, and times when another process's top-level window
 * is mapped and first drawn into. The MapWatcher constructor subscribes to the root window's
 * events and turns DAMAGE on where it can, so it has to run before the watched program is
 * launched. WaitForWindow then takes events from NextEvent, asks for drawing reports on new
 * windows and matches the mapped one to the process by its _NET_WM_PID property. The methods share
 * one connection and the DAMAGE event code; while that code is 0, a wait ends at the mapping.
 */
#include "startup/MapWatcher.h"

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Whether the process has ended, leaving it to be waited for.
bool Ended(pid_t pid) {
    // Zeroed because waitid also returns 0 when nothing has ended yet; only a filled-in si_pid
    // tells the two cases apart.
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == pid;
}

// The DAMAGE extension's two requests used here, sent as the protocol
// describes them (its client header is not installed).
xcb_extension_t damageExtension = {"DAMAGE", 0};
constexpr std::uint8_t DamageQueryVersion = 0;
constexpr std::uint8_t DamageCreate = 1;
// Reports once, when a window's damage stops being empty; it is not cleared here, so later drawing
// sends no more events.
constexpr std::uint8_t DamageReportNonEmpty = 3;

struct DamageQueryVersionRequest {
    std::uint8_t majorOpcode;
    std::uint8_t minorOpcode;
    std::uint16_t length;
    std::uint32_t clientMajor;
    std::uint32_t clientMinor;
};

// The layout is the wire format: the padding brings 13 bytes up to 16, as requests are counted in
// units of four bytes.
struct DamageCreateRequest {
    std::uint8_t majorOpcode;
    std::uint8_t minorOpcode;
    std::uint16_t length;
    std::uint32_t damage;
    std::uint32_t drawable;
    std::uint8_t level;
    std::uint8_t pad[3];
};

struct DamageNotifyEvent {
    std::uint8_t responseType;
    std::uint8_t level;
    std::uint16_t sequence;
    std::uint32_t drawable;
};

template <typename Request>
unsigned SendDamageRequest(xcb_connection_t* connection, Request& request, std::uint8_t opcode,
                           bool hasReply) {
    // The part after the data, meant for padding, stays empty, which is right only for whole
    // four-byte units.
    static_assert(sizeof(Request) % 4 == 0);
    const xcb_protocol_request_t protocol = {2, &damageExtension, opcode,
                                             static_cast<std::uint8_t>(hasReply ? 0 : 1)};
    // xcb writes the request's header into the two parts before the data.
    iovec parts[4] = {};
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof(request);
    // With the checked flag an error goes to whoever waits for the reply; without it, the error
    // arrives among the events.
    return xcb_send_request(connection, hasReply ? XCB_REQUEST_CHECKED : 0, parts + 2, &protocol);
}

}  // namespace

VirtualDisplay::VirtualDisplay() {
    if (const char* display = std::getenv("DISPLAY"); display != nullptr && *display != '\0') {
        name = display;
        return;
    }
    // Xvfb picks a free display number and writes it to the pipe.
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return;
    }
    server = fork();
    if (server == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);  // goes with the measurement
        close(pipeEnds[0]);
        const std::string fd = std::to_string(pipeEnds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
               "-nolisten", "tcp", static_cast<char*>(nullptr));
        // Not exit, which would run the handlers and flush the buffers copied from the parent.
        _exit(127);
    }
    // While the parent held this end open, the read below would never see end-of-file if Xvfb died
    // without writing a number.
    close(pipeEnds[1]);
    if (server < 0) {
        close(pipeEnds[0]);
        return;
    }
    std::string number;
    char c = 0;
    while (read(pipeEnds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(pipeEnds[0]);
    if (!number.empty()) {
        name = ":" + number;
    }
}

VirtualDisplay::~VirtualDisplay() {
    // A pid of -1 passed to kill would signal every process it may reach.
    if (server > 0) {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
    }
}

void MapWatcher::EventDeleter::operator()(void* event) const {
    std::free(event);
}

MapWatcher::MapWatcher(const std::string& display) {
    // Never null: a failed connection is an object too and has to be disconnected. The member is
    // set only after the check, so Connected() stays false.
    xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(c) != 0) {
        xcb_disconnect(c);
        return;
    }
    connection = c;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    const char* atomName = "_NET_WM_PID";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(atomName)), atomName),
        nullptr);
    if (atom != nullptr) {
        pidAtom = atom->atom;
        std::free(atom);
    }
    EnableDamage();
    xcb_flush(connection);
}

MapWatcher::~MapWatcher() {
    if (connection != nullptr) {
        xcb_disconnect(connection);
    }
}

bool MapWatcher::EnableDamage() {
    const xcb_query_extension_reply_t* extension =
        xcb_get_extension_data(connection, &damageExtension);
    if (extension == nullptr || extension->present == 0) {
        return false;
    }
    // The server expects the version exchange before any other DAMAGE request from a client.
    DamageQueryVersionRequest request{0, 0, 0, 1, 1};
    void* reply = xcb_wait_for_reply(
        connection, SendDamageRequest(connection, request, DamageQueryVersion, true), nullptr);
    if (reply == nullptr) {
        return false;
    }
    std::free(reply);
    // The server assigns event codes at run time, so the code is read from its answer.
    damageEvent = extension->first_event;
    return true;
}

void MapWatcher::WatchDrawing(unsigned window) {
    if (damageEvent == 0) {
        return;
    }
    DamageCreateRequest request{
        0, 0, 0, xcb_generate_id(connection), window, DamageReportNonEmpty, {0, 0, 0}};
    SendDamageRequest(connection, request, DamageCreate, false);
    // Polling does not send buffered requests; left unsent, this one could miss the first drawing.
    xcb_flush(connection);
}

bool MapWatcher::BelongsTo(unsigned window, pid_t pid) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1),
        nullptr);
    if (reply == nullptr) {
        return false;
    }
    bool belongs = true;  // a window without the property is taken as the program's
    if (xcb_get_property_value_length(reply) == 4) {
        std::uint32_t owner = 0;
        std::memcpy(&owner, xcb_get_property_value(reply), 4);
        belongs = owner == static_cast<std::uint32_t>(pid);
    }
    std::free(reply);
    return belongs;
}

MapWatcher::Event MapWatcher::NextEvent(pid_t pid, TimePoint deadline, TimePoint& received) {
    pollfd watched{xcb_get_file_descriptor(connection), POLLIN, 0};
    for (;;) {
        // The queue is read before polling: waiting for a reply may already have moved events off
        // the socket, which would then not wake poll.
        if (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            received = std::chrono::steady_clock::now();
            return Event(event);
        }
        // Tested only once the queue is empty, so events sent before the process ended are still
        // delivered.
        if (xcb_connection_has_error(connection) != 0 || Ended(pid)) {
            return nullptr;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Rounded down to whole milliseconds, so 0.9 ms left counts as expired.
        if (left.count() <= 0) {
            return nullptr;
        }
        // Wakes at least every 10 ms to see whether the process ended.
        poll(&watched, 1, static_cast<int>(std::min<long long>(left.count(), 10)));
    }
}

std::optional<MapWatcher::Shown> MapWatcher::WaitForWindow(pid_t pid, TimePoint deadline) {
    std::optional<Shown> shown;
    unsigned mappedWindow = 0;
    TimePoint received;
    while (Event event = NextEvent(pid, deadline, received)) {
        const auto* generic = static_cast<const xcb_generic_event_t*>(event.get());
        // The top bit marks events sent by another client: 147 becomes 19, the code of MapNotify.
        // Errors have type 0 and match no branch.
        const std::uint8_t type = generic->response_type & 0x7F;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* create = static_cast<const xcb_create_notify_event_t*>(event.get());
            // Asked for at creation, since waiting for the mapping could miss the first drawing.
            // Menus and tooltips, which bypass the window manager, are left out.
            if (create->override_redirect == 0) {
                WatchDrawing(create->window);
            }
        } else if (type == XCB_MAP_NOTIFY && !shown) {
            const auto* map = static_cast<const xcb_map_notify_event_t*>(event.get());
            if (map->override_redirect == 0 && BelongsTo(map->window, pid)) {
                shown = Shown{received, std::nullopt};
                mappedWindow = map->window;
                if (damageEvent == 0) {
                    return shown;
                }
                // The first drawing follows within a moment.
                deadline = std::min(deadline, received + std::chrono::seconds(2));
            }
        } else if (damageEvent != 0 && type == damageEvent && shown) {
            const auto* damage = static_cast<const DamageNotifyEvent*>(event.get());
            // Other new windows are watched too, so their drawing is skipped here.
            if (damage->drawable == mappedWindow) {
                shown->Painted = received;
                return shown;
            }
        }
    }
    // Empty if no window was mapped; without Painted if no drawing was reported in time.
    return shown;
}

void MapWatcher::Drain() {
    xcb_flush(connection);
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
        std::free(event);
    }
}
