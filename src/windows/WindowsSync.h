#pragma once

// Brings every window up to date with the program's state; the windows call
// it after each action they forward.
class WindowsSync {
public:
    virtual ~WindowsSync() = default;
    virtual void SyncAll() = 0;
};
