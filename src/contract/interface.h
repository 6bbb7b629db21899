#pragma once

// The base of the counted interfaces that cross the module's boundary. Both operations answer the new count.
// lib/interface.h has a ready-made implementation.
class IInterfaceAddRefRelease
{
public:
    virtual int AddRef() = 0;
    virtual int Release() = 0;
    virtual int nGetVersionInterface() const { return 1; }

protected:
    virtual ~IInterfaceAddRefRelease() = default;
};
