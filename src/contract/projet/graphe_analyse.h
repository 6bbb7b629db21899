#pragma once

#include "platform/gui/painter.h"

#include <memory>

// A picture of an analysis, laid out once. It paints only what shows, and in less detail when it is small, so that
// painting it costs what the window shows, not what the analysis holds.
class IGrapheAnalyse
{
public:
    virtual ~IGrapheAnalyse() = default;

    virtual gui::Size taille() const = 0;
    virtual void dessine(gui::Painter& clPeintre) const = 0;
    // What the picture leaves out, to be shown beside it at a size that can be read; empty when it is whole.
    virtual Text remarque() const = 0;
};

// Shared by whoever shows it. It never changes, so any thread may paint it.
using PGrapheAnalyse = std::shared_ptr<const IGrapheAnalyse>;
