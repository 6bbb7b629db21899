#pragma once

#include "host/engine/element.h"

#include <QMenu>

namespace host::engine
{

// A pop-up menu. Its options are elements of their own, named after it.
class MenuControl : public Element
{
public:
    MenuControl(Form& form, QMenu& menu);

    QMenu& menu() const { return m_menu; }
    void refresh() override;

private:
    QMenu& m_menu;
};

}  // namespace host::engine
