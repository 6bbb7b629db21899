#pragma once

#include "platform/gui/image.h"

// The program's pictures, by name. "oeil" is resources/pictures/oeil.svg; case and any extension are ignored, so
// "Oeil.bmp" is the same picture. A name that no file has is looked for in the desktop's icon theme ("edit-copy").
// Painter::drawPicture draws one.
namespace gui
{

bool hasPicture(TextView name);

// Null when there is no such picture.
Image renderPicture(TextView name, Size size);

}  // namespace gui
