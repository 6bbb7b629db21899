#pragma once

#include "platform/os/text.h"

// Whether a typed text does nothing but read. The end-user reports product saves no other. A doubt is a no.
bool bTexteEnLectureSeule(TextView sSQL);
