#pragma once

#include "platform/os/text.h"

// Shows how far a long task is. It leaves the screen when destroyed.
class IJauge
{
public:
    virtual ~IJauge() = default;

    // The gauge stays hidden for that long, so that a short task does not flash it.
    virtual void setDelai(int nMillisecondes) = 0;
    virtual void setPosition(int nPosition) = 0;
    virtual void setTexte(TextView sTexte) = 0;
    virtual void avance() = 0;
    virtual void termine() = 0;
};
