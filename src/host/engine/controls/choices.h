#pragma once

// The controls whose value is the number of one entry among several.

#include "host/engine/controls/control.h"

class QAbstractItemModel;

namespace host::engine
{

// A combo or a list.
class ListControl : public Control
{
public:
    ListControl(Form& form, QWidget& widget, QAbstractItemModel& entries) : Control(form, widget), m_entries(entries) {}

    Value read(Property property, Index index) override;
    void write(Property property, Index index, const Value& value) override;

    // Positions count from 0.
    int count() const;
    int find(const QString& text) const;
    virtual void append(const QString& text) = 0;
    void remove(int position);
    virtual void clear() = 0;
    virtual int selected(int rank) const = 0;
    virtual void select(int position) = 0;

protected:
    QString textAt(int position) const;
    void appendOptions();

private:
    QAbstractItemModel& m_entries;
};

// Null when the widget is none of combo, list, radio group or tab control.
std::unique_ptr<Control> makeChoice(Form& form, QWidget& widget);

}  // namespace host::engine
