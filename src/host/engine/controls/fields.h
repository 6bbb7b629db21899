#pragma once

// The controls that hold one text or one number.

#include "host/engine/controls/control.h"

namespace host::engine
{

// A control whose value is all that it adds.
class Field : public Control
{
public:
    using Control::Control;

    Value read(Property property, Index index) override;
    void write(Property property, Index index, const Value& value) override;

protected:
    virtual Value value() const = 0;
    virtual void setValue(const Value& value) = 0;
};

// Null when the widget is none of label, edit, text, number or button.
std::unique_ptr<Control> makeField(Form& form, QWidget& widget);

// Picture, then x, y, width and height in the image's pixels of each part to frame and show.
Value showPictureArea(Form& form, const Arguments& arguments);

}  // namespace host::engine
